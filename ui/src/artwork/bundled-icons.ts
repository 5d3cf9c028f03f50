// Icons of common applications drawn for the page itself (public/app-icons/, named by bundle
// ID). They stand in for a browser's icon where the catalogue has none, and in browser mode.

import { BROWSERS } from '../lib/browsers';

const BUNDLED = new Set<string>([...BROWSERS.map((browser) => browser.id), 'com.apple.finder', 'com.apple.Terminal']);

/** The page's own icon for the bundle ID, or null. */
export function bundledIcon(bundleId: string | null | undefined): string | null {
  return bundleId && BUNDLED.has(bundleId) ? `/app-icons/${bundleId}.png` : null;
}
