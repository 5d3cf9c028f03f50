export function TemplatesPage() {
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
