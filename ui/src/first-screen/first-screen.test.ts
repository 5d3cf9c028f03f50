import { describe, expect, it } from 'vitest';
import { initialState } from '../frame/store';
import type { RootState } from '../frame/store';
import type { Workspace } from '../model/workspace';
import { isStartLike } from './first-screen';

const workspace = { id: 'ws-1', name: 'Morning' } as Workspace;
const listed: RootState = { ...initialState, loading: false, workspaces: [workspace] };

describe('isStartLike', () => {
  it('holds for the listed library page with nothing open, in either theme', () => {
    expect(isStartLike(listed)).toBe(true);
    expect(isStartLike({ ...listed, view: { ...listed.view, theme: 'dark' } })).toBe(true);
    expect(isStartLike({ ...listed, toast: 'Workspace saved' })).toBe(true);
  });

  it.each<[string, Partial<RootState>]>([
    ['still loading', { loading: true }],
    ['a failed list', { loadError: 'Workspace database is not loaded' }],
    ['another page', { view: { ...listed.view, page: 'settings' } }],
    ['a search', { view: { ...listed.view, query: 'mor' } }],
    ['the list view', { view: { ...listed.view, view: 'list' } }],
    ['the switcher', { view: { ...listed.view, switcher: true } }],
    ['details open', { detailsId: 'ws-1' }],
    ['a review open', { review: workspace }],
    ['a received workspace waiting', { waiting: workspace }],
    ['the editor open', { editing: workspace }],
    ['detection open', { detectOpen: true }],
    ['the handoff open', { handoff: workspace }],
    ['a launch running', { launchingId: 'ws-1' }],
  ])('does not hold with %s', (_, change) => {
    expect(isStartLike({ ...listed, ...change })).toBe(false);
  });
});
