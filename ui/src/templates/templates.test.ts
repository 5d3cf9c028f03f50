import { describe, expect, it } from 'vitest';
import { checkWorkspace } from '../model/workspace-check';
import { TEMPLATES, workspaceFromTemplate } from './templates';

describe('templates', () => {
  it('are the five of the gallery, in order, with unique names', () => {
    expect(TEMPLATES.map((t) => `${t.name}:${t.icon}`)).toEqual([
      'Development:code',
      'Research:book',
      'Design:palette',
      'Job Hunting:briefcase',
      'Deep Work:sparkles',
    ]);
  });

  it('make new valid workspaces without resources, a new id each time', () => {
    const [first, second] = [workspaceFromTemplate(TEMPLATES[2]), workspaceFromTemplate(TEMPLATES[2])];
    expect(first).toMatchObject({
      name: 'Design',
      description: 'Make room for your creative tools, references, and current project.',
      icon: 'palette',
      accent: 'persimmon',
      applications: [],
      websites: [],
      folders: [],
      snapshot: null,
    });
    expect(first.createdAt).toBe(first.updatedAt);
    expect(first.id).not.toBe(second.id);
    expect(checkWorkspace(first)).toBeNull();
  });
});
