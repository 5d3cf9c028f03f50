// The Add Applications picker: the installed applications from the shared catalogue, with the
// ones already in the workspace ticked and marked "Added". It offers room up to the per-kind
// limit and hands the ticked catalogue entries back; nothing changes until "Add Selected".
// Its header and footer are plain blocks: the editor below already holds the page's one banner
// and contentinfo landmark.

import { useCallback, useEffect, useId, useState } from 'react';
import { RefreshCw, X } from 'lucide-react';
import { ApplicationIcon } from '../artwork/pictures';
import { loadCatalogue, loadedCatalogue } from '../catalogue/catalogue';
import type { Catalogue } from '../catalogue/catalogue';
import { Modal } from '../frame/Modal';
import { failureMessage } from '../lib/failure';
import type { Application } from '../model/workspace';
import { MAX_RESOURCES_PER_KIND } from '../model/workspace-check';
import type { InstalledApplication } from '../model/applications';
import { CheckRow } from '../frame/CheckRow';
import { filterApplications } from './filters';
import { isApplicationPresent } from '../model/presence';
import { PickerFooter } from './PickerFooter';
import { SearchField } from '../frame/SearchField';
import { canToggle, withTick } from '../lib/ticks';
import type { Ticks } from '../lib/ticks';
import { useOpenFlag } from '../lib/use-open-flag';
import { WarningList } from '../frame/WarningList';
import { ErrorLine } from '../frame/ErrorLine';

interface ApplicationPickerProps {
  /** The workspace's applications as they are now. */
  applications: readonly Application[];
  onAdd: (picked: InstalledApplication[]) => void;
  onClose: () => void;
}

export function ApplicationPicker({ applications, onAdd, onClose }: ApplicationPickerProps) {
  const room = Math.max(0, MAX_RESOURCES_PER_KIND - applications.length);
  const [catalogue, setCatalogue] = useState<Catalogue | null>(loadedCatalogue);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [query, setQuery] = useState('');
  const [ticks, setTicks] = useState<Ticks>(new Set());
  const isOpen = useOpenFlag();
  const titleId = useId();

  const load = useCallback(
    async (force: boolean) => {
      setLoading(true);
      setError(null);
      try {
        const loaded = await loadCatalogue(force);
        if (isOpen()) setCatalogue(loaded);
      } catch (failure) {
        if (isOpen()) setError(failureMessage(failure));
      } finally {
        if (isOpen()) setLoading(false);
      }
    },
    [isOpen],
  );

  useEffect(() => void load(false), [load]);

  const installed = catalogue?.discovery.applications ?? [];
  const shown = filterApplications(installed, query);
  const picked = installed.filter((entry) => ticks.has(entry.id));

  let placeholder: string | null = null;
  if (shown.length === 0) {
    if (loading && installed.length === 0) placeholder = 'Finding applications…';
    else if (error === null)
      placeholder = installed.length > 0 ? 'No matching applications.' : 'No applications were found in the scanned locations.';
  }

  return (
    <Modal labelledBy={titleId} onRequestClose={onClose} className="picker-dialog">
      <div className="dialog-header">
        <h2 id={titleId}>Add Applications</h2>
        <button type="button" className="icon-button" aria-label="Close application picker" onClick={onClose}>
          <X size={17} aria-hidden="true" />
        </button>
      </div>
      <div className="dialog-body picker-body">
        <p className="muted">Choose applications installed on this Mac. Up to {room} more can be added.</p>
        <div className="picker-toolbar">
          <SearchField
            autoFocus
            label="Search installed applications"
            placeholder="Search applications…"
            value={query}
            onChange={setQuery}
          />
          <button
            type="button"
            className="icon-button"
            aria-label="Refresh applications"
            title="Refresh applications"
            disabled={loading}
            onClick={() => void load(true)}
          >
            <RefreshCw size={16} aria-hidden="true" />
          </button>
        </div>
        <ErrorLine message={error} />
        {placeholder !== null ? (
          <p className="picker-placeholder">{placeholder}</p>
        ) : (
          <ul className="pick-rows" aria-label="Installed applications">
            {shown.map((entry) => {
              const present = isApplicationPresent(applications, entry);
              return (
                <CheckRow
                  key={entry.id}
                  checked={present || ticks.has(entry.id)}
                  disabled={present || !canToggle(ticks, entry.id, room)}
                  onToggle={(ticked) => setTicks((current) => withTick(current, entry.id, ticked))}
                  picture={<ApplicationIcon application={entry} size={32} />}
                  name={entry.name}
                  line={entry.path}
                  lineTitle={entry.path}
                  tag={present ? 'Added' : undefined}
                />
              );
            })}
          </ul>
        )}
        <WarningList summary="Some locations could not be fully scanned" warnings={catalogue?.discovery.warnings ?? []} />
      </div>
      <PickerFooter
        count={picked.length}
        disabled={loading || picked.length === 0 || picked.length > room}
        onCancel={onClose}
        onAdd={() => {
          onAdd(picked);
          onClose();
        }}
      />
    </Modal>
  );
}
