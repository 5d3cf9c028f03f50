// The application root: holds the root state, runs the library flows (load, save, duplicate,
// delete, launch) through the repository and composes the frame, pages and dialogs.

import { useCallback, useEffect, useReducer, useRef, useState } from 'react';
import { WorkspaceEditor } from './editor/WorkspaceEditor';
import { LaunchErrorBanner, StatusToast } from './frame/Toasts';
import { Sidebar } from './frame/Sidebar';
import { shortcutOf } from './frame/shortcuts';
import { initialState, reduce, shortcutsBlocked } from './frame/store';
import type { RootState } from './frame/store';
import { applyTheme, effectiveTheme, systemTheme, watchSystemTheme } from './frame/theme';
import type { EffectiveTheme } from './frame/theme';
import { DetailsDialog } from './library/DetailsDialog';
import { WorkspacesPage } from './library/WorkspacesPage';
import { LIBRARY_KEY } from './repository/browser-library';
import { repository } from './repository/default-repository';
import { newWorkspace } from './repository/new-workspace';
import type { Workspace } from './repository/workspace';
import { SettingsPage } from './settings/SettingsPage';
import { HandoffDialog } from './share/HandoffDialog';
import { failureMessage, isDesktop } from './shell/bridge';
import { QuickSwitch } from './switcher/QuickSwitch';
import { TemplatesPage } from './templates/TemplatesPage';
import { UpdateNotice } from './updates/UpdateNotice';
import { UpdatesSection } from './updates/UpdatesSection';
import { useUpdates } from './updates/use-updates';

export interface AppProps {
  /** Opens Detect Current Workspace; until that dialog exists nothing is opened. */
  onDetect?: () => void;
}

export function App({ onDetect }: AppProps) {
  const [state, dispatch] = useReducer(reduce, initialState);
  const [system, setSystem] = useState<EffectiveTheme>(systemTheme);
  const [switcherQuery, setSwitcherQuery] = useState('');
  const stateRef = useRef<RootState>(state);
  stateRef.current = state;

  const updates = useUpdates();

  const theme = effectiveTheme(state.view.theme, system);
  useEffect(() => applyTheme(theme), [theme]);
  useEffect(() => watchSystemTheme(setSystem), []);

  const load = useCallback(async () => {
    dispatch({ type: 'loadStarted' });
    try {
      dispatch({ type: 'loadSucceeded', workspaces: await repository.list() });
    } catch (error) {
      dispatch({ type: 'loadFailed', message: failureMessage(error) });
    }
  }, []);

  useEffect(() => {
    void load();
    if (repository.mode !== 'browser') return;
    // Another window of this origin changed the browser library: show what it holds now.
    const onStorage = (event: StorageEvent) => {
      if (event.key !== LIBRARY_KEY) return;
      repository.list().then(
        (workspaces) => dispatch({ type: 'reloadSucceeded', workspaces }),
        (error) => dispatch({ type: 'loadFailed', message: failureMessage(error) }),
      );
    };
    window.addEventListener('storage', onStorage);
    return () => window.removeEventListener('storage', onStorage);
  }, [load]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const current = stateRef.current;
      if (shortcutsBlocked(current)) return;
      const shortcut = shortcutOf(event);
      if (!shortcut) return;
      if (shortcut.kind === 'switcher') {
        event.preventDefault();
        dispatch({ type: 'view', change: { switcher: !current.view.switcher } });
        return;
      }
      const workspace = current.workspaces[shortcut.position - 1];
      if (!workspace) return;
      event.preventDefault();
      dispatch({ type: 'openDetails', id: workspace.id, fromCard: false });
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);

  const save = useCallback(async (workspace: Workspace, toast = 'Workspace saved'): Promise<string | null> => {
    try {
      await repository.save(workspace);
      dispatch({ type: 'saved', workspace, toast });
      return null;
    } catch (error) {
      return failureMessage(error);
    }
  }, []);

  const launch = useCallback(async (workspace: Workspace): Promise<string | null> => {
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
  }, []);

  const launchFromCard = (workspace: Workspace) => {
    if (!isDesktop) {
      dispatch({ type: 'openHandoff', workspace });
      return;
    }
    dispatch({ type: 'openDetails', id: workspace.id, fromCard: true });
    void launch(workspace);
  };

  const expireToast = useCallback((text: string) => dispatch({ type: 'toastExpired', text }), []);

  const details = state.workspaces.find((w) => w.id === state.detailsId) ?? null;
  const { view } = state;

  return (
    <div className="app-frame">
      <Sidebar
        page={view.page}
        workspaceCount={state.workspaces.length}
        onPage={(page) => dispatch({ type: 'view', change: { page } })}
        onQuickSwitch={() => dispatch({ type: 'view', change: { switcher: true } })}
      />
      <main className="main-content">
        <div className="main-inner">
          {view.page !== 'settings' && <UpdateNotice updates={updates} />}
          {view.page === 'workspaces' && (
            <WorkspacesPage
              workspaces={state.workspaces}
              loading={state.loading}
              loadError={state.loadError}
              query={view.query}
              view={view.view}
              desktop={isDesktop}
              launchingId={state.launchingId}
              onQuery={(query) => dispatch({ type: 'view', change: { query } })}
              onView={(cards) => dispatch({ type: 'view', change: { view: cards } })}
              onNew={() => dispatch({ type: 'openEditor', workspace: newWorkspace() })}
              onDetect={() => onDetect?.()}
              onRetry={() => void load()}
              onOpenDetails={(workspace) => dispatch({ type: 'openDetails', id: workspace.id, fromCard: true })}
              onLaunch={launchFromCard}
            />
          )}
          {view.page === 'templates' && <TemplatesPage />}
          {view.page === 'settings' && (
            <SettingsPage
              theme={view.theme}
              desktop={isDesktop}
              onTheme={(choice) => dispatch({ type: 'view', change: { theme: choice } })}
              updates={<UpdatesSection updates={updates} />}
            />
          )}
        </div>
      </main>

      {view.switcher && (
        <QuickSwitch
          workspaces={state.workspaces}
          query={switcherQuery}
          onQuery={setSwitcherQuery}
          onDismiss={() => {
            setSwitcherQuery('');
            dispatch({ type: 'view', change: { switcher: false } });
          }}
          onChoose={(workspace) => dispatch({ type: 'openDetails', id: workspace.id, fromCard: false })}
        />
      )}

      {details && (
        <DetailsDialog
          key={details.id}
          workspace={details}
          desktop={isDesktop}
          launchingId={state.launchingId}
          launchResults={state.launchResults?.workspaceId === details.id ? state.launchResults.results : null}
          onClose={() => dispatch({ type: 'closeDetails' })}
          onEdit={() => {
            dispatch({ type: 'closeDetails' });
            dispatch({ type: 'openEditor', workspace: details });
          }}
          onLaunch={async () => {
            if (isDesktop) return launch(details);
            dispatch({ type: 'closeDetails' });
            dispatch({ type: 'openHandoff', workspace: details });
            return null;
          }}
          onDuplicate={async () => {
            const copy = repository.duplicate(details);
            const failure = await save(copy, 'Workspace duplicated');
            if (failure === null) dispatch({ type: 'openDetails', id: copy.id, fromCard: false });
            return failure;
          }}
          onDelete={async () => {
            try {
              await repository.remove(details.id);
              dispatch({ type: 'removed', id: details.id });
              return null;
            } catch (error) {
              return failureMessage(error);
            }
          }}
        />
      )}

      {state.editing && (
        <WorkspaceEditor workspace={state.editing} onClose={() => dispatch({ type: 'closeEditor' })} onSave={(w) => save(w)} />
      )}

      {state.handoff && <HandoffDialog workspace={state.handoff} onClose={() => dispatch({ type: 'closeHandoff' })} />}

      <LaunchErrorBanner message={state.launchError} onDismiss={() => dispatch({ type: 'dismissLaunchError' })} />
      <StatusToast text={state.toast} onExpire={expireToast} />
    </div>
  );
}
