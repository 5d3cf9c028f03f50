// The installed applications that can open a folder or a website, as the Open With menus and the
// review of a received workspace need them. One shared request per kind, dropped when the
// catalogue is loaded anew (an application may have come or gone) and when it fails.

import type { OpenWithApplication, OpenWithKind } from '../model/launch-options';
import { isDesktop } from '../shell/bridge';
import { call } from '../shell/commands';
import { CATALOGUE_BROWSER_MODE, onForcedCatalogueLoad } from './catalogue';

const requests = new Map<OpenWithKind, Promise<OpenWithApplication[]>>();
onForcedCatalogueLoad(() => requests.clear());

export function loadOpenWithApplications(kind: OpenWithKind): Promise<OpenWithApplication[]> {
  const known = requests.get(kind);
  if (known) return known;
  if (!isDesktop) return Promise.reject(CATALOGUE_BROWSER_MODE);
  const request = call('list_open_with_applications', { kind });
  requests.set(kind, request);
  request.catch(() => {
    if (requests.get(kind) === request) requests.delete(kind);
  });
  return request;
}
