// The "Browser tabs" section of Detect Current Workspace: one block per supported browser that is
// running, each read on request and showing its share of the combined tab list.

import { useId } from 'react';
import { BrowserIcon, TabPicture } from '../artwork/pictures';
import type { BROWSERS } from '../lib/browsers';
import { CheckRow } from '../frame/CheckRow';
import { FIREFOX, unimportedTabsText } from '../tabs/tab-texts';
import { withTick } from '../lib/ticks';
import type { Ticks } from '../lib/ticks';
import { MAX_RESOURCES_PER_KIND } from '../model/workspace-check';
import type { BrowserTab } from '../model/tabs';
import type { TabEntry } from './detection';
import { DetectSection } from './DetectSection';

type Browser = (typeof BROWSERS)[number];

interface BrowserTabsProps {
  /** The supported browsers running; null before the first detection succeeded. */
  browsers: readonly Browser[] | null;
  entries: readonly TabEntry[];
  /** The combined tab list. */
  tabs: readonly BrowserTab[];
  readingBrowser: string | null;
  detecting: boolean;
  desktop: boolean;
  ticks: Ticks;
  tickedCount: number;
  onTicks: (change: (ticks: Ticks) => Ticks) => void;
  onRead: (browserId: string, withFirefoxAccess: boolean) => void;
}

export function BrowserTabs(props: BrowserTabsProps) {
  const { browsers, tickedCount } = props;
  return (
    <DetectSection title="Browser tabs" ticked={tickedCount}>
      <p className="muted">
        Read tabs from a running browser you choose. Firefox uses the latest saved session from your most recently used profile; new tabs
        may take a moment to appear. Other browsers may request macOS Automation permission. Only selected HTTP/HTTPS tabs are saved, with
        duplicate URLs removed.
      </p>
      {browsers?.map((browser) => (
        <BrowserBlock key={browser.id} browser={browser} {...props} />
      ))}
      {browsers?.length === 0 && !props.detecting && (
        <p className="detect-placeholder">
          No supported running browsers found. Safari, Firefox, Chrome, Edge, Brave, Chromium, Vivaldi and Opera are supported. Other
          browsers can be saved as applications.
        </p>
      )}
    </DetectSection>
  );
}

function BrowserBlock({
  browser,
  entries,
  tabs,
  readingBrowser,
  detecting,
  desktop,
  ticks,
  tickedCount,
  onTicks,
  onRead,
}: BrowserTabsProps & { browser: Browser }) {
  const headingId = useId();
  const entry = entries.find((e) => e.browserId === browser.id);
  const reading = readingBrowser === browser.id;
  const blocked = readingBrowser !== null || detecting;
  const own = tabs.filter((tab) => tab.browserId === browser.id);
  let readLabel = 'Read tabs';
  if (reading) readLabel = 'Reading…';
  else if (entry && 'result' in entry) readLabel = 'Refresh tabs';

  return (
    <div className="browser-block" role="group" aria-labelledby={headingId}>
      <div className="browser-block-head">
        <span className="browser-icon" aria-hidden="true">
          <BrowserIcon browserId={browser.id} size={28} />
        </span>
        <h4 id={headingId}>{browser.name}</h4>
        <div className="browser-block-tools">
          {browser.id === FIREFOX && desktop && (
            <button type="button" className="secondary-button small-button" disabled={blocked} onClick={() => onRead(browser.id, true)}>
              Allow Firefox Access…
            </button>
          )}
          <button type="button" className="secondary-button small-button" disabled={blocked} onClick={() => onRead(browser.id, false)}>
            {readLabel}
          </button>
        </div>
      </div>
      {entry && 'error' in entry && (
        <p className="error-line" role="alert">
          {entry.error} Other detected items can still be saved.
        </p>
      )}
      {entry && 'result' in entry && (
        <>
          {own.length > 0 ? (
            <ul className="pick-rows" aria-label={`${browser.name} tabs`}>
              {own.map((tab) => (
                <CheckRow
                  key={tab.id}
                  checked={ticks.has(tab.id)}
                  disabled={!ticks.has(tab.id) && tickedCount >= MAX_RESOURCES_PER_KIND}
                  onToggle={(on) => onTicks((current) => withTick(current, tab.id, on))}
                  picture={<TabPicture tab={tab} />}
                  name={tab.title}
                  line={tab.url}
                  lineTitle={tab.url}
                />
              ))}
            </ul>
          ) : (
            <p className="detect-placeholder">
              {entry.result.running ? 'No importable HTTP/HTTPS tabs are available.' : 'The browser closed before its tabs could be read.'}
            </p>
          )}
          {entry.result.skipped > 0 && <p className="muted small">{unimportedTabsText(entry.result.skipped)}</p>}
        </>
      )}
    </div>
  );
}
