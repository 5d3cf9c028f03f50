// The small picture of a layout: monitors as frames, windows as labelled boxes in stacking order,
// a captioned row per desktop. It is one image to assistive technology, named by its summary and
// described by the list of windows beside it.

import type { WindowLayout } from '../model/window-layout';
import { LABEL_PADDING, LABEL_SIZE, layoutPicture } from './layout-picture';
import { layoutSummary } from './layout-texts';

export function LayoutPicture({ layout, describedBy }: { layout: WindowLayout; describedBy: string }) {
  const picture = layoutPicture(layout);
  if (picture === null) return null;
  return (
    <svg
      className="layout-picture"
      role="img"
      aria-label={`Window layout: ${layoutSummary(layout)}`}
      aria-describedby={describedBy}
      viewBox={`0 0 ${picture.width} ${picture.height}`}
      width={picture.width}
      height={picture.height}
    >
      {picture.rows.map((row, r) => (
        <g key={r}>
          {row.caption !== null && (
            <text className="layout-caption" x={0} y={row.captionY + LABEL_SIZE}>
              {row.caption}
            </text>
          )}
          {row.monitors.map((monitor, m) => (
            <rect key={m} className="layout-monitor" x={monitor.x} y={monitor.y} width={monitor.width} height={monitor.height} rx={3} />
          ))}
          {row.windows.map((window) => (
            <g key={window.index} className={`layout-window${window.minimized ? ' is-minimized' : ''}`}>
              <rect x={window.x} y={window.y} width={window.width} height={window.height} rx={2} />
              {window.text !== null && (
                <text x={window.x + LABEL_PADDING} y={window.y + LABEL_PADDING + LABEL_SIZE * 0.8}>
                  {window.text}
                </text>
              )}
            </g>
          ))}
        </g>
      ))}
    </svg>
  );
}
