// The six example workspaces. The first three seed an empty browser library; templates use all.

import { EXAMPLE_WEBSITE } from '../lib/settings';
import type { Workspace, WorkspaceIcon } from './workspace';

const SAMPLE_TIME = '2026-10-01T09:00:00Z';

interface SampleSpec {
  id: string;
  name: string;
  description: string;
  icon: WorkspaceIcon;
  applications: string[];
  websites?: string[];
  folder?: string;
}

const specs: SampleSpec[] = [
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

function build(spec: SampleSpec): Workspace {
  return {
    id: spec.id,
    name: spec.name,
    description: spec.description,
    icon: spec.icon,
    accent: 'persimmon',
    createdAt: SAMPLE_TIME,
    updatedAt: SAMPLE_TIME,
    applications: spec.applications.map((name, i) => ({ id: `${spec.id}-app-${i}`, name, bundleId: null })),
    websites: (spec.websites ?? []).map((url, i) => ({ id: `${spec.id}-web-${i}`, url, label: new URL(url).hostname })),
    folders: spec.folder ? [{ id: `${spec.id}-folder`, path: spec.folder }] : [],
    snapshot: null,
  };
}

/** Fresh copies every call, so callers may change them freely. */
export function sampleWorkspaces(): Workspace[] {
  return specs.map(build);
}

export const SEED_SAMPLE_COUNT = 3;
