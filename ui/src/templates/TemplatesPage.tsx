import type { Workspace } from '../repository/workspace';

export function TemplatesPage(_props: { onUse: (workspace: Workspace) => void }) {
  return (
    <section className="page" aria-labelledby="templates-heading">
      <header className="page-header">
        <div className="page-heading">
          <h1 id="templates-heading">Templates</h1>
        </div>
      </header>
    </section>
  );
}
