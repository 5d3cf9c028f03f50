import type { Release } from '../model/updates';
import { PageButton } from './PageButton';

/** The collapsed "Release notes" of a release, with the way to the full changelog. */
export function ReleaseNotes({ release, onOpened }: { release: Release; onOpened: (error: string | null) => void }) {
  return (
    <details className="release-notes">
      <summary>Release notes</summary>
      {release.notes.length > 0 ? (
        <ul>
          {release.notes.map((note, index) => (
            <li key={index}>{note}</li>
          ))}
        </ul>
      ) : (
        <p>See the changelog for release details.</p>
      )}
      <PageButton page="notes" className="secondary-button" onOpened={onOpened}>
        View full changelog
      </PageButton>
    </details>
  );
}
