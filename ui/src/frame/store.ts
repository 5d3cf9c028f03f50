// The application root's state and its pure updaters. The view state starts from its defaults
// on every start; nothing here is persisted.

import type { LaunchResult, Workspace } from '../model/workspace';

export type Page = 'workspaces' | 'templates' | 'settings';
export type CardView = 'grid' | 'list';
export type ThemeChoice = 'system' | 'dark' | 'light';

export interface ViewState {
  page: Page;
  query: string;
  view: CardView;
  theme: ThemeChoice;
  switcher: boolean;
}

export interface KeptLaunchResults {
  workspaceId: string;
  results: LaunchResult[];
}

export interface RootState {
  view: ViewState;
  workspaces: Workspace[];
  loading: boolean;
  loadError: string | null;
  detailsId: string | null;
  /** A workspace received through a share link, open for review in the details dialog. */
  review: Workspace | null;
  /** What the review says about the received workspace (choices removed on receiving). */
  reviewNotes: string[];
  /** A received workspace waiting until the open dialogs and launches are done. */
  waiting: Workspace | null;
  waitingNotes: string[];
  editing: Workspace | null;
  detectOpen: boolean;
  handoff: Workspace | null;
  launchingId: string | null;
  launchResults: KeptLaunchResults | null;
  toast: string | null;
  launchError: string | null;
}

export const initialState: RootState = {
  view: { page: 'workspaces', query: '', view: 'grid', theme: 'system', switcher: false },
  workspaces: [],
  loading: true,
  loadError: null,
  detailsId: null,
  review: null,
  reviewNotes: [],
  waiting: null,
  waitingNotes: [],
  editing: null,
  detectOpen: false,
  handoff: null,
  launchingId: null,
  launchResults: null,
  toast: null,
  launchError: null,
};

export type Action =
  | { type: 'view'; change: Partial<ViewState> }
  | { type: 'loadStarted' }
  | { type: 'loadSucceeded'; workspaces: Workspace[] }
  | { type: 'loadFailed'; message: string }
  | { type: 'reloadSucceeded'; workspaces: Workspace[] }
  | { type: 'reloadFailed'; message: string }
  | { type: 'saved'; workspace: Workspace; toast: string }
  | { type: 'removed'; id: string }
  | { type: 'openDetails'; id: string; fromCard: boolean }
  | { type: 'closeDetails' }
  | { type: 'launchFromCard'; id: string }
  | { type: 'received'; workspace: Workspace; notes: string[] }
  | { type: 'linkFailed'; message: string }
  | { type: 'captureFailed'; message: string }
  | { type: 'reviewSaved'; id: string }
  | { type: 'editReview' }
  | { type: 'closeReview' }
  | { type: 'openEditor'; workspace: Workspace }
  | { type: 'closeEditor' }
  | { type: 'detect'; open: boolean }
  | { type: 'openHandoff'; workspace: Workspace }
  | { type: 'closeHandoff' }
  | { type: 'launchStarted'; id: string }
  | { type: 'launchSucceeded'; id: string; results: LaunchResult[] }
  | { type: 'launchFailed'; message: string }
  | { type: 'launchEnded' }
  | { type: 'dismissLaunchError' }
  | { type: 'toast'; text: string }
  | { type: 'toastExpired'; text: string };

function withSaved(list: Workspace[], workspace: Workspace): Workspace[] {
  const index = list.findIndex((w) => w.id === workspace.id);
  if (index < 0) return [...list, workspace];
  const next = list.slice();
  next[index] = workspace;
  return next;
}

/** Whether a received workspace must wait: a dialog is open or a launch runs. */
function reviewMustWait(state: RootState): boolean {
  return (
    state.editing !== null ||
    state.detectOpen ||
    state.detailsId !== null ||
    state.review !== null ||
    state.handoff !== null ||
    state.launchingId !== null
  );
}

/** Opens the waiting received workspace for review as soon as nothing stands in its way. */
function reviewWhenFree(state: RootState): RootState {
  if (state.waiting === null || reviewMustWait(state)) return state;
  return {
    ...state,
    review: state.waiting,
    reviewNotes: state.waitingNotes,
    waiting: null,
    waitingNotes: [],
    view: { ...state.view, switcher: false },
    launchResults: null,
    launchError: null,
  };
}

export function reduce(state: RootState, action: Action): RootState {
  return reviewWhenFree(step(state, action));
}

function step(state: RootState, action: Action): RootState {
  switch (action.type) {
    case 'view':
      return { ...state, view: { ...state.view, ...action.change } };
    case 'loadStarted':
      return { ...state, loading: true, loadError: null };
    case 'loadSucceeded':
      return { ...state, loading: false, workspaces: action.workspaces };
    case 'loadFailed':
      return { ...state, loading: false, loadError: action.message };
    case 'reloadSucceeded':
      return { ...state, workspaces: action.workspaces };
    case 'reloadFailed':
      // A reload in the background keeps the loading state as it is.
      return { ...state, loadError: action.message };
    case 'saved':
      return step({ ...state, workspaces: withSaved(state.workspaces, action.workspace) }, { type: 'toast', text: action.toast });
    case 'removed':
      return step(
        { ...state, workspaces: state.workspaces.filter((w) => w.id !== action.id), detailsId: null },
        { type: 'toast', text: 'Workspace deleted' },
      );
    case 'openDetails':
      return {
        ...state,
        detailsId: action.id,
        view: { ...state.view, switcher: false },
        launchResults: action.fromCard ? null : state.launchResults,
      };
    case 'closeDetails':
      return { ...state, detailsId: null };
    case 'launchFromCard':
      return { ...step(state, { type: 'openDetails', id: action.id, fromCard: true }), review: null };
    case 'received':
      // A newer link replaces one still waiting.
      return { ...state, waiting: action.workspace, waitingNotes: action.notes };
    case 'linkFailed':
      return { ...state, launchError: action.message };
    case 'captureFailed':
      return { ...state, launchError: `Workspace saved without its window layout. ${action.message}` };
    case 'reviewSaved':
      return { ...state, review: null, detailsId: action.id };
    case 'editReview':
      return { ...state, review: null, editing: state.review };
    case 'closeReview':
      return { ...state, review: null };
    case 'openEditor':
      return { ...state, editing: action.workspace };
    case 'closeEditor':
      return { ...state, editing: null };
    case 'detect':
      return { ...state, detectOpen: action.open };
    case 'openHandoff':
      return { ...state, handoff: action.workspace };
    case 'closeHandoff':
      return { ...state, handoff: null };
    case 'launchStarted':
      return { ...state, launchingId: action.id, launchError: null, launchResults: null };
    case 'launchSucceeded':
      return { ...state, launchResults: { workspaceId: action.id, results: action.results } };
    case 'launchFailed':
      return { ...state, launchError: action.message };
    case 'launchEnded':
      return { ...state, launchingId: null };
    case 'dismissLaunchError':
      return { ...state, launchError: null };
    case 'toast':
      // The same text again keeps the running timer: the toast ends 4500 ms after it first showed.
      return state.toast === action.text ? state : { ...state, toast: action.text };
    case 'toastExpired':
      return state.toast === action.text ? { ...state, toast: null } : state;
  }
}

/** The global shortcuts are off while one of these dialogs is open; Quick Switch does not count. */
export function shortcutsBlocked(state: RootState): boolean {
  return state.editing !== null || state.detectOpen || state.detailsId !== null || state.review !== null || state.handoff !== null;
}
