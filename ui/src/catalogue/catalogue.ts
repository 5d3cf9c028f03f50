// The page's one application catalogue: the installed applications as discovery last found them,
// with lookups by path, bundle ID and name. Every caller shares one request; a failed request is
// forgotten so that the next load tries again.

import { isDesktop } from '../shell/bridge';
import { call } from '../shell/commands';
import type { ApplicationIdentity, Discovery, InstalledApplication } from '../model/applications';

export const CATALOGUE_BROWSER_MODE = 'Open Quillmar for Mac to discover installed applications.';

export interface Catalogue {
  discovery: Discovery;
  byPath: ReadonlyMap<string, InstalledApplication>;
  byBundleId: ReadonlyMap<string, InstalledApplication>;
  /** Keyed by the lower-cased name. */
  byName: ReadonlyMap<string, InstalledApplication>;
}

/** The first entry of a key wins. */
function indexBy(applications: InstalledApplication[], key: (application: InstalledApplication) => string | null) {
  const index = new Map<string, InstalledApplication>();
  for (const application of applications) {
    const value = key(application);
    if (value !== null && !index.has(value)) index.set(value, application);
  }
  return index;
}

export function buildCatalogue(discovery: Discovery): Catalogue {
  return {
    discovery,
    byPath: indexBy(discovery.applications, (a) => a.path),
    byBundleId: indexBy(discovery.applications, (a) => a.bundleId || null),
    byName: indexBy(discovery.applications, (a) => a.name.toLowerCase()),
  };
}

/** The entry for a workspace application: by path, else by bundle ID, else (with neither) by name. */
export function lookupApplication(catalogue: Catalogue, application: ApplicationIdentity): InstalledApplication | undefined {
  if (application.path) return catalogue.byPath.get(application.path);
  if (application.bundleId) return catalogue.byBundleId.get(application.bundleId);
  return catalogue.byName.get(application.name.toLowerCase());
}

type Discover = () => Promise<Discovery>;

const discoverInstalled: Discover = () => (isDesktop ? call('discover_applications') : Promise.reject(CATALOGUE_BROWSER_MODE));

let discover: Discover = discoverInstalled;
let request: Promise<Catalogue> | null = null;
let loaded: Catalogue | null = null;
const forcedLoadListeners = new Set<() => void>();

/** The shared request; a forced load (or the first) asks discovery anew. */
export function loadCatalogue(force = false): Promise<Catalogue> {
  if (force) forcedLoadListeners.forEach((listener) => listener());
  if (request && !force) return request;
  const current: Promise<Catalogue> = discover().then(
    (discovery) => {
      const catalogue = buildCatalogue(discovery);
      if (request === current) loaded = catalogue;
      return catalogue;
    },
    (failure: unknown) => {
      if (request === current) request = null;
      throw failure;
    },
  );
  request = current;
  return current;
}

/** The last catalogue loaded, shown at once while a newer one loads. */
export function loadedCatalogue(): Catalogue | null {
  return loaded;
}

/** Called on every forced load (the application icons are dropped then). */
export function onForcedCatalogueLoad(listener: () => void): () => void {
  forcedLoadListeners.add(listener);
  return () => forcedLoadListeners.delete(listener);
}

/** Tests: start over with another discovery. */
export function resetCatalogue(replacement: Discover = discoverInstalled): void {
  discover = replacement;
  request = null;
  loaded = null;
}
