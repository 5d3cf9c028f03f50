// The page in the real window: commands through the bridge, the page's refused rights, the
// content security policy and the navigation rule.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { installFakeHandler, invokeHeadless, makeHome, startProgram, stopProgram, waitFor } from './harness.mjs';

const workspace = {
  id: 'desk-1',
  name: 'Desktop check',
  description: '',
  icon: 'code',
  accent: 'persimmon',
  createdAt: '2026-10-01T09:00:00Z',
  updatedAt: '2026-10-01T09:00:00Z',
  applications: [],
  websites: [{ id: 'w1', label: '', url: 'https://example.com/', browserId: 'com.google.Chrome' }],
  folders: [],
};

describe('desktop window', () => {
  let home;
  let program;
  let session;
  let openedLog;

  before(async () => {
    home = makeHome();
    openedLog = join(home.root, 'opened.log');
    installFakeHandler(home, ['https', 'http'], openedLog);
    invokeHeadless(home, 'save_workspace', { workspace });
    program = await startProgram(home);
    session = program.session;
  });

  after(async () => {
    try {
      await stopProgram(program);
    } finally {
      home?.cleanup();
    }
  });

  it('answers list_workspaces with the stored list', async () => {
    const result = await session.run("return await window.__QUILLMAR__.invoke('list_workspaces', {});");
    assert.equal(result.ok, true, JSON.stringify(result));
    assert.deepEqual(result.value.map((w) => w.id), ['desk-1']);
    assert.equal(result.value[0].name, 'Desktop check');
  });

  it('rejects unknown commands and bad arguments with a plain string', async () => {
    for (const [description, call] of [
      ['unknown command', "invoke('no_such_command', {})"],
      ['name differing in case', "invoke('List_workspaces', {})"],
      ['name with a trailing space', "invoke('list_workspaces ', {})"],
      ['argument of the wrong type', "invoke('remove_workspace', { workspaceId: 7 })"],
      ['missing argument', "invoke('launch_workspace', {})"],
    ]) {
      const result = await session.run(`return await window.__QUILLMAR__.${call};`);
      assert.equal(result.ok, false, description);
      assert.equal(typeof result.error, 'string', description);
      assert.ok(result.error.length > 0, description);
    }
  });

  it('answers the read-only application and window queries', async () => {
    const result = await session.run(`const s = window.__QUILLMAR__;
      return [await s.app.getName(), await s.app.getVersion(), await s.app.getIdentifier(),
              await s.window.innerSize(), await s.deepLink.getCurrent()];`);
    assert.equal(result.ok, true, JSON.stringify(result));
    const [name, version, identifier, size, links] = result.value;
    assert.equal(name, 'Quillmar');
    assert.match(version, /^\d+\.\d+\.\d+$/);
    assert.equal(identifier, 'app.quillmar.desktop');
    assert.deepEqual(size, { width: 1180, height: 760 });
    assert.equal(links, null);
  });

  it('refuses window changes from the page and the window stays as it was', async () => {
    for (const request of ['setSize({ width: 400, height: 300 })', 'close()', 'minimize()', 'hide()']) {
      const result = await session.run(`return await window.__QUILLMAR__.window.${request};`);
      assert.equal(result.ok, false, request);
      assert.match(result.error, /^The page cannot change Quillmar's window: window\.\w+ is not allowed\.$/);
    }
    // Nor does the web platform's own close request. (resizeTo is left out: under automation
    // WebKit applies it to the window on purpose, so that WebDriver can size windows.)
    await session.run('window.close(); return null;');
    const size = await session.run('return await window.__QUILLMAR__.window.innerSize();');
    assert.deepEqual(size.value, { width: 1180, height: 760 });
    assert.equal((await session.run('return document.readyState;')).value, 'complete');
  });

  it('keeps the shell marker frozen', async () => {
    const result = await session.run(`const s = window.__QUILLMAR__;
      try { s.invoke = () => 1; } catch (e) {}
      return [Object.isFrozen(s), Object.isFrozen(s.window), typeof s.invoke('list_workspaces').then];`);
    assert.deepEqual(result.value, [true, true, 'function']);
  });

  it('keeps the call token from functions and setters the page replaced', async () => {
    // Every place a page could hook into a call: the built-ins the bootstrap might call, a setter
    // and a toJSON inherited by every object. Each records what it sees; none may see the token.
    const result = await session.run(`
      const seen = [];
      let looking = false;
      const look = (value) => {
        if (looking) return;
        looking = true;
        try { seen.push(typeof value === 'string' ? value : JSON.stringify(value)); } catch (e) {} finally { looking = false; }
      };
      const saved = { assign: Object.assign, then: Promise.prototype.then, stringify: JSON.stringify,
        reject: Promise.reject, apply: Reflect.apply, bind: Function.prototype.bind };
      Object.assign = function (...values) { values.forEach(look); return saved.assign.apply(this, values); };
      Promise.prototype.then = function (...handlers) { look(this); return saved.then.apply(this, handlers); };
      JSON.stringify = function (...values) { look(values[0]); return saved.stringify.apply(this, values); };
      Promise.reject = function (...values) { values.forEach(look); return saved.reject.apply(this, values); };
      Reflect.apply = function (...values) { values.forEach(look); return saved.apply(...values); };
      for (const key of ['token', 'right']) {
        Object.defineProperty(Object.prototype, key, { configurable: true,
          set(value) { look(value); Object.defineProperty(this, key, { value, writable: true, enumerable: true, configurable: true }); } });
      }
      Object.defineProperty(Object.prototype, 'toJSON', { configurable: true, writable: true,
        value: function () { look(this); return this; } });
      let calls;
      try {
        calls = [window.__QUILLMAR__.invoke('list_workspaces', {}),
                 window.__QUILLMAR__.listen('qm-check', () => {}),
                 window.__QUILLMAR__.emit('qm-check', 1)];
      } finally {
        Object.assign = saved.assign;
        Promise.prototype.then = saved.then;
        JSON.stringify = saved.stringify;
        Promise.reject = saved.reject;
        Reflect.apply = saved.apply;
        for (const key of ['token', 'right', 'toJSON']) delete Object.prototype[key];
      }
      const [listed, unlisten] = await Promise.all(calls);
      await unlisten();
      return { leaked: seen.filter((text) => /[0-9a-f]{32}/.test(String(text))), listed: listed.length, hooksRan: seen.length > 0 };`);
    assert.equal(result.ok, true, JSON.stringify(result));
    assert.deepEqual(result.value, { leaked: [], listed: 1, hooksRan: true });
  });

  it('refuses calls from a subframe, an about:blank frame and a script that goes around the bridge', async () => {
    // Each posts straight to the message handler, which every frame can see; the page's own bridge
    // must still answer afterwards.
    const result = await session.run(`
      const raw = (target) => target.webkit.messageHandlers.quillmar
        .postMessage(JSON.stringify({ right: 'invoke', command: 'list_workspaces', args: {} }))
        .then(() => 'answered', (error) => error.message);
      const frame = (attributes) => new Promise((resolve) => {
        const element = document.createElement('iframe');
        Object.assign(element, attributes);
        element.onload = () => resolve(element.contentWindow);
        document.body.append(element);
      });
      const blank = await frame({});
      const ownPage = await frame({ src: location.origin + '/index.html' });
      return {
        top: await raw(window),
        blank: await raw(blank),
        ownPage: await raw(ownPage),
        ownPageBridge: typeof ownPage.__QUILLMAR__,
        forgedToken: await window.webkit.messageHandlers.quillmar
          .postMessage(JSON.stringify({ right: 'invoke', command: 'list_workspaces', args: {}, token: '0'.repeat(32) }))
          .then(() => 'answered', (error) => error.message),
        bridge: (await window.__QUILLMAR__.invoke('list_workspaces', {})).length,
      };`);
    assert.equal(result.ok, true, JSON.stringify(result));
    const refused = 'Quillmar answers calls only from its own page.';
    assert.deepEqual(result.value, { top: refused, blank: refused, ownPage: refused, ownPageBridge: 'undefined', forgedToken: refused, bridge: 1 });
  });

  it('blocks images from outside addresses and loads data URL images', async () => {
    const result = await session.run(`
      const load = (src) => new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve('loaded');
        img.onerror = () => resolve('blocked');
        img.src = src;
        setTimeout(() => resolve('timeout'), 5000);
      });
      const pixel = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=';
      return [await load('https://example.com/image.png'), await load(pixel)];`);
    assert.deepEqual(result.value, ['blocked', 'loaded']);
  });

  it('hands clicked web addresses to the system opener and drops every other navigation', async () => {
    const before = await session.url();
    const opened = () => (existsSync(openedLog) ? readFileSync(openedLog, 'utf8') : '');
    // Not clicked: a script's own navigation, and a click on an address of another kind.
    await session.run("window.location.href = 'https://example.com/from-a-script'; return null;");
    await session.run(`for (const [id, href] of [['file-link', 'file:///etc/hostname'], ['web-link', 'https://example.com/clicked']]) {
        const link = document.createElement('a');
        link.id = id;
        link.href = href;
        link.textContent = id;
        link.style = 'position:fixed;top:' + (id === 'file-link' ? 10 : 60) + 'px;left:10px;z-index:99999;font-size:24px';
        document.body.append(link);
      }
      return null;`);
    await session.click('#file-link');
    await session.click('#web-link');
    await waitFor('the opener to receive the clicked address', () => opened().includes('https://example.com/clicked'));
    // Only the clicked web address went out; the dropped ones were decided before it.
    assert.deepEqual(opened().trim().split('\n'), ['https://example.com/clicked']);
    assert.equal(await session.url(), before);
    const still = await session.run("return typeof window.__QUILLMAR__.invoke;");
    assert.equal(still.value, 'function');
  });
});
