// The six example workspaces. The first three seed an empty browser library; templates use all.

import { EXAMPLE_WEBSITE } from '../lib/settings';
import type { Workspace, WorkspaceIcon } from './workspace';

const SAMPLE_TIME = '2026-10-01T09:00:00Z';

interface SampleDefinition {
  id: string;
  name: string;
  description: string;
  icon: WorkspaceIcon;
  applications: string[];
  websites?: string[];
  folder?: string;
}

const definitions: SampleDefinition[] = [
  {
    id: 'dev',
    name: 'Development',
    description: 'Code. Build. Ship.',
    icon: 'code',
    applications: ['Visual Studio Code', 'Terminal', 'Google Chrome', 'GitHub Desktop'],
    websites: [EXAMPLE_WEBSITE],
    folder: '~/Projects',
  },
  {
    id: 'jobs',
    name: 'Job Hunting',
    description: 'Find your next opportunity.',
    icon: 'briefcase',
    applications: ['Google Chrome', 'Mail', 'Notes'],
    folder: '~/Documents',
  },
  { id: 'design', name: 'Design', description: 'Create. Design. Repeat.', icon: 'palette', applications: ['Figma', 'Safari', 'Finder'] },
  { id: 'research', name: 'Research', description: 'Learn. Explore. Grow.', icon: 'book', applications: ['Safari', 'Notes', 'Preview'] },
  { id: 'focus', name: 'Deep Work', description: 'Focus. Think. Build.', icon: 'sparkles', applications: ['Notes', 'Music'] },
  { id: 'personal', name: 'Personal', description: 'Life outside work.', icon: 'app', applications: ['Calendar', 'Music', 'Notes'] },
];

function build(sample: SampleDefinition): Workspace {
  return {
    id: sample.id,
    name: sample.name,
    description: sample.description,
    icon: sample.icon,
    accent: 'persimmon',
    createdAt: SAMPLE_TIME,
    updatedAt: SAMPLE_TIME,
    applications: sample.applications.map((name, i) => ({ id: `${sample.id}-app-${i}`, name, bundleId: null })),
    websites: (sample.websites ?? []).map((url, i) => ({ id: `${sample.id}-web-${i}`, url, label: new URL(url).hostname })),
    folders: sample.folder ? [{ id: `${sample.id}-folder`, path: sample.folder }] : [],
    snapshot: null,
  };
}

/** Fresh copies every call, so callers may change them freely. */
export function sampleWorkspaces(): Workspace[] {
  return definitions.map(build);
}

export const SEED_SAMPLE_COUNT = 3;
