// The two rules that keep a workspace free of duplicates: an application is present when a
// workspace entry already stands for it, and a web address is new only when its normalised form
// (the URL reader's serialisation) has not been seen before. Used by the pickers, the editor and
// Detect Current Workspace.

import type { ApplicationIdentity } from './applications';
import { newId } from '../lib/ids';
import type { Application, Website } from './workspace';
import type { BrowserTab } from './tabs';

/** A workspace entry with a path matches only that path; else bundle IDs when both have one; else names. */
export function matchesApplication(entry: ApplicationIdentity, candidate: ApplicationIdentity): boolean {
  if (entry.path) return candidate.path === entry.path;
  if (entry.bundleId && candidate.bundleId) return entry.bundleId === candidate.bundleId;
  return entry.name.toLowerCase() === candidate.name.toLowerCase();
}

export function isApplicationPresent(applications: readonly ApplicationIdentity[], candidate: ApplicationIdentity): boolean {
  return applications.some((entry) => matchesApplication(entry, candidate));
}

/**
 * The list with every candidate appended, in order, that matches neither an entry already in it
 * nor a candidate appended before it. New entries get new ids.
 */
export function withApplications(applications: readonly Application[], candidates: readonly ApplicationIdentity[]): Application[] {
  const result = applications.slice();
  for (const candidate of candidates) {
    if (isApplicationPresent(result, candidate)) continue;
    const { name, bundleId = null, path } = candidate;
    result.push({ id: newId(), name, bundleId, ...(path ? { path } : {}) });
  }
  return result;
}

/** The address as the URL reader serialises it, or null when it does not parse. */
function normalisedAddress(url: string): string | null {
  try {
    return new URL(url).href;
  } catch {
    return null;
  }
}

/** An http or https address without a user name or password, normalised; null otherwise. */
function importableAddress(url: string): string | null {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    return null;
  }
  if (parsed.protocol !== 'http:' && parsed.protocol !== 'https:') return null;
  if (parsed.username !== '' || parsed.password !== '') return null;
  return parsed.href;
}

/**
 * The candidates whose address is importable and not yet taken, in order: neither by an existing
 * website nor by an earlier candidate of the same batch.
 */
export function newWebAddresses<T extends { url: string }>(existing: readonly { url: string }[], candidates: readonly T[]): T[] {
  const seen = new Set<string>();
  for (const site of existing) {
    const address = normalisedAddress(site.url);
    if (address !== null) seen.add(address);
  }
  return candidates.filter((candidate) => {
    const address = importableAddress(candidate.url);
    if (address === null || seen.has(address)) return false;
    seen.add(address);
    return true;
  });
}

/** The tabs with new addresses as websites: new ids, the title as label, the source browser kept. */
export function websitesFromTabs(existing: readonly { url: string }[], tabs: readonly BrowserTab[]): Website[] {
  return newWebAddresses(existing, tabs).map((tab) => ({ id: newId(), url: tab.url, label: tab.title, browserId: tab.browserId }));
}
