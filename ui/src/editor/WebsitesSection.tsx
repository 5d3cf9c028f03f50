import { useId, useLayoutEffect, useRef, useState } from 'react';
import { Globe, X } from 'lucide-react';
import { WebsitePicture } from '../artwork/pictures';
import { newId } from '../lib/ids';
import { EXAMPLE_WEBSITE } from '../lib/settings';
import { Menu } from '../frame/Menu';
import type { Website } from '../model/workspace';
import { MAX_RESOURCES_PER_KIND } from '../model/workspace-check';
import { withOpenWith } from '../model/launch-options';
import { OpenWithButton } from '../pickers/OpenWithButton';

/** A typed address's artwork is asked for once typing pauses, not for every partial host name. */
const TYPING_PAUSE_MS = 400;

interface WebsitesSectionProps {
  websites: Website[];
  onChange: (websites: Website[]) => void;
  /** Opens the Import Open Tabs dialog. */
  onImportTabs: () => void;
}

/** A typed address is both URL and label; the site no longer counts as imported from a browser. */
function typed(site: Website, text: string): Website {
  const { browserId: _imported, ...rest } = site;
  return { ...rest, url: text, label: text };
}

export function WebsitesSection({ websites, onChange, onImportTabs }: WebsitesSectionProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  const menuId = useId();
  const list = useRef<HTMLUListElement>(null);
  const menuButton = useRef<HTMLButtonElement>(null);
  const focusNew = useRef<string | null>(null);

  // A website added with "Enter a URL" gets the focus, ready for typing.
  useLayoutEffect(() => {
    if (focusNew.current === null) return;
    list.current?.querySelector<HTMLInputElement>(`[data-site="${focusNew.current}"]`)?.focus();
    focusNew.current = null;
  }, [websites]);

  const closeMenu = (refocus: boolean) => {
    setMenuOpen(false);
    if (refocus) menuButton.current?.focus();
  };

  const full = websites.length >= MAX_RESOURCES_PER_KIND;
  return (
    <section className="editor-section" aria-label="Websites">
      <div className="editor-section-head">
        <h3>
          Websites <span className="section-count">{websites.length}</span>
        </h3>
        <div className="menu-anchor">
          <button
            ref={menuButton}
            type="button"
            className="secondary-button small-button"
            aria-haspopup="menu"
            aria-expanded={menuOpen}
            aria-controls={menuOpen ? menuId : undefined}
            disabled={full}
            onClick={() => setMenuOpen((open) => !open)}
          >
            <Globe size={14} aria-hidden="true" />
            Add Websites
          </button>
          {menuOpen && !full && (
            <Menu id={menuId} className="menu editor-menu" button={menuButton} onClose={closeMenu}>
              <button
                type="button"
                role="menuitem"
                onClick={() => {
                  // The tab dialog returns the focus to the menu's button, which outlives the menu.
                  closeMenu(true);
                  onImportTabs();
                }}
              >
                Import Open Tabs
              </button>
              <button
                type="button"
                role="menuitem"
                onClick={() => {
                  setMenuOpen(false);
                  const site = { id: newId(), url: '', label: '' };
                  focusNew.current = site.id;
                  onChange([...websites, site]);
                }}
              >
                Enter a URL
              </button>
            </Menu>
          )}
        </div>
      </div>
      {websites.length > 0 && (
        <ul className="editor-rows" ref={list}>
          {websites.map((site, index) => (
            <li key={site.id} className="editor-row website-row">
              <WebsitePicture website={site} size={32} settleMs={TYPING_PAUSE_MS} />
              <input
                type="url"
                required
                id={`${menuId}-${site.id}`}
                data-site={site.id}
                aria-label={`Website ${index + 1}`}
                placeholder={EXAMPLE_WEBSITE}
                value={site.url}
                onChange={(event) => onChange(websites.map((s) => (s === site ? typed(s, event.currentTarget.value) : s)))}
              />
              <OpenWithButton
                kind="website"
                openWith={site.openWith}
                describedBy={`${menuId}-${site.id}`}
                onChange={(openWith) => onChange(websites.map((s) => (s.id === site.id ? withOpenWith(s, openWith) : s)))}
              />
              <button
                type="button"
                className="icon-button"
                aria-label={`Remove website ${index + 1}`}
                onClick={() => onChange(websites.filter((s) => s !== site))}
              >
                <X size={15} aria-hidden="true" />
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
