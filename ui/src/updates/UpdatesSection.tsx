import { useState } from 'react';
import { ArrowDownToLine, RefreshCw } from 'lucide-react';
import { PageButton } from './PageButton';
import { ReleaseNotes } from './ReleaseNotes';
import { availableRelease, settingsStatus } from './update-state';
import type { Updates } from './use-updates';

/** The Updates section of Settings: where the program stands, and the check the user asks for. */
export function UpdatesSection({ updates }: { updates: Updates }) {
  const [pageError, setPageError] = useState<string | null>(null);
  const { state } = updates;
  const release = availableRelease(state);
  const problem = pageError ?? (state.error || null);
  return (
    <section className="settings-section" aria-labelledby="settings-updates">
      <h2 id="settings-updates">Updates</h2>
      <p className="update-status" role="status">
        {settingsStatus(state)}
      </p>
      {release && <ReleaseNotes release={release} onOpened={setPageError} />}
      <div className="update-actions">
        {release && (
          <PageButton page="download" className="primary-button" onOpened={setPageError}>
            <ArrowDownToLine size={15} aria-hidden="true" />
            Download update
          </PageButton>
        )}
        <button type="button" className="secondary-button" disabled={state.checking} onClick={updates.check}>
          <RefreshCw size={14} aria-hidden="true" />
          {state.checking ? 'Checking…' : 'Check for Updates'}
        </button>
      </div>
      {state.checkedAt !== null && <p className="settings-note">Last checked {new Date(state.checkedAt).toLocaleString()}</p>}
      <p className="settings-note">Quillmar checks when it opens and daily while running. Updates download only when you choose.</p>
      {problem && (
        <p className="update-error" role="alert">
          {problem}
        </p>
      )}
    </section>
  );
}
