// Detect Current Workspace's option to capture the new workspace's window layout once it is
// saved. On by default where layouts work; disabled with the reason beside it where they do not.

import { useId } from 'react';
import type { LayoutSupport } from '../model/window-layout';

interface CaptureLayoutOptionProps {
  support: LayoutSupport | null;
  checked: boolean;
  onChange: (checked: boolean) => void;
}

export function CaptureLayoutOption({ support, checked, onChange }: CaptureLayoutOptionProps) {
  const reasonId = useId();
  const reason = support !== null && !support.available ? support.reason : null;
  return (
    <div className="capture-layout-option">
      <label className="layout-option">
        <input
          type="checkbox"
          checked={checked}
          disabled={support?.available !== true}
          aria-describedby={reason ? reasonId : undefined}
          onChange={(event) => onChange(event.currentTarget.checked)}
        />
        Capture window layout
      </label>
      {reason && (
        <p className="layout-reason" id={reasonId}>
          {reason}
        </p>
      )}
    </div>
  );
}
