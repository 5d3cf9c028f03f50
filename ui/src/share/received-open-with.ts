// A received workspace may name, for a folder or website, an application to open it with. Only an
// application installed here that can open such a resource stays; any other choice is removed, so
// the resource opens with the default, and a note names it for the review. When the installed
// applications cannot be listed, every choice of that kind is removed the same way.

import { failureMessage } from '../lib/failure';
import { DEFAULT_OPENER, withOpenWith } from '../model/launch-options';
import type { OpenWithApplication, OpenWithKind } from '../model/launch-options';
import { folderName, websiteName } from '../model/resource-names';
import type { Workspace } from '../model/workspace';

/** The installed choices of one kind, or why they could not be listed. */
export type InstalledChoices = { paths: ReadonlySet<string> } | { failure: string };

export interface ReceivedWorkspace {
  workspace: Workspace;
  /** One line per removed choice, for the review. */
  notes: string[];
}

export const receivedNotes = {
  removed: (application: string, resource: string, opener: string) =>
    `“${application}” is not installed here: ${resource} opens with the ${opener} instead.`,
  unlisted: (application: string, resource: string, opener: string, failure: string) =>
    `“${application}” could not be found (${failure}): ${resource} opens with the ${opener} instead.`,
} as const;

function noteFor(choices: InstalledChoices, kind: OpenWithKind, application: string, resource: string): string {
  const opener = DEFAULT_OPENER[kind];
  return 'failure' in choices
    ? receivedNotes.unlisted(application, resource, opener, choices.failure)
    : receivedNotes.removed(application, resource, opener);
}

/** Keeps the choices installed here; pure, for any lists of installed choices. */
export function keepInstalledOpenWith(workspace: Workspace, installed: Record<OpenWithKind, InstalledChoices>): ReceivedWorkspace {
  const notes: string[] = [];
  const keep = <T extends Workspace['folders'][number] | Workspace['websites'][number]>(
    kind: OpenWithKind,
    entry: T,
    resource: string,
  ): T => {
    const choice = entry.openWith;
    if (!choice) return entry;
    const choices = installed[kind];
    if ('paths' in choices && choices.paths.has(choice.path)) return entry;
    notes.push(noteFor(choices, kind, choice.name, resource));
    return withOpenWith(entry, null);
  };
  const folders = workspace.folders.map((folder) => keep('folder', folder, `the folder “${folderName(folder.path)}”`));
  const websites = workspace.websites.map((site) => keep('website', site, `“${websiteName(site)}”`));
  return { workspace: { ...workspace, folders, websites }, notes };
}

type ListChoices = (kind: OpenWithKind) => Promise<OpenWithApplication[]>;

async function installedChoices(kind: OpenWithKind, entries: { openWith?: unknown }[], list: ListChoices): Promise<InstalledChoices> {
  // Nothing to look up is not asked for: most received workspaces name no application.
  if (!entries.some((entry) => entry.openWith)) return { paths: new Set() };
  try {
    return { paths: new Set((await list(kind)).map((application) => application.path)) };
  } catch (failure) {
    return { failure: failureMessage(failure) };
  }
}

/** Asks for the installed choices a received workspace needs, then keeps only those. */
export async function checkReceivedOpenWith(workspace: Workspace, list: ListChoices): Promise<ReceivedWorkspace> {
  const [folder, website] = await Promise.all([
    installedChoices('folder', workspace.folders, list),
    installedChoices('website', workspace.websites, list),
  ]);
  return keepInstalledOpenWith(workspace, { folder, website });
}
