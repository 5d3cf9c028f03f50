// Where every picture comes from: application icons through the catalogue and the backend's
// `application_icon`, website and folder artwork through `website_icon` and `folder_icon`, each
// kind through its own artwork cache. Every failure is one message string.

import { lookupApplication } from '../catalogue/catalogue';
import type { Catalogue } from '../catalogue/catalogue';
import type { ApplicationIdentity } from '../model/applications';
import { failureMessage } from '../lib/failure';
import type { Folder } from '../model/workspace';
import type { CommandArgs } from '../shell/command-table';
import { ArtworkCache } from './artwork-cache';
import type { ArtworkCacheLimits } from './artwork-cache';
import { folderArtworkKey, websiteArtworkKey } from './artwork-key';
import { acceptedFaviconHint, isDataUrl } from './favicon-hint';

export const ARTWORK_BROWSER_MODE = 'Resource artwork requires Quillmar for Mac';
export const INVALID_WEBSITE_URL = 'Invalid website URL';
export const INVALID_ARTWORK = 'Invalid resource artwork';
export const NOT_INSTALLED = 'Application is not installed in a scanned location.';

const THIRTY_MINUTES = 1_800_000;

export const APPLICATION_ICON_LIMITS: ArtworkCacheLimits = {
  running: 4,
  capacity: 256,
  successLifetimeMs: THIRTY_MINUTES,
  failureLifetimeMs: null,
};

export const RESOURCE_ARTWORK_LIMITS: ArtworkCacheLimits = {
  running: 4,
  capacity: 128,
  successLifetimeMs: THIRTY_MINUTES,
  failureLifetimeMs: 60_000,
};

/** The backend's three picture commands. */
export interface IconCommands {
  application_icon(args: CommandArgs['application_icon']): Promise<string>;
  website_icon(args: CommandArgs['website_icon']): Promise<string>;
  folder_icon(args: CommandArgs['folder_icon']): Promise<string>;
}

export interface CatalogueAccess {
  load(): Promise<Catalogue>;
  loaded(): Catalogue | null;
  /** Calls the listener on every forced catalogue load. */
  onForcedLoad(listener: () => void): () => void;
}

export interface ArtworkBackend {
  desktop: boolean;
  commands: IconCommands;
  catalogue: CatalogueAccess;
  now?: () => number;
}

export type FolderArtwork = Pick<Folder, 'path' | 'bookmark' | 'securityScoped'>;

/** The site's origin (scheme, host and port) of an http or https address without credentials. */
export function websiteOrigin(url: string): string {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    throw INVALID_WEBSITE_URL;
  }
  const web = parsed.protocol === 'http:' || parsed.protocol === 'https:';
  if (!web || parsed.username !== '' || parsed.password !== '') throw INVALID_WEBSITE_URL;
  return parsed.origin;
}

function checkedArtwork(reply: string): string {
  if (typeof reply !== 'string' || !reply.startsWith('data:image/')) throw INVALID_ARTWORK;
  return reply;
}

interface ArtworkRequest {
  key: string;
  load: () => Promise<string>;
}

export function createArtworkSources({ desktop, commands, catalogue, now }: ArtworkBackend) {
  const applicationIcons = new ArtworkCache(APPLICATION_ICON_LIMITS, now);
  const resourceArtwork = new ArtworkCache(RESOURCE_ARTWORK_LIMITS, now);
  catalogue.onForcedLoad(() => applicationIcons.clear());

  const fromBackend = (ask: () => Promise<string>) => async () => {
    if (!desktop) throw ARTWORK_BROWSER_MODE;
    return checkedArtwork(await ask());
  };

  /** Throws "Invalid website URL" for an address the backend would refuse. */
  function websiteRequest(url: string, hint: string | null | undefined): ArtworkRequest {
    const origin = websiteOrigin(url);
    const accepted = acceptedFaviconHint(hint, origin);
    const load =
      accepted !== null && isDataUrl(accepted)
        ? () => Promise.resolve(accepted)
        : fromBackend(() => commands.website_icon({ url: origin, ...(accepted !== null && { favicon: accepted }) }));
    return { key: websiteArtworkKey(origin, accepted), load };
  }

  function folderRequest({ path, bookmark, securityScoped }: FolderArtwork): ArtworkRequest {
    const args = bookmark ? { path, bookmark, securityScoped: securityScoped ?? false } : { path };
    return { key: folderArtworkKey(path, bookmark), load: fromBackend(() => commands.folder_icon(args)) };
  }

  function catalogueId(application: ApplicationIdentity, from: Catalogue | null): string | undefined {
    return from ? lookupApplication(from, application)?.id : undefined;
  }

  return {
    applicationIcons,
    resourceArtwork,

    peekApplicationIcon(application: ApplicationIdentity): string | undefined {
      const id = catalogueId(application, catalogue.loaded());
      return id === undefined ? undefined : applicationIcons.peek(id);
    },

    async loadApplicationIcon(application: ApplicationIdentity, signal?: AbortSignal): Promise<string> {
      let loaded: Catalogue;
      try {
        loaded = await catalogue.load();
      } catch (failure) {
        throw failureMessage(failure);
      }
      const id = catalogueId(application, loaded);
      if (id === undefined) throw NOT_INSTALLED;
      return applicationIcons.load(id, () => commands.application_icon({ id }), signal);
    },

    peekWebsite(url: string, hint?: string | null): string | undefined {
      try {
        return resourceArtwork.peek(websiteRequest(url, hint).key);
      } catch {
        return undefined;
      }
    },

    loadWebsite(url: string, hint?: string | null, signal?: AbortSignal): Promise<string> {
      let request: ArtworkRequest;
      try {
        request = websiteRequest(url, hint);
      } catch (failure) {
        return Promise.reject(failure);
      }
      return resourceArtwork.load(request.key, request.load, signal);
    },

    peekFolder(folder: FolderArtwork): string | undefined {
      return resourceArtwork.peek(folderRequest(folder).key);
    },

    loadFolder(folder: FolderArtwork, signal?: AbortSignal): Promise<string> {
      const request = folderRequest(folder);
      return resourceArtwork.load(request.key, request.load, signal);
    },
  };
}

export type ArtworkSources = ReturnType<typeof createArtworkSources>;
