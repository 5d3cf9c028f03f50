// The template gallery: each card opens the editor on a new workspace made from its template.

import { WorkspaceGlyph } from '../frame/WorkspaceGlyph';
import type { Workspace } from '../model/workspace';
import { TEMPLATES, workspaceFromTemplate } from './templates';

export function TemplatesPage({ onUse }: { onUse: (workspace: Workspace) => void }) {
  return (
    <section className="page" aria-labelledby="templates-heading">
      <header className="page-header">
        <div className="page-heading">
          <h1 id="templates-heading">Templates</h1>
          <p>A starting point for your next workspace.</p>
        </div>
      </header>
      <p className="templates-note">
        Choose a layout, then add your installed apps, websites, and folders. Nothing is saved until you’re ready.
      </p>
      <ul className="template-grid">
        {TEMPLATES.map((template) => (
          <li key={template.name} className="template-card">
            <WorkspaceGlyph icon={template.icon} size={52} />
            <h2 className="template-name">{template.name}</h2>
            <p className="template-description">{template.description}</p>
            <button type="button" className="secondary-button template-use" onClick={() => onUse(workspaceFromTemplate(template))}>
              Use Template <span aria-hidden="true">↗</span>
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
