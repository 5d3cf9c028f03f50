// The picture of one resource: a neutral tile with the kind's symbol. Application icons and
// website and folder artwork replace it once they are fetched from the backend.

import { AppWindow, Folder, Globe } from 'lucide-react';

export type ResourceKind = 'application' | 'website' | 'folder';

const SYMBOLS = { application: AppWindow, website: Globe, folder: Folder } as const;

export function ResourceTile({ kind, size, label }: { kind: ResourceKind; size: number; label?: string }) {
  const Symbol = SYMBOLS[kind];
  return (
    <span
      className={`resource-tile resource-tile-${kind}`}
      style={{ width: size, height: size, borderRadius: Math.round(size * 0.26) }}
      role={label ? 'img' : undefined}
      aria-label={label}
      aria-hidden={label ? undefined : true}
    >
      <Symbol size={Math.round(size * 0.46)} strokeWidth={1.6} aria-hidden="true" />
    </span>
  );
}
