// The pictures of resources: application icons, website and tab artwork, folder icons. Each is a
// square with the resource's name as its accessible name and tooltip, and a drawn fallback.

import { ResourceTile } from '../frame/ResourceTile';
import type { ApplicationIdentity } from '../catalogue/catalogue';
import type { Folder, Website } from '../repository/workspace';
import type { BrowserTab } from '../shell/commands';

export function ApplicationIcon({ application, size = 30 }: { application: ApplicationIdentity; size?: number }) {
  return <ResourceTile kind="application" size={size} label={application.name} />;
}

export function WebsitePicture({ website, size = 44 }: { website: Pick<Website, 'url' | 'label' | 'browserId'>; size?: number }) {
  return <ResourceTile kind="website" size={size} label={website.label || website.url} />;
}

export function TabPicture({ tab, size = 28 }: { tab: Pick<BrowserTab, 'url' | 'title' | 'favicon' | 'browserId'>; size?: number }) {
  return <ResourceTile kind="website" size={size} label={tab.title} />;
}

// The folder itself is read once its artwork loads.
export function FolderPicture({ name, size = 52 }: { folder: Pick<Folder, 'path' | 'bookmark' | 'securityScoped'>; name: string; size?: number }) {
  return <ResourceTile kind="folder" size={size} label={name} />;
}
