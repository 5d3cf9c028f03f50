// Where an application of a workspace starts from, as a reviewer of a received workspace needs to
// see it. The backend decides what may run; this only tells the reader in advance whether a path
// lies outside the folders that applications are installed to.

import type { Application } from './workspace';

const kInstalledFolders: RegExp[] = [
  /^\/Applications\//,
  /^\/System\/Applications\//,
  /^\/(?:home\/[^/]+|root)\/Applications\//,
  /^\/usr\/(?:local\/)?share\/applications\//,
  /^\/(?:home\/[^/]+|root)\/\.local\/share\/(?:flatpak\/exports\/share\/)?applications\//,
  /^\/var\/lib\/flatpak\/exports\/share\/applications\//,
  /^\/var\/lib\/snapd\/desktop\/applications\//,
];

/** Whether `path` names something inside an application folder, with no "." or ".." step out of it. */
export function inApplicationFolder(path: string): boolean {
  if (path.split('/').some((segment) => segment === '..' || segment === '.')) return false;
  return kInstalledFolders.some((folder) => folder.test(path));
}

export type LaunchSource = { kind: 'path'; path: string; outside: boolean } | { kind: 'bundle-id'; bundleId: string } | { kind: 'name' };

/** What the launch will start: a path wins over a bundle ID, which wins over the name. */
export function launchSource(application: Pick<Application, 'path' | 'bundleId'>): LaunchSource {
  if (application.path) return { kind: 'path', path: application.path, outside: !inApplicationFolder(application.path) };
  if (application.bundleId) return { kind: 'bundle-id', bundleId: application.bundleId };
  return { kind: 'name' };
}

/** The line that points the reviewer of a received workspace at its applications from outside the application folders. */
export function outsideApplicationsLine(applications: Pick<Application, 'name' | 'path' | 'bundleId'>[]): string | null {
  const names = applications.filter((app) => app.path && !inApplicationFolder(app.path)).map((app) => app.name);
  if (names.length === 0) return null;
  return `${names.join(', ')} ${names.length === 1 ? 'starts' : 'start'} from outside the application folders. See Applications below.`;
}
