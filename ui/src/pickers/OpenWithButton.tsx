// The Open With choice of a folder or website row: an icon-sized button showing what opens the
// resource, and a menu of the default and the installed applications that can open it. The
// applications are asked for when the menu first opens; in browser mode, or when that fails, the
// menu offers only the default and says why.

import { useEffect, useId, useRef, useState } from 'react';
import type { ReactNode } from 'react';
import { Check, SquareArrowOutUpRight } from 'lucide-react';
import { failureMessage } from '../lib/failure';
import { openerName } from '../model/launch-options';
import type { OpenWith, OpenWithApplication, OpenWithKind } from '../model/launch-options';
import { ApplicationIcon } from '../artwork/pictures';
import { Menu } from '../frame/Menu';
import { loadOpenWithApplications } from '../catalogue/open-with';

export const LOOKING = 'Looking for applications…';
export const NOT_INSTALLED = 'not installed';

type Choices = { applications: OpenWithApplication[] } | { failure: string } | null;

interface OpenWithButtonProps {
  kind: OpenWithKind;
  openWith: OpenWith | null | undefined;
  /** The id of the row's name, which the button's description points to. */
  describedBy?: string;
  onChange: (openWith: OpenWith | null) => void;
}

function Choice({ checked, onChoose, children }: { checked: boolean; onChoose: () => void; children: ReactNode }) {
  return (
    <button type="button" role="menuitemradio" aria-checked={checked} className="open-with-choice" onClick={onChoose}>
      {children}
      {checked && <Check size={14} aria-hidden="true" className="open-with-check" />}
    </button>
  );
}

export function OpenWithButton({ kind, openWith, describedBy, onChange }: OpenWithButtonProps) {
  const [open, setOpen] = useState(false);
  const [choices, setChoices] = useState<Choices>(null);
  const button = useRef<HTMLButtonElement>(null);
  const menuId = useId();
  const name = openerName(kind, openWith);

  useEffect(() => {
    if (!open || choices !== null) return;
    let current = true;
    loadOpenWithApplications(kind).then(
      (applications) => current && setChoices({ applications }),
      (failure: unknown) => current && setChoices({ failure: failureMessage(failure) }),
    );
    return () => {
      current = false;
    };
  }, [open, choices, kind]);

  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) button.current?.focus();
    // A failed request is asked again the next time the menu opens.
    if (choices !== null && 'failure' in choices) setChoices(null);
  };
  const choose = (application: OpenWith | null) => {
    onChange(application && { name: application.name, path: application.path, bundleId: application.bundleId });
    close(true);
  };

  const applications = choices !== null && 'applications' in choices ? choices.applications : [];
  // A choice that is no longer installed stays visible, so the reason its launch fails is plain.
  const missing =
    openWith && choices !== null && 'applications' in choices && !applications.some((a) => a.path === openWith.path) ? openWith : null;

  return (
    <div className="menu-anchor">
      <button
        ref={button}
        type="button"
        className="icon-button open-with-button"
        aria-label={`Open with: ${name}`}
        aria-describedby={describedBy}
        title={`Open with: ${name}`}
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? menuId : undefined}
        onClick={() => (open ? close(false) : setOpen(true))}
      >
        {openWith ? (
          <ApplicationIcon application={openWith} size={20} named={false} />
        ) : (
          <SquareArrowOutUpRight size={15} aria-hidden="true" />
        )}
      </button>
      {open && (
        <Menu id={menuId} className="menu open-with-menu" label="Open with" button={button} onClose={close}>
          <Choice checked={!openWith} onChoose={() => choose(null)}>
            <span className="open-with-default">
              <SquareArrowOutUpRight size={14} aria-hidden="true" />
            </span>
            {openerName(kind, null)}
          </Choice>
          {applications.map((application) => (
            <Choice key={application.path} checked={openWith?.path === application.path} onChoose={() => choose(application)}>
              <ApplicationIcon application={application} size={20} named={false} />
              {application.name}
            </Choice>
          ))}
          {missing && (
            <button type="button" role="menuitemradio" aria-checked="true" disabled className="open-with-choice">
              {missing.name} ({NOT_INSTALLED})
            </button>
          )}
          {(choices === null || 'failure' in choices) && (
            <button type="button" role="menuitem" disabled className="open-with-note">
              {choices === null ? LOOKING : choices.failure}
            </button>
          )}
        </Menu>
      )}
    </div>
  );
}
