import { describe, expect, it } from 'vitest';
import { fixtureWorkspace } from '../repository/test-fixtures';
import { initialState, reduce, shortcutsBlocked } from './store';
import type { RootState } from './store';

const loaded: RootState = { ...initialState, loading: false, workspaces: [fixtureWorkspace({ id: 'a' }), fixtureWorkspace({ id: 'b' })] };

describe('root store', () => {
  it('replaces a saved workspace in place or appends it, with the toast', () => {
    const renamed = reduce(loaded, { type: 'saved', workspace: fixtureWorkspace({ id: 'a', name: 'New' }), toast: 'Workspace saved' });
    expect(renamed.workspaces.map((w) => `${w.id}:${w.name}`)).toEqual(['a:New', 'b:Writing']);
    expect(renamed.toast).toBe('Workspace saved');
    const appended = reduce(renamed, { type: 'saved', workspace: fixtureWorkspace({ id: 'c' }), toast: 'Workspace saved' });
    expect(appended.workspaces.map((w) => w.id)).toEqual(['a', 'b', 'c']);
  });

  it('keeps the state object when the same toast text is set again, so its timer is not restarted', () => {
    const first = reduce(loaded, { type: 'toast', text: 'Workspace saved' });
    expect(reduce(first, { type: 'toast', text: 'Workspace saved' })).toBe(first);
    expect(reduce(first, { type: 'toastExpired', text: 'Workspace deleted' }).toast).toBe('Workspace saved');
    expect(reduce(first, { type: 'toastExpired', text: 'Workspace saved' }).toast).toBeNull();
  });

  it('a storage reload keeps an earlier error and does not show loading', () => {
    const failed = reduce(loaded, { type: 'loadFailed', message: 'Broken' });
    const reloaded = reduce(failed, { type: 'reloadSucceeded', workspaces: [] });
    expect([reloaded.loading, reloaded.loadError, reloaded.workspaces]).toEqual([false, 'Broken', []]);
  });

  it('a card clears the kept launch results, other ways of opening the details keep them', () => {
    const kept = { ...loaded, launchResults: { workspaceId: 'a', results: [] }, view: { ...loaded.view, switcher: true } };
    expect(reduce(kept, { type: 'openDetails', id: 'a', fromCard: true }).launchResults).toBeNull();
    const bySwitch = reduce(kept, { type: 'openDetails', id: 'a', fromCard: false });
    expect(bySwitch.launchResults).toEqual({ workspaceId: 'a', results: [] });
    expect(bySwitch.view.switcher).toBe(false);
  });

  it('a new launch clears the banner and the kept results', () => {
    const state = { ...loaded, launchError: 'Old', launchResults: { workspaceId: 'a', results: [] } };
    const started = reduce(state, { type: 'launchStarted', id: 'b' });
    expect([started.launchingId, started.launchError, started.launchResults]).toEqual(['b', null, null]);
  });

  it.each<[string, Partial<RootState>, boolean]>([
    ['nothing open', {}, false],
    ['quick switch open', { view: { ...initialState.view, switcher: true } }, false],
    ['details open', { detailsId: 'a' }, true],
    ['editor open', { editing: fixtureWorkspace() }, true],
    ['detection open', { detectOpen: true }, true],
    ['handoff open', { handoff: fixtureWorkspace() }, true],
  ])('shortcuts with %s: blocked %s', (_d, change, blocked) => {
    expect(shortcutsBlocked({ ...loaded, ...change })).toBe(blocked);
  });
});
