// The library flows over the repository: loading, saving, duplicating, deleting, launching and
// capturing window layouts. Each action resolves with the failure message for the dialog that
// asked, or null.

import { useCallback, useEffect } from 'react';
import type { Dispatch } from 'react';
import { failureMessage } from '../lib/failure';
import type { Action } from '../frame/store';
import { LIBRARY_KEY } from '../repository/browser-library';
import { repository } from '../repository/default-repository';
import { captureWindowLayout } from '../layouts/window-layouts-api';
import type { Workspace } from '../model/workspace';
import { markFirstListPainted } from '../shell/startup-marks';

export interface LibraryActions {
  load: () => Promise<void>;
  save: (workspace: Workspace, toast?: string) => Promise<string | null>;
  duplicate: (workspace: Workspace) => Promise<string | null>;
  remove: (id: string) => Promise<string | null>;
  launch: (workspace: Workspace) => Promise<string | null>;
  captureLayout: (workspace: Workspace) => Promise<string | null>;
  /**
   * Saves a new workspace and then, when asked, captures its layout. The workspace stays saved
   * when the capture fails; that failure is shown in the banner, as the asking dialog has closed.
   */
  saveCapturing: (workspace: Workspace, captureLayout: boolean) => Promise<string | null>;
}

/** Loads the list once after the first render and offers the flows that change it. */
export function useLibrary(dispatch: Dispatch<Action>): LibraryActions {
  const load = useCallback(async () => {
    dispatch({ type: 'loadStarted' });
    try {
      dispatch({ type: 'loadSucceeded', workspaces: await repository.list() });
    } catch (error) {
      dispatch({ type: 'loadFailed', message: failureMessage(error) });
    }
    markFirstListPainted();
  }, [dispatch]);

  useEffect(() => void load(), [load]);

  const save = useCallback(
    async (workspace: Workspace, toast = 'Workspace saved') => {
      try {
        await repository.save(workspace);
        dispatch({ type: 'saved', workspace, toast });
        return null;
      } catch (error) {
        return failureMessage(error);
      }
    },
    [dispatch],
  );

  const duplicate = useCallback(
    async (workspace: Workspace) => {
      const copy = repository.duplicate(workspace);
      const failure = await save(copy, 'Workspace duplicated');
      if (failure === null) dispatch({ type: 'openDetails', id: copy.id, fromCard: false });
      return failure;
    },
    [dispatch, save],
  );

  const remove = useCallback(
    async (id: string) => {
      try {
        await repository.remove(id);
        dispatch({ type: 'removed', id });
        return null;
      } catch (error) {
        return failureMessage(error);
      }
    },
    [dispatch],
  );

  const launch = useCallback(
    async (workspace: Workspace) => {
      dispatch({ type: 'launchStarted', id: workspace.id });
      try {
        const results = await repository.launch(workspace);
        dispatch({ type: 'launchSucceeded', id: workspace.id, results });
        return null;
      } catch (error) {
        const message = failureMessage(error);
        dispatch({ type: 'launchFailed', message });
        return message;
      } finally {
        dispatch({ type: 'launchEnded' });
      }
    },
    [dispatch],
  );

  const captureLayout = useCallback(
    async (workspace: Workspace) => {
      try {
        const stored = await captureWindowLayout(workspace.id);
        dispatch({ type: 'saved', workspace: stored, toast: 'Window layout captured' });
        return null;
      } catch (error) {
        return failureMessage(error);
      }
    },
    [dispatch],
  );

  const saveCapturing = useCallback(
    async (workspace: Workspace, capture: boolean) => {
      const failure = await save(workspace);
      if (failure !== null || !capture) return failure;
      const captureFailure = await captureLayout(workspace);
      if (captureFailure !== null) dispatch({ type: 'captureFailed', message: captureFailure });
      return null;
    },
    [dispatch, save, captureLayout],
  );

  return { load, save, duplicate, remove, launch, captureLayout, saveCapturing };
}

/** Browser mode: another window of this origin changed the library, so show what it holds now. */
export function useLibraryChanges(dispatch: Dispatch<Action>): void {
  useEffect(() => {
    if (repository.mode !== 'browser') return;
    const onStorage = (event: StorageEvent) => {
      if (event.key !== LIBRARY_KEY) return;
      repository.list().then(
        (workspaces) => dispatch({ type: 'reloadSucceeded', workspaces }),
        (error) => dispatch({ type: 'reloadFailed', message: failureMessage(error) }),
      );
    };
    window.addEventListener('storage', onStorage);
    return () => window.removeEventListener('storage', onStorage);
  }, [dispatch]);
}
