// The flows of Detect Current Workspace: detecting the running applications (on open and on
// refresh) and reading one browser's tabs at a time. Answers that arrive after the dialog closed
// are dropped.

import { useCallback, useEffect, useState } from 'react';
import { failureMessage } from '../lib/failure';
import type { Ticks } from '../lib/ticks';
import { useOpenFlag } from '../lib/use-open-flag';
import { readOpenTabs } from '../tabs/tabs-api';
import { detectRunningApplications } from './detection-api';
import type { Discovery } from '../model/applications';
import { withEntry, withoutBrowserTicks } from './detection';
import type { TabEntry } from './detection';

export const DETECTION_BROWSER_MODE = 'Open Quillmar for Mac to detect running applications.';

export function useDetection(desktop: boolean) {
  const [running, setRunning] = useState<Discovery | null>(null);
  const [detecting, setDetecting] = useState(true);
  const [appTicks, setAppTicks] = useState<Ticks>(new Set());
  const [entries, setEntries] = useState<TabEntry[]>([]);
  const [readingBrowser, setReadingBrowser] = useState<string | null>(null);
  const [tabTicks, setTabTicks] = useState<Ticks>(new Set());
  const [error, setError] = useState<string | null>(null);
  const isOpen = useOpenFlag();

  const detect = useCallback(async () => {
    setDetecting(true);
    setError(null);
    try {
      if (!desktop) throw DETECTION_BROWSER_MODE;
      const found = await detectRunningApplications();
      if (!isOpen()) return;
      setRunning(found);
      setAppTicks(new Set());
      setEntries([]);
      setTabTicks(new Set());
    } catch (failure) {
      if (isOpen()) setError(failureMessage(failure));
    } finally {
      if (isOpen()) setDetecting(false);
    }
  }, [desktop, isOpen]);

  useEffect(() => void detect(), [detect]);

  /**
   * While a browser is read its earlier entry is left out of the lists; it is replaced by the new
   * result or failure, and comes back when the read gives nothing (Firefox access not given).
   */
  const readBrowser = useCallback(
    async (browserId: string, withFirefoxAccess: boolean) => {
      setReadingBrowser(browserId);
      setTabTicks((ticks) => withoutBrowserTicks(ticks, browserId));
      let entry: TabEntry | null = null;
      try {
        const result = await readOpenTabs(browserId, withFirefoxAccess);
        if (result !== null) entry = { browserId, result };
      } catch (failure) {
        entry = { browserId, error: failureMessage(failure) };
      }
      if (!isOpen()) return;
      if (entry !== null) setEntries((current) => withEntry(current, entry));
      setReadingBrowser(null);
    },
    [isOpen],
  );

  const shownEntries = readingBrowser === null ? entries : entries.filter((entry) => entry.browserId !== readingBrowser);

  return {
    running,
    detecting,
    detect,
    appTicks,
    setAppTicks,
    entries: shownEntries,
    readingBrowser,
    readBrowser,
    tabTicks,
    setTabTicks,
    error,
    setError,
  };
}
