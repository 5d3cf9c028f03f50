import type { ReactNode } from 'react';
import { Monitor, Moon, Sun } from 'lucide-react';
import type { ThemeChoice } from '../frame/store';

interface SettingsPageProps {
  theme: ThemeChoice;
  desktop: boolean;
  onTheme: (theme: ThemeChoice) => void;
  /** The Updates section, composed by the application root. */
  updates: ReactNode;
}

const THEMES: { id: ThemeChoice; label: string; Icon: typeof Moon }[] = [
  { id: 'dark', label: 'Dark', Icon: Moon },
  { id: 'light', label: 'Light', Icon: Sun },
  { id: 'system', label: 'System', Icon: Monitor },
];

export function SettingsPage({ theme, desktop, onTheme, updates }: SettingsPageProps) {
  return (
    <section className="page" aria-labelledby="settings-heading">
      <header className="page-header">
        <div className="page-heading">
          <p className="page-eyebrow">MAKE YOURSELF AT HOME</p>
          <h1 id="settings-heading">Settings</h1>
          <p>Small details. Your way.</p>
        </div>
      </header>

      <div className="settings-panel">
        <section className="settings-section" aria-labelledby="settings-appearance">
          <h2 id="settings-appearance">Appearance</h2>
          <p>Follows your Mac’s light or dark appearance by default. You can override it for this session.</p>
          <div className="segmented" role="group" aria-label="Appearance">
            {THEMES.map(({ id, label, Icon }) => (
              <button key={id} type="button" aria-pressed={theme === id} onClick={() => onTheme(id)}>
                <Icon size={14} aria-hidden="true" />
                {label}
              </button>
            ))}
          </div>
        </section>
        {updates}
        <section className="settings-section" aria-labelledby="settings-quick-switch">
          <h2 id="settings-quick-switch">Quick switch</h2>
          <p>
            Press <kbd>⌘K</kbd> or <kbd>Ctrl+K</kbd> while Quillmar is focused. Use <kbd>Tab</kbd> to navigate and <kbd>Enter</kbd> to open
            a workspace.
          </p>
        </section>
        <section className="settings-section" aria-labelledby="settings-storage">
          <h2 id="settings-storage">Local storage</h2>
          <p>
            {desktop ? 'Saved on this Mac' : 'Browser storage on this device'}. Workspace changes are saved immediately. Browser and desktop
            storage are separate.
          </p>
        </section>
        <section className="settings-section" aria-labelledby="settings-desktop">
          <h2 id="settings-desktop">Desktop integration</h2>
          <p>
            Workspace launching is available only in the macOS desktop build. Global shortcuts, menu bar integration and window restoration
            are not implemented yet.
          </p>
        </section>
      </div>
    </section>
  );
}
