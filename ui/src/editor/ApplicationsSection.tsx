import { AppWindow, X } from 'lucide-react';
import { ApplicationIcon } from '../artwork/pictures';
import type { Application } from '../model/workspace';
import { MAX_RESOURCES_PER_KIND } from '../model/workspace-check';
import { withArguments } from '../model/launch-options';
import { ArgumentsField } from './ArgumentsField';

interface ApplicationsSectionProps {
  applications: Application[];
  onChange: (applications: Application[]) => void;
  /** Opens the Add Applications picker. */
  onAdd: () => void;
}

/** The row's second line: the bundle ID, else the path, else a note that only the name is known. */
function detailLine(app: Application): string {
  return app.bundleId || app.path || 'Previously configured application';
}

export function ApplicationsSection({ applications, onChange, onAdd }: ApplicationsSectionProps) {
  return (
    <section className="editor-section" aria-label="Applications">
      <div className="editor-section-head">
        <h3>
          Applications <span className="section-count">{applications.length}</span>
        </h3>
        <button
          type="button"
          className="secondary-button small-button"
          disabled={applications.length >= MAX_RESOURCES_PER_KIND}
          onClick={onAdd}
        >
          <AppWindow size={14} aria-hidden="true" />
          Add Applications
        </button>
      </div>
      <p className="editor-section-line">Select installed applications from your Mac.</p>
      {applications.length > 0 && (
        <ul className="editor-rows">
          {applications.map((app, index) => (
            <li key={app.id} className="editor-row">
              <ApplicationIcon application={app} size={32} />
              <div className="editor-row-text">
                <span className="editor-row-name">{app.name}</span>
                <span className="editor-row-line" title={app.path ?? undefined}>
                  {detailLine(app)}
                </span>
                <ArgumentsField
                  application={app}
                  onChange={(list) => onChange(applications.map((a) => (a.id === app.id ? withArguments(a, list) : a)))}
                />
              </div>
              <button
                type="button"
                className="icon-button"
                aria-label={`Remove application ${index + 1}`}
                onClick={() => onChange(applications.filter((a) => a !== app))}
              >
                <X size={15} aria-hidden="true" />
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
