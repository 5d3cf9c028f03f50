// The three resource sections of the details dialog. Each entry expands to show its details.

import { useId, useState } from 'react';
import type { ReactNode } from 'react';
import { TriangleAlert } from 'lucide-react';
import { launchSource } from '../model/application-location';
import { browserName } from '../lib/browsers';
import { folderName, websiteHost, websiteName } from '../model/resource-names';
import type { Application, Workspace } from '../model/workspace';
import { ApplicationIcon, FolderPicture, WebsitePicture } from '../artwork/pictures';
import { OPENS_WITH, argumentFacts, openWithFacts } from './launch-option-facts';

function Section({ title, count, children }: { title: string; count: number; children: ReactNode }) {
  const id = useId();
  return (
    <section className="details-section" aria-labelledby={id}>
      <h3 id={id}>
        {title} <span className="section-count">{count}</span>
      </h3>
      {children}
    </section>
  );
}

/** Facts whose values are names, set in the interface font; the others are addresses, paths and ids. */
const PLAIN_FACTS = new Set(['Imported from', OPENS_WITH]);

function Facts({ rows, empty }: { rows: [string, string][]; empty?: string }) {
  if (rows.length === 0) return <p className="entry-facts-empty">{empty}</p>;
  return (
    <dl className="entry-facts">
      {rows.map(([term, value]) => (
        <div key={term}>
          <dt>{term}</dt>
          <dd className={PLAIN_FACTS.has(term) ? 'plain-fact' : undefined}>{value}</dd>
        </div>
      ))}
    </dl>
  );
}

interface EntryButtonProps {
  kind: 'app' | 'list';
  expanded: boolean;
  onToggle: () => void;
  picture: ReactNode;
  children: ReactNode;
}

/** An expandable entry: its picture and its text. The button is named by the text alone; the picture carries its own name. */
function EntryButton({ kind, expanded, onToggle, picture, children }: EntryButtonProps) {
  const textId = useId();
  return (
    <button type="button" className={`${kind}-entry`} aria-expanded={expanded} aria-labelledby={textId} onClick={onToggle}>
      {picture}
      <span className={kind === 'app' ? 'app-entry-name' : 'list-entry-text'} id={textId}>
        {children}
      </span>
    </button>
  );
}

/**
 * What each application of a received workspace will start, shown before anything can be launched:
 * the sender chose the names, so the reader sees the paths and arguments, and a warning where one
 * lies outside the application folders.
 */
function LaunchSources({ applications }: { applications: Application[] }) {
  const headingId = useId();
  return (
    <div className="launch-sources">
      <p id={headingId}>These applications start from:</p>
      <ul aria-labelledby={headingId}>
        {applications.map((app) => {
          const source = launchSource(app);
          return (
            <li key={app.id}>
              <span className="launch-source-name">{app.name}</span>
              {source.kind === 'path' ? (
                <code className="launch-source-path">{source.path}</code>
              ) : (
                <span className="launch-source-path">
                  {source.kind === 'bundle-id' ? `The installed application ${source.bundleId}` : 'The installed application of this name'}
                </span>
              )}
              {argumentFacts(app).map(([term, line]) => (
                <span key={term} className="launch-source-arguments">
                  {term}: <code>{line}</code>
                </span>
              ))}
              {source.kind === 'path' && source.outside && (
                <span className="launch-source-warning">
                  <TriangleAlert size={13} aria-hidden="true" />
                  Outside the application folders: it starts only if you installed or trusted it on this computer.
                </span>
              )}
            </li>
          );
        })}
      </ul>
    </div>
  );
}

export function ResourceSections({ workspace, received = false }: { workspace: Workspace; received?: boolean }) {
  const [expanded, setExpanded] = useState<string | null>(null);
  const toggle = (id: string) => setExpanded((current) => (current === id ? null : id));
  const expandedApp = workspace.applications.find((a) => a.id === expanded);

  return (
    <>
      <Section title="Applications" count={workspace.applications.length}>
        {workspace.applications.length === 0 ? (
          <p className="section-empty">No applications added.</p>
        ) : (
          <>
            <ul className="app-grid">
              {workspace.applications.map((app) => (
                <li key={app.id}>
                  <EntryButton
                    kind="app"
                    expanded={expanded === app.id}
                    onToggle={() => toggle(app.id)}
                    picture={<ApplicationIcon application={app} size={56} />}
                  >
                    {app.name}
                  </EntryButton>
                </li>
              ))}
            </ul>
            {received && <LaunchSources applications={workspace.applications} />}
            {expandedApp && (
              <div className="entry-details" aria-label={`${expandedApp.name} details`} role="group">
                <Facts
                  rows={[
                    ...(expandedApp.bundleId ? ([['Bundle ID', expandedApp.bundleId]] as [string, string][]) : []),
                    ...(expandedApp.path ? ([['Location', expandedApp.path]] as [string, string][]) : []),
                    ...argumentFacts(expandedApp),
                  ]}
                  empty="No additional application details saved."
                />
              </div>
            )}
          </>
        )}
      </Section>

      <Section title="Websites" count={workspace.websites.length}>
        {workspace.websites.length === 0 ? (
          <p className="section-empty">No websites added.</p>
        ) : (
          <ul className="entry-list">
            {workspace.websites.map((site) => {
              const name = websiteName(site);
              const host = websiteHost(site.url);
              return (
                <li key={site.id}>
                  <EntryButton
                    kind="list"
                    expanded={expanded === site.id}
                    onToggle={() => toggle(site.id)}
                    picture={<WebsitePicture website={site} size={44} />}
                  >
                    <span className="list-entry-name">{name}</span>
                    {host && host !== name && <span className="list-entry-line">{host}</span>}
                  </EntryButton>
                  {expanded === site.id && (
                    <Facts
                      rows={[
                        ['URL', site.url],
                        ...(site.browserId !== undefined
                          ? ([['Imported from', browserName(String(site.browserId))]] as [string, string][])
                          : []),
                        ...openWithFacts('website', site),
                      ]}
                    />
                  )}
                </li>
              );
            })}
          </ul>
        )}
      </Section>

      <Section title="Folders" count={workspace.folders.length}>
        {workspace.folders.length === 0 ? (
          <p className="section-empty">No folders in this workspace.</p>
        ) : (
          <ul className="entry-list">
            {workspace.folders.map((folder) => (
              <li key={folder.id}>
                <EntryButton
                  kind="list"
                  expanded={expanded === folder.id}
                  onToggle={() => toggle(folder.id)}
                  picture={<FolderPicture folder={folder} name={folderName(folder.path)} size={44} />}
                >
                  <span className="list-entry-name">{folderName(folder.path)}</span>
                </EntryButton>
                {expanded === folder.id && <Facts rows={[['Location', folder.path], ...openWithFacts('folder', folder)]} />}
              </li>
            ))}
          </ul>
        )}
      </Section>
    </>
  );
}
