// A section of Detect Current Workspace: its heading with how many of its items are ticked, and
// optional tools beside it. Laid out like the editor's sections.

import { useId } from 'react';
import type { ReactNode } from 'react';
import { MAX_RESOURCES_PER_KIND } from '../model/workspace-check';

interface DetectSectionProps {
  title: string;
  ticked: number;
  tools?: ReactNode;
  children: ReactNode;
}

export function DetectSection({ title, ticked, tools, children }: DetectSectionProps) {
  const headingId = useId();
  return (
    <section className="editor-section" aria-labelledby={headingId}>
      <div className="editor-section-head">
        <h3 id={headingId}>
          {title}{' '}
          <span className="section-count">
            {ticked}/{MAX_RESOURCES_PER_KIND} selected
          </span>
        </h3>
        {tools}
      </div>
      {children}
    </section>
  );
}
