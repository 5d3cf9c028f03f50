// One row of a picking list: a checkbox, a picture, a bold name with a second line below, and
// optional notes. The whole row toggles the checkbox; the name alone names it.

import { useId } from 'react';
import type { ReactNode } from 'react';

interface CheckRowProps {
  checked: boolean;
  disabled: boolean;
  onToggle: (checked: boolean) => void;
  picture: ReactNode;
  name: string;
  line: string;
  lineTitle?: string;
  /** A tag after the name, e.g. that the entry is already in the workspace. */
  tag?: string;
  /** A note at the end of the row. */
  aside?: string;
}

export function CheckRow({ checked, disabled, onToggle, picture, name, line, lineTitle, tag, aside }: CheckRowProps) {
  const nameId = useId();
  const lineId = useId();
  return (
    <li className={`pick-row${disabled ? ' pick-row-disabled' : ''}`}>
      <label>
        <input
          type="checkbox"
          checked={checked}
          disabled={disabled}
          aria-labelledby={nameId}
          aria-describedby={lineId}
          onChange={(event) => onToggle(event.currentTarget.checked)}
        />
        {picture}
        <span className="pick-row-text">
          <span className="pick-row-head">
            <span className="pick-row-name" id={nameId}>
              {name}
            </span>
            {tag && <span className="pick-tag">{tag}</span>}
          </span>
          <span className="pick-row-line" id={lineId} title={lineTitle}>
            {line}
          </span>
        </span>
        {aside && <span className="pick-row-aside">{aside}</span>}
      </label>
    </li>
  );
}
