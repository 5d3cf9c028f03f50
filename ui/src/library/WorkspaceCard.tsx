import { MoreHorizontal, Play } from 'lucide-react';
import { ApplicationsSymbol, FoldersSymbol, WebsitesSymbol } from '../artwork/CountSymbols';
import { ApplicationIcon, FolderPicture, WebsitePicture } from '../artwork/pictures';
import { countText, noun } from '../lib/counts';
import { savedLabel } from '../lib/dates';
import { folderName } from '../model/resource-names';
import type { Workspace } from '../model/workspace';
import { WorkspaceGlyph } from '../frame/WorkspaceGlyph';
import type { CardView } from '../frame/store';
import { resourcePreview } from './preview';

const PREVIEW_SIZE = 52;

interface WorkspaceCardProps {
  workspace: Workspace;
  position: number;
  view: CardView;
  launching: boolean;
  onOpenDetails: () => void;
  onLaunch: () => void;
}

export function WorkspaceCard({ workspace, position, view, launching, onOpenDetails, onLaunch }: WorkspaceCardProps) {
  const { name, description } = workspace;
  const nameTitle = position < 9 ? `${name} · Command or Control + ${position + 1}` : name;
  const preview = resourcePreview(workspace);
  const empty = preview.hidden === 0 && preview.applications.length === 0 && !preview.website && !preview.folder;
  const saved = savedLabel(workspace.updatedAt);

  return (
    <article className={`workspace-card card-${view}${launching ? ' is-launching' : ''}`} aria-labelledby={`card-name-${workspace.id}`}>
      <div className="card-identity">
        <WorkspaceGlyph icon={workspace.icon} size={view === 'list' ? 44 : 56} className="card-glyph" />
        <div className="card-title">
          <button type="button" id={`card-name-${workspace.id}`} className="card-name" title={nameTitle} onClick={onOpenDetails}>
            {name}
          </button>
          {description && (
            <p className="card-description" title={description}>
              {description}
            </p>
          )}
        </div>
      </div>

      <button
        type="button"
        className="icon-button card-more"
        title="Workspace details and actions"
        aria-label={`Details for ${name}`}
        onClick={onOpenDetails}
      >
        <MoreHorizontal size={18} aria-hidden="true" />
      </button>

      {empty ? (
        <p className="card-preview card-hint">Add apps, websites or folders to get started.</p>
      ) : (
        <ul className="card-preview" aria-label="Resource preview">
          {preview.applications.map((app) => (
            <li key={app.id}>
              <ApplicationIcon application={app} size={PREVIEW_SIZE} />
            </li>
          ))}
          {preview.website && (
            <li>
              <WebsitePicture website={preview.website} size={PREVIEW_SIZE} />
            </li>
          )}
          {preview.folder && (
            <li>
              <FolderPicture
                folder={preview.folder}
                name={`${folderName(preview.folder.path)} · ${preview.folder.path}`}
                size={PREVIEW_SIZE}
              />
            </li>
          )}
          {preview.hidden > 0 && (
            <li>
              <button
                type="button"
                className="preview-more"
                title="View all resources"
                aria-label={`View ${preview.hidden} more ${noun(preview.hidden, 'resource')} in ${name}`}
                onClick={onOpenDetails}
              >
                +{preview.hidden}
              </button>
            </li>
          )}
        </ul>
      )}

      <ul className="card-counts" aria-label="Resource counts">
        <li>
          <ApplicationsSymbol />
          {countText(workspace.applications.length, 'app')}
        </li>
        <li>
          <WebsitesSymbol />
          {countText(workspace.websites.length, 'website')}
        </li>
        <li>
          <FoldersSymbol />
          {countText(workspace.folders.length, 'folder')}
        </li>
      </ul>

      <div className="card-footer">
        <span className="card-saved" title={saved.title}>
          <span className="saved-dot" aria-hidden="true" />
          {saved.text}
        </span>
        <button
          type="button"
          className="launch-button"
          aria-label={`Launch ${name}`}
          aria-busy={launching || undefined}
          disabled={launching}
          onClick={onLaunch}
        >
          <Play size={13} aria-hidden="true" fill="currentColor" />
          {launching ? 'Launching…' : 'Launch'}
        </button>
      </div>
    </article>
  );
}
