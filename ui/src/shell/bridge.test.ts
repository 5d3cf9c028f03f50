import { afterEach, describe, expect, it, vi } from 'vitest';

afterEach(() => {
  vi.unstubAllGlobals();
  vi.resetModules();
});

async function bridgeWith(shell: unknown) {
  vi.stubGlobal('window', shell === undefined ? {} : { __QUILLMAR__: shell });
  return import('./bridge');
}

describe('bridge', () => {
  it('is in browser mode without the marker and refuses commands with a message', async () => {
    const bridge = await bridgeWith(undefined);
    expect(bridge.isDesktop).toBe(false);
    await expect(bridge.invoke('list_workspaces')).rejects.toBe('The Quillmar desktop app is required for this action.');
  });

  it('sends the arguments object, an empty one when a command takes none', async () => {
    const invoke = vi.fn(async () => null);
    const bridge = await bridgeWith({ invoke });
    expect(bridge.isDesktop).toBe(true);
    await bridge.invoke('list_workspaces');
    await bridge.invoke('remove_workspace', { workspaceId: 'w1' });
    expect(invoke.mock.calls).toEqual([
      ['list_workspaces', {}],
      ['remove_workspace', { workspaceId: 'w1' }],
    ]);
  });

  it('refuses arguments the command table does not accept without sending them', async () => {
    const invoke = vi.fn(async () => null);
    const bridge = await bridgeWith({ invoke });
    const wrong = { workspaceID: 'w1' } as unknown as { workspaceId: string };
    await expect(bridge.invoke('remove_workspace', wrong)).rejects.toBe(
      'Quillmar could not send remove_workspace: remove_workspace takes no argument workspaceID.',
    );
    expect(invoke).not.toHaveBeenCalled();
  });

  it.each([
    ['a plain string', 'Workspace not found'],
    ['an Error', new Error('Workspace not found')],
  ])('rejects with the message string when the shell rejects with %s', async (_kind, failure) => {
    const bridge = await bridgeWith({ invoke: () => Promise.reject(failure) });
    await expect(bridge.invoke('launch_workspace', { workspaceId: 'w1' })).rejects.toBe('Workspace not found');
  });

  it('passes deep links through', async () => {
    const stop = () => undefined;
    const bridge = await bridgeWith({
      deepLink: { getCurrent: async () => ['quillmar://launch-workspace?v=1&data=e30'], onOpenUrl: async () => stop },
    });
    await expect(bridge.deepLink.getCurrent()).resolves.toEqual(['quillmar://launch-workspace?v=1&data=e30']);
    await expect(bridge.deepLink.onOpenUrl(() => undefined)).resolves.toBe(stop);
  });
});
