// The "Running applications" section of Detect Current Workspace.

import { RefreshCw } from 'lucide-react';
import { ApplicationIcon } from '../artwork/pictures';
import { CheckRow } from '../frame/CheckRow';
import { withTick } from '../lib/ticks';
import { WarningList } from '../frame/WarningList';
import type { Ticks } from '../lib/ticks';
import { MAX_RESOURCES_PER_KIND } from '../model/workspace-check';
import type { Discovery } from '../model/applications';
import { DetectSection } from './DetectSection';

interface RunningApplicationsProps {
  running: Discovery | null;
  detecting: boolean;
  failed: boolean;
  canRefresh: boolean;
  ticks: Ticks;
  tickedCount: number;
  onTicks: (change: (ticks: Ticks) => Ticks) => void;
  onRefresh: () => void;
}

export function RunningApplications({
  running,
  detecting,
  failed,
  canRefresh,
  ticks,
  tickedCount,
  onTicks,
  onRefresh,
}: RunningApplicationsProps) {
  const applications = running?.applications ?? [];
  let body;
  if (detecting) {
    body = <p className="detect-placeholder">Detecting running applications…</p>;
  } else if (applications.length > 0) {
    body = (
      <>
        <p className="muted">User-facing apps are listed. Background processes and Quillmar are excluded.</p>
        <ul className="pick-rows" aria-label="Running applications">
          {applications.map((application) => (
            <CheckRow
              key={application.id}
              checked={ticks.has(application.id)}
              disabled={!ticks.has(application.id) && tickedCount >= MAX_RESOURCES_PER_KIND}
              onToggle={(on) => onTicks((current) => withTick(current, application.id, on))}
              picture={<ApplicationIcon application={application} size={32} />}
              name={application.name}
              line={application.path}
              lineTitle={application.path}
            />
          ))}
        </ul>
      </>
    );
  } else if (!failed) {
    body = <p className="detect-placeholder">No accessible user-facing applications were found. Refresh to scan again.</p>;
  }

  return (
    <DetectSection
      title="Running applications"
      ticked={tickedCount}
      tools={
        <button
          type="button"
          className="icon-button"
          aria-label="Refresh running applications"
          title="Refresh running applications"
          disabled={!canRefresh}
          onClick={onRefresh}
        >
          <RefreshCw size={16} aria-hidden="true" />
        </button>
      }
    >
      {body}
      {!detecting && <WarningList summary="Some app information was inaccessible" warnings={running?.warnings ?? []} />}
    </DetectSection>
  );
}
