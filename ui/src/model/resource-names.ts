import type { Website } from './workspace';

/** The last path segment, trailing slashes ignored. */
export function folderName(path: string): string {
  const trimmed = path.replace(/\/+$/, '');
  const segments = trimmed.split('/');
  return segments[segments.length - 1] || path;
}

export function websiteHost(url: string): string | null {
  try {
    const host = new URL(url).hostname;
    return host === '' ? null : host;
  } catch {
    return null;
  }
}

/** The trimmed label, else the host without a leading www., else the whole URL. */
export function websiteName(site: Pick<Website, 'url' | 'label'> & Partial<Website>): string {
  const label = site.label.trim();
  if (label) return label;
  const host = websiteHost(site.url);
  return host ? host.replace(/^www\./i, '') : site.url;
}
