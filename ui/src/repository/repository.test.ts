import { describe, expect, it } from 'vitest';
import { BROWSER_LAUNCH_REFUSED, EMPTY_LAUNCH_REFUSED, createRepository } from './repository';
import { decodeReply } from '../shell/commands';
import type { Call } from '../shell/commands';
import { BrowserLibrary } from './browser-library';
import { fixtureWorkspace } from '../model/test-fixtures';
import { messages } from '../model/workspace-check';
import { WriteQueue } from './write-queue';
import type { LockService } from './write-queue';

interface RecordedCall {
  command: string;
  args: unknown;
}

/** A backend double: answers from a table, records calls, and decodes replies as the page does. */
function backend(answers: Record<string, (args: unknown) => Promise<unknown>>) {
  const calls: RecordedCall[] = [];
  const call = (async (command: Parameters<typeof decodeReply>[0], args?: unknown) => {
    calls.push({ command, args });
    const answer = answers[command];
    if (!answer) throw `unexpected ${command}`;
    return decodeReply(command, await answer(args));
  }) as Call;
  return { calls, call };
}

function deferred() {
  let resolve!: () => void;
  let reject!: (message: string) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const tick = () => new Promise((r) => setTimeout(r, 0));

describe('write queue', () => {
  it.each([
    ['succeeds', (d: ReturnType<typeof deferred>) => d.resolve()],
    ['fails', (d: ReturnType<typeof deferred>) => d.reject('Disk full')],
  ])('starts a second save only after the first %s', async (_outcome, settle) => {
    const first = deferred();
    const started: string[] = [];
    const { calls, call } = backend({
      save_workspace: async (args) => {
        const name = (args as { workspace: { name: string } }).workspace.name;
        started.push(name);
        if (name === 'First') await first.promise;
        return null;
      },
    });
    const repository = createRepository({ mode: 'desktop', call }, null);
    const one = repository.save(fixtureWorkspace({ name: 'First' })).catch((e) => `failed: ${e}`);
    const two = repository.save(fixtureWorkspace({ id: 'w2', name: 'Second' }));
    await tick();
    expect(started).toEqual(['First']);
    settle(first);
    await one;
    await two;
    expect(started).toEqual(['First', 'Second']);
    expect(calls.map((c) => c.command)).toEqual(['save_workspace', 'save_workspace']);
  });

  it('passes a failure to its own caller only', async () => {
    const queue = new WriteQueue(null);
    const failing = queue.run(() => Promise.reject('No'));
    const next = queue.run(async () => 'done');
    await expect(failing).rejects.toBe('No');
    await expect(next).resolves.toBe('done');
  });

  it('holds the named lock around each save', async () => {
    const events: string[] = [];
    const locks: LockService = {
      async request(name, options, task) {
        events.push(`lock ${name} ${options.mode}`);
        const result = await task();
        events.push('unlock');
        return result;
      },
    };
    const queue = new WriteQueue(locks);
    await queue.run(async () => void events.push('save'));
    expect(events).toEqual(['lock quillmar-workspace-write exclusive', 'save', 'unlock']);
  });

  it('never sends a workspace that fails the check', async () => {
    const { calls, call } = backend({});
    const repository = createRepository({ mode: 'desktop', call }, null);
    await expect(repository.save(fixtureWorkspace({ icon: 'nope' }))).rejects.toBe(messages.icon);
    expect(calls).toEqual([]);
  });
});

describe('desktop commands', () => {
  it('lists through list_workspaces and fails as a whole on one bad workspace', async () => {
    const good = fixtureWorkspace();
    const ok = backend({ list_workspaces: async () => [good] });
    await expect(createRepository({ mode: 'desktop', call: ok.call }, null).list()).resolves.toEqual([good]);
    const bad = backend({ list_workspaces: async () => [good, { ...good, id: 'x', websites: [{}] }] });
    await expect(createRepository({ mode: 'desktop', call: bad.call }, null).list()).rejects.toBe('Invalid saved website.');
  });

  it('sends remove and launch with the id only and passes backend messages on', async () => {
    const { calls, call } = backend({
      remove_workspace: async () => null,
      launch_workspace: async () => [{ resource: 'Notes', error: null }],
    });
    const repository = createRepository({ mode: 'desktop', call }, null);
    await repository.remove('w1');
    await expect(repository.launch(fixtureWorkspace())).resolves.toEqual([{ resource: 'Notes', error: null }]);
    expect(calls).toEqual([
      { command: 'remove_workspace', args: { workspaceId: 'w1' } },
      { command: 'launch_workspace', args: { workspaceId: 'w1' } },
    ]);
    const failing = backend({ launch_workspace: async () => Promise.reject('Workspace not found') });
    await expect(createRepository({ mode: 'desktop', call: failing.call }, null).launch(fixtureWorkspace())).rejects.toBe(
      'Workspace not found',
    );
  });

  it('refuses an empty workspace without sending anything', async () => {
    const { calls, call } = backend({});
    const empty = fixtureWorkspace({ applications: [], websites: [], folders: [] });
    await expect(createRepository({ mode: 'desktop', call }, null).launch(empty)).rejects.toBe(EMPTY_LAUNCH_REFUSED);
    expect(calls).toEqual([]);
  });
});

describe('browser mode', () => {
  const memory = () => {
    const entries = new Map<string, string>();
    return { getItem: (k: string) => entries.get(k) ?? null, setItem: (k: string, v: string) => void entries.set(k, v) };
  };

  it('refuses to launch, even an empty workspace', async () => {
    const repository = createRepository({ mode: 'browser', library: () => new BrowserLibrary(memory()) }, null);
    const empty = fixtureWorkspace({ applications: [], websites: [], folders: [] });
    await expect(repository.launch(empty)).rejects.toBe(BROWSER_LAUNCH_REFUSED);
  });

  it('saves, lists and removes in the browser library', async () => {
    const repository = createRepository({ mode: 'browser', library: () => new BrowserLibrary(memory()) }, null);
    await repository.save(fixtureWorkspace({ id: 'mine' }));
    await repository.remove('jobs');
    expect((await repository.list()).map((w) => w.id)).toEqual(['dev', 'design', 'mine']);
  });
});
