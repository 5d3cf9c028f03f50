import { describe, expect, it } from 'vitest';
import { fixtureWorkspace } from '../model/test-fixtures';
import { initialState, reduce, shortcutsBlocked } from './store';
import type { Action, RootState } from './store';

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
    // A reload that fails during the first load leaves that load showing.
    const loading = reduce(initialState, { type: 'reloadFailed', message: 'Broken' });
    expect([loading.loading, loading.loadError]).toEqual([true, 'Broken']);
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
    ['a received workspace under review', { review: fixtureWorkspace() }, true],
  ])('shortcuts with %s: blocked %s', (_d, change, blocked) => {
    expect(shortcutsBlocked({ ...loaded, ...change })).toBe(blocked);
  });
});

describe('received workspaces', () => {
  const received = fixtureWorkspace({ id: 'r1', name: 'Received' });
  const newer = fixtureWorkspace({ id: 'r2', name: 'Newer' });

  it('opens for review at once when nothing is open, closing Quick Switch and clearing the banner and results', () => {
    const busy = {
      ...loaded,
      view: { ...loaded.view, switcher: true },
      launchError: 'Old',
      launchResults: { workspaceId: 'a', results: [] },
    };
    const state = reduce(busy, { type: 'received', workspace: received, notes: [] });
    expect([state.review?.id, state.waiting, state.view.switcher, state.launchError, state.launchResults]).toEqual([
      'r1',
      null,
      false,
      null,
      null,
    ]);
  });

  it.each<[string, Partial<RootState>, Action]>([
    ['the editor', { editing: fixtureWorkspace() }, { type: 'closeEditor' }],
    ['the details dialog', { detailsId: 'a' }, { type: 'closeDetails' }],
    ['the detection dialog', { detectOpen: true }, { type: 'detect', open: false }],
    ['the handoff dialog', { handoff: fixtureWorkspace() }, { type: 'closeHandoff' }],
    ['a launch', { launchingId: 'a' }, { type: 'launchEnded' }],
    ['another review', { review: fixtureWorkspace({ id: 'r0' }) }, { type: 'closeReview' }],
  ])('waits while %s is open, the newest link replacing an older one', (_what, change, close) => {
    let state = reduce({ ...loaded, ...change }, { type: 'received', workspace: received, notes: [] });
    state = reduce(state, { type: 'received', workspace: newer, notes: ['A choice was removed.'] });
    expect(state.waiting?.id).toBe('r2');
    state = reduce(state, close);
    expect([state.review?.id, state.waiting, state.reviewNotes, state.waitingNotes]).toEqual(['r2', null, ['A choice was removed.'], []]);
  });

  it('ends the review on save (showing the saved workspace), on edit and on a card launch', () => {
    const reviewing = reduce(loaded, { type: 'received', workspace: received, notes: [] });
    const saved = reduce(reduce(reviewing, { type: 'saved', workspace: received, toast: 'Workspace saved' }), {
      type: 'reviewSaved',
      id: 'r1',
    });
    expect([saved.review, saved.detailsId, saved.workspaces.map((w) => w.id)]).toEqual([null, 'r1', ['a', 'b', 'r1']]);
    const editing = reduce(reviewing, { type: 'editReview' });
    expect([editing.review, editing.editing?.id]).toEqual([null, 'r1']);
    const launched = reduce(reviewing, { type: 'launchFromCard', id: 'a' });
    expect([launched.review, launched.detailsId]).toEqual([null, 'a']);
  });

  it('shows a failed link in the banner without touching a review', () => {
    const reviewing = reduce(loaded, { type: 'received', workspace: received, notes: [] });
    const failed = reduce(reviewing, { type: 'linkFailed', message: 'Unsupported workspace launch link.' });
    expect([failed.review?.id, failed.launchError]).toEqual(['r1', 'Unsupported workspace launch link.']);
  });
});
