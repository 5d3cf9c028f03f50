// The remembered first screen in the real window: a start remembers the library's page as markup,
// the next start with the same library paints that markup before the page's script has run and
// the live page then takes over and works, and a library changed in between by the command line
// is not shown from the stale markup.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { click, invokeHeadless, makeHome, startProgram, stopProgram, waitFor } from './harness.mjs';

const HOSTILE = '</div><img src=x onerror=alert(1)>';

function workspace(id, name) {
  return {
    id, name, description: 'Kept for the next start.', icon: 'code', accent: 'persimmon',
    createdAt: '2026-10-01T09:00:00Z', updatedAt: '2026-10-01T09:00:00Z',
    applications: [], websites: [], folders: [],
  };
}

// What the page shows and how it came to be: whether the served page carried the markup (its
// script that starts the page after the markup's paint is in the head), the cards' names, and
// whether the hostile name ever became an element.
async function pageState(session) {
  const result = await session.run(`return {
    fromMarkup: document.querySelector('script[src="/first-screen.js"]') !== null,
    rootMarked: document.getElementById('root').hasAttribute('data-first-screen'),
    names: [...document.querySelectorAll('.card-name')].map((e) => e.textContent),
    injected: document.querySelectorAll('img[src="x"]').length,
  };`);
  assert.equal(result.ok, true, JSON.stringify(result));
  return result.value;
}

describe('the remembered first screen', () => {
  let home;
  let program;
  let file;

  before(() => {
    home = makeHome();
    file = join(home.env.XDG_CONFIG_HOME, 'app.quillmar.desktop', 'first-screen.html');
    invokeHeadless(home, 'save_workspace', { workspace: workspace('ws-1', 'Morning') });
    invokeHeadless(home, 'save_workspace', { workspace: workspace('ws-2', HOSTILE) });
  });

  after(async () => {
    try {
      await stopProgram(program);
    } finally {
      home?.cleanup();
    }
  });

  it('is remembered by a start, with the names kept as text', async () => {
    program = await startProgram(home);
    assert.equal((await pageState(program.session)).fromMarkup, false);
    const stored = await waitFor('the remembered first screen', () => existsSync(file) && readFileSync(file, 'utf8'));
    assert.ok(stored.includes('Morning'));
    assert.ok(stored.includes('&lt;/div&gt;&lt;img src=x onerror=alert(1)&gt;'), stored);
    assert.ok(!stored.includes('<img src=x'));
    assert.ok(!stored.includes('role="dialog"'));
    await stopProgram(program);
    program = null;
  });

  it('is painted by the next start with the same library, and the live page takes over', async () => {
    program = await startProgram(home);
    const { session } = program;
    const state = await pageState(session);
    assert.deepEqual(state, { fromMarkup: true, rootMarked: false, names: ['Morning', HOSTILE], injected: 0 });
    // The live page works: the card's name opens its details.
    await click(session, '.card-name', 'Morning');
    await waitFor('the details of Morning', async () => {
      const result = await session.run(
        `return [...document.querySelectorAll('[role="dialog"]')].some((d) => d.textContent.includes('Morning'));`,
      );
      return result.ok && result.value;
    });
    await stopProgram(program);
    program = null;
  });

  it('is not painted after the command line changed the library', async () => {
    invokeHeadless(home, 'save_workspace', { workspace: workspace('ws-1', 'Evening') });
    program = await startProgram(home);
    const state = await pageState(program.session);
    assert.deepEqual(state, { fromMarkup: false, rootMarked: false, names: ['Evening', HOSTILE], injected: 0 });
  });
});
