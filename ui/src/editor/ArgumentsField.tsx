// An application's arguments as one line, checked as it is typed. A line that does not read (an
// open quote, a bound broken) keeps the last good list in the workspace, shows why under the
// field, and marks the field invalid so that the form cannot be saved until it is fixed.

import { useId, useLayoutEffect, useRef, useState } from 'react';
import { formatArgumentLine, parseArgumentLine } from '../model/argument-line';
import type { Application } from '../model/workspace';

interface ArgumentsFieldProps {
  application: Application;
  onChange: (list: string[]) => void;
}

export function ArgumentsField({ application, onChange }: ArgumentsFieldProps) {
  const [line, setLine] = useState(() => formatArgumentLine(application.arguments ?? []));
  const [problem, setProblem] = useState<string | null>(null);
  const input = useRef<HTMLInputElement>(null);
  const problemId = useId();

  useLayoutEffect(() => input.current?.setCustomValidity(problem ?? ''), [problem]);

  const type = (text: string) => {
    setLine(text);
    const read = parseArgumentLine(text);
    setProblem(read.ok ? null : read.message);
    if (read.ok) onChange(read.value);
  };

  return (
    <>
      <label className="arguments-field">
        <span aria-hidden="true">Arguments</span>
        <input
          ref={input}
          spellcheck={false}
          autoComplete="off"
          aria-label={`Arguments for ${application.name}`}
          aria-invalid={problem !== null || undefined}
          aria-describedby={problem !== null ? problemId : undefined}
          placeholder="none, e.g. --new-window notes.txt"
          value={line}
          onInput={(event) => type(event.currentTarget.value)}
        />
      </label>
      {problem !== null && (
        <span id={problemId} className="editor-row-notice">
          {problem}
        </span>
      )}
    </>
  );
}
