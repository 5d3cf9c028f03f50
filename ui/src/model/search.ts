import type { Workspace } from './workspace';

/** The text a search looks in: name, description, application names, URLs and folder paths. */
function searchableText(workspace: Workspace): string {
  return [
    workspace.name,
    workspace.description,
    ...workspace.applications.map((a) => a.name),
    ...workspace.websites.map((w) => w.url),
    ...workspace.folders.map((f) => f.path),
  ]
    .join(' ')
    .toLowerCase();
}

export function matchesQuery(workspace: Workspace, query: string): boolean {
  const needle = query.trim().toLowerCase();
  return needle === '' || searchableText(workspace).includes(needle);
}

/** The workspaces that match, in library order. */
export function searchWorkspaces(workspaces: readonly Workspace[], query: string): Workspace[] {
  return workspaces.filter((w) => matchesQuery(w, query));
}
