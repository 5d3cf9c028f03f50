// The pictures of resources: application icons, website and tab artwork, folder icons. Each is a
// square with the resource's name as its accessible name and tooltip; it loads only while on
// screen and shows a drawn fallback until (or unless) its picture arrives.

import { Globe } from 'lucide-react';
import type { ReactNode } from 'react';
import type { ApplicationIdentity } from '../model/applications';
import { ResourceTile } from '../frame/ResourceTile';
import type { ResourceKind } from '../frame/ResourceTile';
import { BROWSERS, browserName } from '../lib/browsers';
import { websiteName } from '../model/resource-names';
import type { Folder, Website } from '../model/workspace';
import { isDesktop } from '../shell/bridge';
import type { BrowserTab } from '../model/tabs';
import { ArtworkFrame } from './ArtworkFrame';
import { bundledIcon } from './bundled-icons';
import { pageArtwork } from './page-artwork';
import type { FolderArtwork } from './artwork-sources';
import { useArtwork } from './useArtwork';
import type { ArtworkSource } from './useArtwork';

const identityOf = (inputs: unknown[]) => JSON.stringify(inputs);

function applicationSource(application: ApplicationIdentity): ArtworkSource | null {
  if (!isDesktop) return null;
  return {
    identity: identityOf([application.path ?? null, application.bundleId ?? null, application.name]),
    peek: () => pageArtwork.peekApplicationIcon(application),
    load: (signal) => pageArtwork.loadApplicationIcon(application, signal),
  };
}

interface AppPictureProps {
  application: ApplicationIdentity;
  size: number;
  /** The accessible name and tooltip; none for a picture drawn inside another one. */
  label?: string;
  /** Show the page's own icon of the application while none is loaded. */
  bundled: boolean;
}

function AppPicture({ application, size, label, bundled }: AppPictureProps) {
  const shown = useArtwork(applicationSource(application));
  const own = bundled ? bundledIcon(application.bundleId) : null;
  const fallback = own ? (
    <img src={own} alt="" width={size} height={size} draggable={false} />
  ) : (
    <ResourceTile kind="application" size={size} />
  );
  const unavailable = shown.failure !== null && own === null;
  const title = label !== undefined && unavailable ? `${label} — icon unavailable: ${shown.failure}` : label;
  return <ArtworkFrame shown={shown} kind="application" size={size} label={label} title={title} fallback={fallback} />;
}

interface ApplicationIconProps {
  application: ApplicationIdentity;
  size?: number;
  /** False for an icon beside the application's name, which names it already. */
  named?: boolean;
}

/** An application's icon, or an empty tile (always in browser mode, where nothing is requested). */
export function ApplicationIcon({ application, size = 30, named = true }: ApplicationIconProps) {
  return <AppPicture application={application} size={size} label={named ? application.name : undefined} bundled={false} />;
}

const browserApplication = (browserId: string): ApplicationIdentity => ({ name: browserName(browserId), bundleId: browserId, path: null });

/** A browser's icon by bundle ID: the installed browser's own, else the page's drawing of it. */
export function BrowserIcon({
  browserId,
  size = 24,
  label = browserName(browserId),
}: {
  browserId: string;
  size?: number;
  label?: string;
}) {
  return <AppPicture application={browserApplication(browserId)} size={size} label={label} bundled />;
}

interface ResourceArtworkProps {
  source: ArtworkSource;
  kind: ResourceKind;
  size: number;
  label: string;
  fallback: ReactNode;
  delayMs?: number;
}

/** Website or folder artwork, scaled to fit, or the caller's fallback. */
function ResourceArtwork({ source, kind, size, label, fallback, delayMs }: ResourceArtworkProps) {
  const shown = useArtwork(source, delayMs);
  return <ArtworkFrame shown={shown} kind={kind} size={size} label={label} fallback={fallback} />;
}

function websiteSource(url: string, hint: string | null | undefined): ArtworkSource {
  return {
    identity: identityOf(['website', url, hint ?? '', '', false]),
    peek: () => pageArtwork.peekWebsite(url, hint),
    load: (signal) => pageArtwork.loadWebsite(url, hint, signal),
  };
}

function folderSource(folder: FolderArtwork): ArtworkSource {
  const artwork = { path: folder.path, bookmark: folder.bookmark ?? null, securityScoped: folder.securityScoped ?? false };
  return {
    identity: identityOf(['folder', artwork.path, '', artwork.bookmark ?? '', artwork.securityScoped]),
    peek: () => pageArtwork.peekFolder(artwork),
    load: (signal) => pageArtwork.loadFolder(artwork, signal),
  };
}

interface WebsitePictureProps {
  website: Pick<Website, 'url' | 'label' | 'browserId'>;
  size?: number;
  /** Wait this long after the address last changed before asking for its artwork (while typing). */
  settleMs?: number;
}

/** A website imported from a browser shows that browser's icon; any other its site's artwork. */
export function WebsitePicture({ website, size = 44, settleMs = 0 }: WebsitePictureProps) {
  if (website.browserId !== undefined) {
    return (
      <BrowserIcon browserId={String(website.browserId)} size={size} label={`Imported from ${browserName(String(website.browserId))}`} />
    );
  }
  return (
    <ResourceArtwork
      source={websiteSource(website.url, null)}
      kind="website"
      size={size}
      label={websiteName(website)}
      fallback={<ResourceTile kind="website" size={size} />}
      delayMs={settleMs}
    />
  );
}

const isSupportedBrowser = (id: string) => BROWSERS.some((browser) => browser.id === id);

/** An open tab's artwork, with the tab's own favicon as a hint; the browser's icon as fallback. */
export function TabPicture({ tab, size = 28 }: { tab: Pick<BrowserTab, 'url' | 'title' | 'favicon' | 'browserId'>; size?: number }) {
  const fallback = isSupportedBrowser(tab.browserId) ? (
    <AppPicture application={browserApplication(tab.browserId)} size={size} bundled />
  ) : (
    <Globe size={Math.round((size * 22) / 28)} strokeWidth={1.5} aria-hidden="true" className="artwork-globe" />
  );
  return <ResourceArtwork source={websiteSource(tab.url, tab.favicon)} kind="website" size={size} label={tab.title} fallback={fallback} />;
}

/** A folder's icon, with a folder symbol as fallback. */
export function FolderPicture({
  folder,
  name,
  size = 52,
}: {
  folder: Pick<Folder, 'path' | 'bookmark' | 'securityScoped'>;
  name: string;
  size?: number;
}) {
  return (
    <ResourceArtwork
      source={folderSource(folder)}
      kind="folder"
      size={size}
      label={name}
      fallback={<ResourceTile kind="folder" size={size} />}
    />
  );
}
