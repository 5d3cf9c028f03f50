// The launch options as facts of the details dialog's expanded entries: what opens a folder or a
// website, and the arguments an application starts with, written as the editor shows them.

import { formatArgumentLine } from '../model/argument-line';
import { openerName } from '../model/launch-options';
import type { OpenWith, OpenWithKind } from '../model/launch-options';

export type Fact = [term: string, value: string];

/** A fact whose value is an application's name, set in the interface font. */
export const OPENS_WITH = 'Opens with';

export function openWithFacts(kind: OpenWithKind, entry: { openWith?: OpenWith | null }): Fact[] {
  return [[OPENS_WITH, openerName(kind, entry.openWith)]];
}

export function argumentFacts(application: { arguments?: string[] }): Fact[] {
  const list = application.arguments ?? [];
  return list.length === 0 ? [] : [['Arguments', formatArgumentLine(list)]];
}
