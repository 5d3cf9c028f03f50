import { switcherKeyHint } from './shortcuts';
import type { Page } from './store';

const KEY_HINT = switcherKeyHint(navigator.platform);

interface SidebarProps {
  page: Page;
  workspaceCount: number;
  onPage: (page: Page) => void;
  onQuickSwitch: () => void;
}

interface Entry {
  label: string;
  image: string;
  page?: Page;
}

const ENTRIES: Entry[] = [
  { label: 'Workspaces', image: '/icons/sidebar/workspaces-jade-bold.png', page: 'workspaces' },
  { label: 'Templates', image: '/icons/sidebar/templates-violet.png', page: 'templates' },
  { label: 'Quick Switch', image: '/icons/sidebar/quick-switch.png' },
  { label: 'Settings', image: '/icons/sidebar/settings.png', page: 'settings' },
];

export function Sidebar({ page, workspaceCount, onPage, onQuickSwitch }: SidebarProps) {
  return (
    <aside className="sidebar">
      <div className="brand">
        <img className="brand-logo" src="/brand/quillmar.png" alt="Quillmar logo" width={34} height={34} />
        <div className="brand-text">
          <span className="brand-name">Quillmar</span>
          <span className="brand-line">Your workflow. One click.</span>
        </div>
      </div>
      <nav aria-label="Main navigation" className="sidebar-nav">
        {ENTRIES.map((entry) => {
          const current = entry.page !== undefined && entry.page === page;
          const isSwitch = entry.page === undefined;
          return (
            <button
              key={entry.label}
              type="button"
              className={`nav-entry${current ? ' is-current' : ''}`}
              aria-current={current ? 'page' : undefined}
              aria-label={isSwitch ? 'Quick switcher' : entry.label}
              title={entry.label}
              onClick={() => (entry.page ? onPage(entry.page) : onQuickSwitch())}
            >
              <img src={entry.image} alt="" width={36} height={36} />
              <span className="nav-label">{entry.label}</span>
              {entry.page === 'workspaces' && <span className="count-badge nav-extra">{workspaceCount}</span>}
              {isSwitch && (
                <kbd className="nav-extra key-hint" aria-hidden="true">
                  {KEY_HINT}
                </kbd>
              )}
            </button>
          );
        })}
      </nav>
      <hr className="sidebar-rule" />
    </aside>
  );
}
