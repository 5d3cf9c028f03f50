// Quick Switch: find any workspace of the library and open its details.

import { useId } from 'react';
import { ArrowUpRight, Search, X } from 'lucide-react';
import type { Workspace } from '../model/workspace';
import { Modal } from '../frame/Modal';
import { WorkspaceGlyph } from '../frame/WorkspaceGlyph';
import { searchWorkspaces } from '../model/search';

interface QuickSwitchProps {
  workspaces: Workspace[];
  query: string;
  onQuery: (query: string) => void;
  /** Escape, the overlay or the close button: closes and clears the search. */
  onDismiss: () => void;
  onChoose: (workspace: Workspace) => void;
}

export function QuickSwitch({ workspaces, query, onQuery, onDismiss, onChoose }: QuickSwitchProps) {
  const matches = searchWorkspaces(workspaces, query);
  const titleId = useId();
  return (
    <Modal labelledBy={titleId} onRequestClose={onDismiss} className="switcher-dialog">
      <header className="dialog-header">
        <h2 id={titleId}>Quick Switch</h2>
        <button type="button" className="icon-button" aria-label="Close quick switcher" onClick={onDismiss}>
          <X size={16} aria-hidden="true" />
        </button>
      </header>
      <p className="switcher-line">Find a workspace to view, edit, or launch in the desktop app.</p>
      <label className="search-field switcher-search">
        <Search size={16} aria-hidden="true" />
        <input
          data-autofocus
          type="text"
          aria-label="Find a workspace"
          placeholder="Find your flow…"
          value={query}
          onChange={(event) => onQuery(event.currentTarget.value)}
        />
        <kbd>ESC</kbd>
      </label>
      <div className="switcher-list">
        {matches.length === 0 ? (
          <p className="switcher-empty">No matching workspaces.</p>
        ) : (
          matches.map((workspace) => (
            <button key={workspace.id} type="button" className="switcher-entry" onClick={() => onChoose(workspace)}>
              <WorkspaceGlyph icon={workspace.icon} size={34} />
              <span className="switcher-entry-text">
                <strong>{workspace.name}</strong>
                <small>{workspace.description}</small>
              </span>
              <ArrowUpRight size={16} className="switcher-arrow" aria-hidden="true" />
            </button>
          ))
        )}
      </div>
      <footer className="switcher-footer">Tab to navigate · Enter to open</footer>
    </Modal>
  );
}
