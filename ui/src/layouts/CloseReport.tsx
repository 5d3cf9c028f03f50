// What Close Workspace left: the windows that closed and those still open, which may be asking
// whether to save. Announced politely as it appears.

import { CircleCheck, Info } from 'lucide-react';
import type { CloseOutcome } from '../model/window-layout';

export function CloseReport({ outcome }: { outcome: CloseOutcome }) {
  const { closed, stillOpen, note } = outcome;
  const nothing = closed.length === 0 && stillOpen.length === 0;
  return (
    <div className="close-report" role="status">
      {nothing && !note && <p>None of its windows was open.</p>}
      {closed.length > 0 && (
        <p className="close-report-closed">
          <CircleCheck size={14} aria-hidden="true" />
          Closed: {closed.join(', ')}
        </p>
      )}
      {stillOpen.length > 0 && (
        <>
          <p className="close-report-open">
            <Info size={14} aria-hidden="true" />
            Still open, perhaps asking to save:
          </p>
          <ul>
            {stillOpen.map((window, index) => (
              <li key={index}>
                <span className="close-report-name">{window.resource}</span> {window.title && `“${window.title}”`}
              </li>
            ))}
          </ul>
        </>
      )}
      {note && <p className="close-report-note">{note}</p>}
    </div>
  );
}
