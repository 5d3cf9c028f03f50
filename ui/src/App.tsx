// The application root: holds the root state, wires the feature hooks (library flows, shortcuts,
// received links, theme) to the frame, and composes the pages and dialogs.

import { useCallback, useReducer, useState } from 'react';
import {
  DetailsDialog,
  DetectWorkspaceDialog,
  HandoffDialog,
  QuickSwitch,
  SettingsPage,
  TemplatesPage,
  UpdatesSection,
  WorkspaceEditor,
  usePreloadAfterFirstList,
} from './deferred-parts';
import { LaunchErrorBanner, Toasts } from './frame/Toasts';
import { Sidebar } from './frame/Sidebar';
import { initialState, reduce } from './frame/store';
import { useShortcuts } from './frame/useShortcuts';
import { useTheme } from './frame/useTheme';
import { useRememberFirstScreen, useTakeOverFirstScreen } from './first-screen/useFirstScreen';
import { useLibrary, useLibraryChanges } from './library/useLibrary';
import { WorkspacesPage } from './library/WorkspacesPage';
import { newWorkspace } from './repository/new-workspace';
import type { Workspace } from './model/workspace';
// Every page's style is in the start-up stylesheet, in the order it always had, so a page loaded
// later never shows unstyled.
import { useReceivedLinks } from './share/useReceivedLinks';
import { isDesktop } from './shell/bridge';
import { UpdateNotice } from './updates/UpdateNotice';
import { useUpdates } from './updates/use-updates';

export function App() {
  const [state, dispatch] = useReducer(reduce, initialState);
  const [switcherQuery, setSwitcherQuery] = useState('');

  // Start-up order matters: the update schedule first, then links, then the list, then the
  // appearance and storage watches.
  const updates = useUpdates();
  useReceivedLinks(dispatch);
  const library = useLibrary(dispatch);
  useTheme(state.view.theme);
  useLibraryChanges(dispatch);
  useShortcuts(state, dispatch);
  usePreloadAfterFirstList(state.loading);
  useTakeOverFirstScreen(state.loading);
  useRememberFirstScreen(state);

  const launchFromCard = (workspace: Workspace) => {
    if (!isDesktop) {
      dispatch({ type: 'openHandoff', workspace });
      return;
    }
    dispatch({ type: 'launchFromCard', id: workspace.id });
    void library.launch(workspace);
  };

  const openEditor = (workspace: Workspace) => dispatch({ type: 'openEditor', workspace });
  const expireToast = useCallback((text: string) => dispatch({ type: 'toastExpired', text }), []);

  const review = state.review;
  const details = review ?? state.workspaces.find((w) => w.id === state.detailsId) ?? null;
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
              onNew={() => openEditor(newWorkspace())}
              onDetect={() => dispatch({ type: 'detect', open: true })}
              onRetry={() => void library.load()}
              onOpenDetails={(workspace) => dispatch({ type: 'openDetails', id: workspace.id, fromCard: true })}
              onLaunch={launchFromCard}
            />
          )}
          {view.page === 'templates' && <TemplatesPage onUse={openEditor} />}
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
          received={review !== null}
          receivedNotes={state.reviewNotes}
          desktop={isDesktop}
          launchingId={state.launchingId}
          launchResults={state.launchResults?.workspaceId === details.id ? state.launchResults.results : null}
          onClose={() => dispatch({ type: review ? 'closeReview' : 'closeDetails' })}
          onEdit={() => {
            if (review) {
              dispatch({ type: 'editReview' });
              return;
            }
            dispatch({ type: 'closeDetails' });
            openEditor(details);
          }}
          onLaunch={async () => {
            if (isDesktop) return library.launch(details);
            dispatch({ type: 'closeDetails' });
            dispatch({ type: 'openHandoff', workspace: details });
            return null;
          }}
          onSaveReceived={async () => {
            const failure = await library.save(details);
            if (failure === null) dispatch({ type: 'reviewSaved', id: details.id });
            return failure;
          }}
          onDuplicate={() => library.duplicate(details)}
          onDelete={() => library.remove(details.id)}
          onCaptureLayout={() => library.captureLayout(details)}
          onSaveWorkspace={(workspace, toast) => library.save(workspace, toast)}
        />
      )}

      {state.editing && (
        <WorkspaceEditor
          workspace={state.editing}
          desktop={isDesktop}
          onClose={() => dispatch({ type: 'closeEditor' })}
          onSave={(workspace) => library.save(workspace)}
        />
      )}

      {state.detectOpen && (
        <DetectWorkspaceDialog
          desktop={isDesktop}
          onClose={() => dispatch({ type: 'detect', open: false })}
          onSave={(workspace, captureLayout) => library.saveCapturing(workspace, captureLayout)}
        />
      )}

      {state.handoff && <HandoffDialog workspace={state.handoff} onClose={() => dispatch({ type: 'closeHandoff' })} />}

      <LaunchErrorBanner message={state.launchError} onDismiss={() => dispatch({ type: 'dismissLaunchError' })} />
      <Toasts text={state.toast} waiting={state.waiting !== null} onExpire={expireToast} />
    </div>
  );
}
