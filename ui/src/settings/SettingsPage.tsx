export function SettingsPage() {
  return (
    <section className="page" aria-labelledby="settings-heading">
      <header className="page-header">
        <div className="page-heading">
          <h1 id="settings-heading">Settings</h1>
        </div>
      </header>
    </section>
  );
}
