// The page's one set of artwork caches, wired to the backend and the shared catalogue.

import { loadCatalogue, loadedCatalogue, onForcedCatalogueLoad } from '../catalogue/catalogue';
import { isDesktop } from '../shell/bridge';
import { call } from '../shell/commands';
import { createArtworkSources } from './artwork-sources';

export const pageArtwork = createArtworkSources({
  desktop: isDesktop,
  commands: {
    application_icon: (args) => call('application_icon', args),
    website_icon: (args) => call('website_icon', args),
    folder_icon: (args) => call('folder_icon', args),
  },
  catalogue: { load: () => loadCatalogue(), loaded: loadedCatalogue, onForcedLoad: onForcedCatalogueLoad },
});
