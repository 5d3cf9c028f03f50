// The pages and dialogs that the user opens later. Their code is one script of its own
// (opened-later.ts), so the start-up script holds only the first screen. That script is loaded
// in the background once the first list is on screen, so it is normally ready before anyone opens
// one of them; the parts of a page (Settings and its Updates section) appear together.

import { useEffect } from 'react';
import { deferredScript, preloadAfterPaint } from './frame/deferred';

const openedLater = deferredScript(() => import('./opened-later'));

export const DetailsDialog = openedLater.part((script) => script.DetailsDialog);
export const DetectWorkspaceDialog = openedLater.part((script) => script.DetectWorkspaceDialog);
export const HandoffDialog = openedLater.part((script) => script.HandoffDialog);
export const QuickSwitch = openedLater.part((script) => script.QuickSwitch);
export const SettingsPage = openedLater.part((script) => script.SettingsPage);
export const TemplatesPage = openedLater.part((script) => script.TemplatesPage);
export const UpdatesSection = openedLater.part((script) => script.UpdatesSection);
export const WorkspaceEditor = openedLater.part((script) => script.WorkspaceEditor);

/** Starts loading the later parts once the first list (or its failure) has been painted. */
export function usePreloadAfterFirstList(loading: boolean): void {
  useEffect(() => {
    if (!loading) preloadAfterPaint(openedLater);
  }, [loading]);
}
