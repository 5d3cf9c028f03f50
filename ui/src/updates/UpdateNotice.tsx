import { useState } from 'react';
import { ArrowDownToLine } from 'lucide-react';
import { PageButton } from './PageButton';
import { ReleaseNotes } from './ReleaseNotes';
import { AVAILABLE_PREFIX, noticeRelease } from './update-state';
import type { Updates } from './use-updates';

/** The notice at the top of the Workspaces and Templates pages while a new release waits. */
export function UpdateNotice({ updates }: { updates: Updates }) {
  const [pageError, setPageError] = useState<string | null>(null);
  const release = noticeRelease(updates.state);
  if (!release) return null;
  return (
    <section className="update-notice" aria-label="Quillmar updates">
      <div className="update-notice-body">
        <p className="update-status" role="status">
          {AVAILABLE_PREFIX}
          {release.version}
        </p>
        <ReleaseNotes release={release} onOpened={setPageError} />
      </div>
      <div className="update-actions">
        <PageButton page="download" className="primary-button" onOpened={setPageError}>
          <ArrowDownToLine size={15} aria-hidden="true" />
          Download update
        </PageButton>
        <button type="button" className="secondary-button" onClick={updates.later}>
          Later
        </button>
      </div>
      {pageError && (
        <p className="update-error" role="alert">
          {pageError}
        </p>
      )}
    </section>
  );
}
