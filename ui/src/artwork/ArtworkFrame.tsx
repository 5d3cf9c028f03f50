// The square every picture is drawn in: the loaded image, or the caller's fallback. The frame is
// the element whose visibility decides loading, so it stays the same while the content changes.

import type { ReactNode } from 'react';
import type { ResourceKind } from '../frame/ResourceTile';
import type { ShownArtwork } from './useArtwork';

interface ArtworkFrameProps {
  shown: ShownArtwork;
  kind: ResourceKind;
  size: number;
  /** The accessible name; absent for a picture drawn inside another one. */
  label?: string;
  title?: string;
  fallback: ReactNode;
}

export function ArtworkFrame({ shown, kind, size, label, title, fallback }: ArtworkFrameProps) {
  return (
    <span
      ref={shown.ref}
      className={`artwork artwork-${kind}`}
      style={{ width: size, height: size }}
      role={label === undefined ? undefined : 'img'}
      aria-label={label}
      aria-hidden={label === undefined ? true : undefined}
      title={label === undefined ? undefined : (title ?? label)}
    >
      {shown.image !== null ? (
        <img src={shown.image} alt="" width={size} height={size} draggable={false} onError={shown.notDrawn} />
      ) : (
        fallback
      )}
    </span>
  );
}
