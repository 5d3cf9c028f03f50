import { useRef } from 'react';
import { LayoutGrid, List, Plus, ScanSearch, Search } from 'lucide-react';
import type { Workspace } from '../model/workspace';
import type { CardView } from '../frame/store';
import { countText } from '../lib/counts';
import { searchWorkspaces } from '../model/search';
import { WorkspaceCard } from './WorkspaceCard';

interface WorkspacesPageProps {
  workspaces: Workspace[];
  loading: boolean;
  loadError: string | null;
  query: string;
  view: CardView;
  desktop: boolean;
  launchingId: string | null;
  onQuery: (query: string) => void;
  onView: (view: CardView) => void;
  onNew: () => void;
  onDetect: () => void;
  onRetry: () => void;
  onOpenDetails: (workspace: Workspace) => void;
  onLaunch: (workspace: Workspace) => void;
}

const VIEWS: { id: CardView; Icon: typeof LayoutGrid }[] = [
  { id: 'grid', Icon: LayoutGrid },
  { id: 'list', Icon: List },
];

export function WorkspacesPage(props: WorkspacesPageProps) {
  const { workspaces, loading, loadError, query, view } = props;
  const unavailable = loading || loadError !== null;
  const shown = searchWorkspaces(workspaces, query);
  const search = useRef<HTMLInputElement>(null);

  let body;
  if (loading) {
    body = <p className="page-message">Loading workspaces…</p>;
  } else if (loadError !== null) {
    body = (
      <div className="empty-state" role="alert">
        <p className="empty-title">{loadError}</p>
        <p className="empty-line">Your existing data has not been reset.</p>
        <button type="button" className="secondary-button" onClick={props.onRetry}>
          Try again
        </button>
      </div>
    );
  } else if (workspaces.length === 0) {
    body = (
      <div className="empty-state">
        <h2 className="empty-title">Make room for your first flow</h2>
        <p className="empty-line">Add applications, websites and folders to a workspace.</p>
        <button type="button" className="primary-button" onClick={props.onNew}>
          <Plus size={15} aria-hidden="true" />
          Create Workspace
        </button>
      </div>
    );
  } else if (shown.length === 0) {
    body = (
      <div className="empty-state">
        <h2 className="empty-title">No workspaces found</h2>
        <p className="empty-line">Try a workspace name, application, or folder.</p>
        <button
          type="button"
          className="secondary-button"
          onClick={() => {
            // The button goes away with the search; the search field takes the focus.
            search.current?.focus();
            props.onQuery('');
          }}
        >
          Clear search
        </button>
      </div>
    );
  } else {
    body = (
      <div className={`workspace-${view}`}>
        {shown.map((workspace) => (
          <WorkspaceCard
            key={workspace.id}
            workspace={workspace}
            position={workspaces.indexOf(workspace)}
            view={view}
            launching={props.launchingId === workspace.id}
            onOpenDetails={() => props.onOpenDetails(workspace)}
            onLaunch={() => props.onLaunch(workspace)}
          />
        ))}
      </div>
    );
  }

  return (
    <section className="page workspaces-page" aria-labelledby="workspaces-heading">
      <header className="page-header">
        <div className="page-heading">
          <h1 id="workspaces-heading">Workspaces</h1>
          <p>Everything you need, right where you left it.</p>
        </div>
        <div className="page-tools">
          <label className="search-field library-search">
            <Search size={15} aria-hidden="true" />
            <input
              ref={search}
              data-focus-fallback
              type="search"
              aria-label="Search workspaces"
              placeholder="Search workspaces…"
              value={query}
              onChange={(event) => props.onQuery(event.currentTarget.value)}
            />
          </label>
          <div className="segmented" role="group" aria-label="Workspace view">
            {VIEWS.map(({ id, Icon }) => (
              <button
                key={id}
                type="button"
                aria-label={`${id} view`}
                title={id === 'grid' ? 'Grid' : 'List'}
                aria-pressed={view === id}
                onClick={() => props.onView(id)}
              >
                <Icon size={15} aria-hidden="true" />
              </button>
            ))}
          </div>
          <button type="button" className="primary-button" disabled={unavailable} onClick={props.onNew}>
            <Plus size={15} aria-hidden="true" />
            New Workspace
          </button>
        </div>
      </header>

      <div className="library-toolbar">
        <div className="toolbar-label">
          <span className="toolbar-title">All Workspaces</span>
          <span className="count-badge">{workspaces.length}</span>
          <span className="toolbar-caption">{props.desktop ? 'Saved Locally' : 'Browser Library'}</span>
        </div>
        <button type="button" className="detect-button" disabled={unavailable} onClick={props.onDetect}>
          <ScanSearch size={18} aria-hidden="true" />
          <span>
            <span className="detect-title">Detect Current Workspace</span>
            <span className="detect-line">Capture open apps and browser tabs</span>
          </span>
        </button>
      </div>

      <div className="library-body">{body}</div>

      <footer className="status-bar">{countText(loading || loadError ? 0 : shown.length, 'workspace')}</footer>
    </section>
  );
}
