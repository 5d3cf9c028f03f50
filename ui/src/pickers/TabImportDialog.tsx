// The Import Open Tabs dialog: reads the open tabs of one browser at a time and offers those whose
// address is new to the workspace. Results stay per browser while the user switches between
// them; see tab-reads.ts for how overlapping reads are settled.

import { useEffect, useId, useRef, useState } from 'react';
import { X } from 'lucide-react';
import { TabPicture } from '../artwork/pictures';
import { loadCatalogue, loadedCatalogue } from '../catalogue/catalogue';
import { Modal } from '../frame/Modal';
import { BROWSERS, browserName } from '../lib/browsers';
import { failureMessage } from '../lib/failure';
import { readOpenTabs } from '../tabs/tabs-api';
import type { BrowserTab } from '../model/tabs';
import { BrowserList } from './BrowserList';
import { browserStatus } from './browser-status';
import type { Availability } from './browser-status';
import { CheckRow } from '../frame/CheckRow';
import { filterTabs } from './filters';
import { FIREFOX, TABS_BROWSER_MODE, hostOf, skippedTabsText } from '../tabs/tab-texts';
import { PickerFooter } from './PickerFooter';
import { SearchField } from '../frame/SearchField';
import { newWebAddresses } from '../model/presence';
import { browserShown, initialReads, readAnswered, readFailed, readStarted } from './tab-reads';
import { canToggle, withTick } from '../lib/ticks';
import type { Ticks } from '../lib/ticks';
import { useOpenFlag } from '../lib/use-open-flag';
import { ErrorLine } from '../frame/ErrorLine';

interface TabImportDialogProps {
  /** The workspace's websites; those whose address does not parse take no address away. */
  websites: readonly { url: string }[];
  /** How many websites may still be added. */
  capacity: number;
  desktop: boolean;
  onAdd: (tabs: BrowserTab[]) => void;
  onClose: () => void;
}

function helpLine(browserId: string): string {
  return browserId === FIREFOX
    ? 'Uses Firefox’s latest saved session. New tabs may take a moment to appear; private tabs are excluded.'
    : 'Browser access is requested only when you read tabs. macOS may ask for Automation access.';
}

export function TabImportDialog({ websites, capacity, desktop, onAdd, onClose }: TabImportDialogProps) {
  const [reads, setReads] = useState(() => initialReads(BROWSERS[0].id));
  const [availability, setAvailability] = useState<Availability>(() => loadedCatalogue() ?? 'checking');
  const [query, setQuery] = useState('');
  const [ticks, setTicks] = useState<Ticks>(new Set());
  const counter = useRef(0);
  const isOpen = useOpenFlag();
  const titleId = useId();

  // Only to learn which browsers are installed.
  useEffect(() => {
    loadCatalogue().then(
      (catalogue) => isOpen() && setAvailability(catalogue),
      () => isOpen() && setAvailability('unknown'),
    );
  }, [isOpen]);

  const shown = reads.shown;
  const reading = reads.reading !== null;
  const result = reads.results[shown];
  const newTabs = result ? newWebAddresses(websites, result.tabs) : [];
  const visible = filterTabs(newTabs, query);
  const ticked = newTabs.filter((tab) => ticks.has(tab.id));

  const readTabs = async (withFirefoxAccess: boolean) => {
    const read = ++counter.current;
    setReads((state) => readStarted(state, read));
    setTicks(new Set());
    try {
      const answer = await readOpenTabs(shown, withFirefoxAccess);
      if (isOpen()) setReads((state) => readAnswered(state, shown, read, answer));
    } catch (failure) {
      if (isOpen()) setReads((state) => readFailed(state, read, failureMessage(failure)));
    }
  };

  const showBrowser = (browserId: string) => {
    if (browserId === shown) return;
    const event = ++counter.current;
    setReads((state) => browserShown(state, browserId, event));
    setTicks(new Set());
    setQuery('');
  };

  let tabList = null;
  if (result && !reading) {
    let placeholder: string | null;
    if (newTabs.length > 0) placeholder = visible.length === 0 ? 'No matching tabs.' : null;
    else if (result.running) placeholder = 'No new importable tabs. They may already be in this workspace or use an unsupported URL.';
    else placeholder = 'This browser is not running. Open it, then refresh tabs.';
    tabList = (
      <>
        <SearchField label="Search open tabs" placeholder="Search titles or domains…" value={query} onChange={setQuery} />
        {placeholder !== null ? (
          <p className="picker-placeholder">{placeholder}</p>
        ) : (
          <ul className="pick-rows" aria-label="Open tabs">
            {visible.map((tab) => (
              <CheckRow
                key={tab.id}
                checked={ticks.has(tab.id)}
                disabled={!canToggle(ticks, tab.id, capacity)}
                onToggle={(on) => setTicks((current) => withTick(current, tab.id, on))}
                picture={<TabPicture tab={tab} />}
                name={tab.title}
                line={hostOf(tab.url)}
                lineTitle={tab.url}
                aside={`Window ${tab.windowIndex}`}
              />
            ))}
          </ul>
        )}
        {result.skipped > 0 && <p className="muted small">{skippedTabsText(result.skipped)}</p>}
      </>
    );
  }

  return (
    <Modal labelledBy={titleId} onRequestClose={onClose} className="picker-dialog">
      <div className="dialog-header">
        <h2 id={titleId}>Import Open Tabs</h2>
        <button type="button" className="icon-button" aria-label="Close tab importer" onClick={onClose}>
          <X size={17} aria-hidden="true" />
        </button>
      </div>
      <div className="dialog-body picker-body">
        <p className="muted">Choose a browser and select the tabs to add to your workspace.</p>
        <div className="picker-toolbar">
          <BrowserList chosen={shown} statusOf={(id) => browserStatus(id, reads, availability)} onChoose={showBrowser} />
          <button type="button" className="secondary-button" disabled={reading || !desktop} onClick={() => void readTabs(false)}>
            {reading ? 'Reading…' : result ? 'Refresh Tabs' : 'Read Open Tabs'}
          </button>
        </div>
        {!desktop && <p className="muted">{TABS_BROWSER_MODE}</p>}
        <p className="muted small">{helpLine(shown)}</p>
        <ErrorLine message={reads.error} />
        {shown === FIREFOX && desktop && (
          <div>
            <button type="button" className="secondary-button small-button" disabled={reading} onClick={() => void readTabs(true)}>
              Allow Firefox Access…
            </button>
          </div>
        )}
        {reading && <p className="picker-placeholder">Reading {browserName(shown)} tabs…</p>}
        {tabList}
        {!result && !reading && reads.error === null && (
          <p className="picker-placeholder">Choose Read Open Tabs to see available websites.</p>
        )}
      </div>
      <PickerFooter
        count={ticked.length}
        disabled={ticked.length === 0 || ticked.length > capacity || reading}
        onCancel={onClose}
        onAdd={() => {
          onAdd(ticked);
          onClose();
        }}
      />
    </Modal>
  );
}
