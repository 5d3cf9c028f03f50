// The five templates of the gallery: starting points with a name, a description and an icon, no
// resources. Their names are unique and serve as keys.

import { newId, nowTimestamp } from '../lib/ids';
import type { Workspace, WorkspaceIcon } from '../model/workspace';

export interface Template {
  name: string;
  icon: WorkspaceIcon;
  description: string;
}

export const TEMPLATES: readonly Template[] = [
  { name: 'Development', icon: 'code', description: 'A place to build. Bring your editor, project folder, and documentation together.' },
  { name: 'Research', icon: 'book', description: 'Keep your sources, notes, and reading in one focused workspace.' },
  { name: 'Design', icon: 'palette', description: 'Make room for your creative tools, references, and current project.' },
  { name: 'Job Hunting', icon: 'briefcase', description: 'Organize your applications, portfolio, and next opportunity.' },
  { name: 'Deep Work', icon: 'sparkles', description: 'A quiet starting point for the few tools that help you concentrate.' },
];

/** A new, unsaved workspace from a template. */
export function workspaceFromTemplate(template: Template): Workspace {
  const now = nowTimestamp();
  return {
    id: newId(),
    name: template.name,
    description: template.description,
    icon: template.icon,
    accent: 'persimmon',
    createdAt: now,
    updatedAt: now,
    applications: [],
    websites: [],
    folders: [],
    snapshot: null,
  };
}
