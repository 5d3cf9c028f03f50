// The picture of one resource until its artwork is loaded from the backend: an empty tile for an
// application, a globe for a website (two thirds of the size) and a folder symbol for a folder.

import { Folder, Globe } from 'lucide-react';

export type ResourceKind = 'application' | 'website' | 'folder';

export function ResourceTile({ kind, size, label }: { kind: ResourceKind; size: number; label?: string }) {
  const symbolSize = Math.round(size * (kind === 'website' ? 2 / 3 : 0.5));
  return (
    <span
      className={`resource-tile resource-tile-${kind}`}
      style={{ width: size, height: size, borderRadius: Math.round(size * 0.26) }}
      role={label ? 'img' : undefined}
      aria-label={label}
      title={label}
      aria-hidden={label ? undefined : true}
    >
      {kind === 'website' && <Globe size={symbolSize} strokeWidth={1.25} aria-hidden="true" />}
      {kind === 'folder' && <Folder size={symbolSize} strokeWidth={1.4} aria-hidden="true" />}
    </span>
  );
}
