// Settings in the real window of a default build: the update check the user asks for reaches the
// real backend, which answers that the (unset) update service cannot be reached, and the maker's
// pages go through the shell's opener to the user's browser.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { installFakeHandler, makeHome, startProgram, stopProgram, waitFor } from './harness.mjs';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

// Clicks the button whose whole text is `text`, as the user would.
async function clickButton(session, text) {
  const found = await session.driver.request('POST', `${session.path}/element`, {
    using: 'xpath',
    value: `//button[normalize-space(.)='${text}']`,
  });
  await session.driver.request('POST', `${session.path}/element/${found[ELEMENT]}/click`, {});
}

async function pageText(session, selector) {
  const result = await session.run('return Array.from(document.querySelectorAll(arguments[0])).map((e) => e.textContent);', selector);
  assert.equal(result.ok, true, JSON.stringify(result));
  return result.value;
}

describe('Settings in the desktop window', () => {
  let home;
  let program;
  let session;
  let openedLog;

  before(async () => {
    home = makeHome();
    openedLog = join(home.root, 'opened.log');
    installFakeHandler(home, ['https'], openedLog);
    program = await startProgram(home);
    session = program.session;
  });

  after(async () => {
    await stopProgram(program);
    home?.cleanup();
  });

  it('checks for updates on request and shows the backend’s answer', async () => {
    await clickButton(session, 'Settings');
    await waitFor('the Settings page', async () => (await pageText(session, 'h1')).includes('Settings'));
    await clickButton(session, 'Check for Updates');
    const alert = await waitFor('the check’s failure', async () => (await pageText(session, '[role="alert"]'))[0]);
    assert.equal(alert, 'Cannot reach the update service. Try again later.');
    assert.deepEqual(await pageText(session, '.settings-section [role="status"]'), ['Couldn’t check for updates.']);
    assert.equal((await pageText(session, '.update-notice')).length, 0);
  });

  it('knows the maker’s website and opens its pages through the system', async () => {
    const website = await session.run('return window.__QUILLMAR__.app.website;');
    assert.deepEqual(website, { ok: true, value: 'https://quillmar.invalid' });
    const opened = await session.run("return await window.__QUILLMAR__.invoke('open_update_page', { page: 'notes' });");
    assert.deepEqual(opened, { ok: true, value: null });
    const log = await waitFor('the browser to be started', () => existsSync(openedLog) && readFileSync(openedLog, 'utf8'));
    assert.equal(log, 'https://quillmar.invalid/changelog\n');
    const refused = await session.run("return await window.__QUILLMAR__.invoke('open_update_page', { page: 'Download' });");
    assert.deepEqual(refused, { ok: false, error: 'Invalid update page' });
  });
});
