// The pickers and the detection of the current workspace in the real window, with the real backend,
// on a fixture desktop: installed applications with their own icons, a running Chromium whose tabs
// are read from its session file, and a running application. What is picked is saved, and a
// launch starts exactly that. With QUILLMAR_SCREENSHOTS set to a folder, pictures of the dialogs
// in both themes are written there as well.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  click,
  find,
  invokeHeadless,
  locate,
  makeHome,
  pageText,
  startProgram,
  type,
  waitFor,
} from './harness.mjs';
import { kChromiumColour, kEditorColour, kNotesColour, makeFixtureDesktop, stopWithDesktop } from './fixture-desktop.mjs';

const ENTER = '\uE007';
const kChromium = 'org.chromium.Chromium';

// Page-side lookups by what the user sees: dialogs and lists by their accessible names, rows of a
// list by their text.
const kPage = `
  const named = (el, name) => el.getAttribute('aria-label') === name ||
    (el.getAttribute('aria-labelledby') ?? '').split(' ').some((id) => document.getElementById(id)?.textContent.trim() === name);
  const dialog = (name) => [...document.querySelectorAll('[role="dialog"], dialog')].find((d) => named(d, name));
  const group = (name) => [...document.querySelectorAll('[role="group"]')].find((g) => named(g, name));
  const list = (name) => [...document.querySelectorAll('[aria-label]')].find((el) => named(el, name));
  // The rows of a list, or of a dialog, named so: whatever holds one checkbox each.
  const rows = (name) => [...((list(name) ?? dialog(name))?.querySelectorAll('input[type="checkbox"]') ?? [])].map((box) =>
    box.closest('li, [role="listitem"], [role="option"], label') ?? box.parentElement);
  // The row named so (its checkbox's accessible name), else the first that shows it.
  const row = (name, text) => {
    const all = rows(name);
    const nameOf = (r) => r.querySelector('input').getAttribute('aria-labelledby')?.split(' ')
      .map((id) => document.getElementById(id)?.textContent.trim()).join(' ');
    return all.find((r) => nameOf(r) === text) ?? all.find((r) => r.textContent.includes(text));
  };
  // The colour of a picture's upper middle, where every fixture icon shows its own colour.
  const colourOf = async (img) => {
    if (!img?.src.startsWith('data:image/')) return null;
    const picture = new Image();
    picture.src = img.src;
    await picture.decode();
    const canvas = document.createElement('canvas');
    canvas.width = picture.naturalWidth;
    canvas.height = picture.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    return [...context.getImageData(canvas.width >> 1, canvas.height >> 2, 1, 1).data];
  };
`;

async function inPage(session, body, ...args) {
  const result = await session.run(kPage + body, ...args);
  if (!result.ok) throw new Error(`page script failed: ${JSON.stringify(result.error)}`);
  return result.value;
}

function waitForPage(session, description, body, ...args) {
  return waitFor(description, () => inPage(session, body, ...args), 30000);
}

async function clickLocated(session, description, body, ...args) {
  const id = await locate(session, description, kPage + body, ...args);
  await session.driver.request('POST', `${session.path}/element/${id}/click`, {});
}

// Ticks the row showing `text` in the list or dialog `listName`.
function tick(session, listName, text) {
  return clickLocated(session, `the row ${text} in ${listName}`,
    'const [l, t] = args; return row(l, t)?.querySelector(\'input[type="checkbox"]\');', listName, text);
}

// Clicks the enabled button showing or named `text` in the dialog (or, with `scope` "group", the
// group) named `name`.
function clickIn(session, name, text, scope = 'dialog') {
  return clickLocated(session, `${text} in ${name}`,
    `const [scope, name, text] = args;
     return [...((scope === 'group' ? group(name) : dialog(name))?.querySelectorAll('button') ?? [])]
       .find((b) => !b.disabled && (b.textContent.trim() === text || b.getAttribute('aria-label') === text));`,
    scope, name, text);
}

function dialogGone(session, name) {
  return waitForPage(session, `the dialog ${name} to close`, 'return !dialog(args[0]);', name);
}

// Whether a picture's sampled pixel is `colour`, opaque, give or take rounding.
function sameColour(found, colour) {
  return found[3] === 255 && colour.every((c, i) => Math.abs(c - found[i]) <= 8);
}

// Waits for the icon in the row showing `text` to be a picture, and checks that it is the one drawn
// in `colour`.
async function expectIcon(session, listName, text, colour) {
  const found = await waitForPage(session, `the icon of ${text}`,
    'const [l, t] = args; return colourOf(row(l, t)?.querySelector("img"));', listName, text);
  assert.ok(sameColour(found, colour), `${text} shows ${found}, not its own icon`);
}

// Waits for the card of the workspace `name` to show as many pictures as `colours`, and checks that
// they are the ones drawn in those colours, in that order.
async function expectCardIcons(session, name, colours) {
  const found = await waitForPage(session, `the pictures on the card ${name}`,
    `const [name, count] = args;
     const card = [...document.querySelectorAll('.card-name')].find((n) => n.textContent.trim() === name)?.closest('article');
     const shown = await Promise.all([...(card?.querySelectorAll('img') ?? [])].map(colourOf));
     return shown.filter(Boolean).length === count && shown;`,
    name, colours.length);
  assert.ok(colours.every((colour, i) => sameColour(found[i], colour)), `the card ${name} shows ${JSON.stringify(found)}`);
}

function rowTexts(session, listName) {
  return inPage(session, 'return rows(args[0]).map((r) => r.textContent);', listName);
}

// The viewable top-level windows stacked above `window` that overlap it, as "id WxH+X+Y".
function windowsOver(x, window) {
  const geometry = (id) => {
    const info = x('xwininfo', ['-id', id]);
    const field = (label) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(info)[1]);
    return {
      id,
      viewable: info.includes('Map State: IsViewable'),
      left: field('Absolute upper-left X'),
      top: field('Absolute upper-left Y'),
      width: field('Width'),
      height: field('Height'),
    };
  };
  // The root's children are listed from the bottom of the stack to the top.
  const children = [...x('xwininfo', ['-root', '-children']).matchAll(/^\s+(0x[0-9a-f]+)/gm)].map((m) => m[1]);
  const at = children.findIndex((id) => Number(id) === Number(window));
  const own = geometry(window);
  return children
    .slice(at + 1)
    .map(geometry)
    .filter((w) => w.viewable && w.left < own.left + own.width && own.left < w.left + w.width && w.top < own.top + own.height && own.top < w.top + w.height)
    .map((w) => `${w.id} ${w.width}x${w.height}+${w.left}+${w.top}`);
}

function stored(home, name) {
  return JSON.parse(invokeHeadless(home, 'list_workspaces', {})).find((w) => w.name === name);
}

async function launchAndCollect(session, desktop, name, count) {
  const before = desktop.launched().length;
  await click(session, 'button', `Launch ${name}`);
  const lines = await waitFor(`${count} programs started for ${name}`, () => {
    const started = desktop.launched().slice(before);
    return started.length >= count && started;
  });
  // The launch shows its report in the workspace's details, closable once the launch has ended.
  await clickLocated(session, 'the details to be closable',
    'return document.querySelector(\'button[aria-label="Close workspace details"]:not(:disabled)\');');
  await waitForPage(session, 'the details to close', 'return !document.querySelector(\'[aria-label="Close workspace details"]\');');
  return lines.sort();
}

// Opens Add Applications from an open editor and waits for the fixture applications.
async function openApplicationPicker(session) {
  await click(session, 'button', 'Add Applications');
  await waitForPage(session, 'the fixture applications',
    'return ["Fixture Notes", "Fixture Editor", "Chromium"].every((t) => row("Installed applications", t));');
}

// Opens Import Open Tabs from an open editor, chooses Chromium and reads its tabs.
async function readChromiumTabsInEditor(session) {
  await click(session, 'button', 'Add Websites');
  await click(session, 'button', 'Import Open Tabs');
  await clickIn(session, 'Import Open Tabs', 'Browser: Safari');
  // Installed, as the catalogue knows, but not read yet.
  await clickLocated(session, 'the option Chromium, not read',
    'return [...(list("Browser")?.querySelectorAll(\'[role="option"]\') ?? [])].find((o) => o.textContent.includes("ChromiumNot read"));');
  await find(session, 'button', 'Browser: Chromium');
  await clickIn(session, 'Import Open Tabs', 'Read Open Tabs');
  await waitForPage(session, 'the Chromium tabs', 'return ["Fixture Docs", "Fixture Board"].every((t) => row("Open tabs", t));');
}

async function openDetectionAndReadTabs(session) {
  await clickLocated(session, 'Detect Current Workspace',
    'return [...document.querySelectorAll("button")].find((b) => b.textContent.includes("Detect Current Workspace"));');
  await waitForPage(session, 'the running applications',
    'return dialog("Detect Current Workspace")?.innerText.includes("Fixture Notes");');
  // Other browsers of this user may run as well, each in a block of its own.
  await clickIn(session, 'Chromium', 'Read tabs', 'group');
  await waitForPage(session, 'the tabs of the running Chromium',
    'return ["Fixture Docs", "Fixture Board"].every((t) => dialog("Detect Current Workspace")?.innerText.includes(t));');
}

describe('pickers and detection on a fixture desktop', () => {
  let home;
  let desktop;
  let program;
  let session;

  before(async () => {
    home = makeHome();
    desktop = await makeFixtureDesktop(home);
    program = await startProgram(home);
    session = program.session;
    await waitFor('the empty library', async () => (await pageText(session)).includes('Make room for your first flow'));
  });

  after(() => stopWithDesktop(program, desktop, home));

  it('adds installed applications with their own icons and the tabs Chromium has open', async () => {
    await click(session, 'button', 'New Workspace');
    await type(session, 'input[placeholder="e.g. Development"]', 'Picked');
    await openApplicationPicker(session);
    await expectIcon(session, 'Installed applications', 'Fixture Notes', kNotesColour);
    await expectIcon(session, 'Installed applications', 'Fixture Editor', kEditorColour);
    await expectIcon(session, 'Installed applications', 'Chromium', kChromiumColour);
    await tick(session, 'Installed applications', 'Fixture Notes');
    await tick(session, 'Installed applications', 'Fixture Editor');
    await clickIn(session, 'Add Applications', 'Add Selected (2)');
    await dialogGone(session, 'Add Applications');
    // Opened again, the picker shows what the workspace has as added, ticked for good.
    await openApplicationPicker(session);
    const notes = await inPage(session,
      'const r = row("Installed applications", "Fixture Notes"); const box = r.querySelector("input"); return [r.textContent.includes("Added"), box.checked, box.disabled];');
    assert.deepEqual(notes, [true, true, true]);
    await clickIn(session, 'Add Applications', 'Cancel');
    await dialogGone(session, 'Add Applications');

    await readChromiumTabsInEditor(session);
    const dialogText = await inPage(session, 'return dialog("Import Open Tabs").innerText;');
    assert.match(dialogText, /1 unsupported tab skipped\./);
    assert.match(dialogText, /2 tabs/);
    assert.equal((await rowTexts(session, 'Open tabs')).length, 2, 'the settings page is not offered');
    await tick(session, 'Open tabs', 'Fixture Docs');
    await tick(session, 'Open tabs', 'Fixture Board');
    await clickIn(session, 'Import Open Tabs', 'Add Selected (2)');
    await dialogGone(session, 'Import Open Tabs');

    await type(session, 'input[placeholder="e.g. Development"]', ENTER);
    await find(session, '.card-name', 'Picked');
    // The applications' icons, then the tabs' browser for the first website.
    await expectCardIcons(session, 'Picked', [kEditorColour, kNotesColour, kChromiumColour]);
    const workspace = stored(home, 'Picked');
    assert.deepEqual(workspace.applications.map((a) => a.path).sort(), [desktop.applications.editor, desktop.applications.notes]);
    assert.deepEqual(
      workspace.websites.map((w) => [w.url, w.browserId]),
      desktop.tabs.map((t) => [t.url, kChromium]),
    );

    const started = await launchAndCollect(session, desktop, 'Picked', 4);
    assert.deepEqual(started, [...desktop.tabs.map((t) => `browser ${t.url}`).sort(), 'editor', 'notes']);
  });

  it('turns the running application and Chromium’s tabs into a workspace and launches it', async () => {
    await openDetectionAndReadTabs(session);
    const detected = await inPage(session, 'return dialog("Detect Current Workspace").innerText;');
    assert.match(detected, /1 tab could not be imported\./);
    assert.doesNotMatch(detected, /Fixture Editor/, 'an application that does not run is not offered');
    await tick(session, 'Detect Current Workspace', 'Fixture Notes');
    await expectIcon(session, 'Detect Current Workspace', 'Fixture Notes', kNotesColour);
    for (const tab of desktop.tabs) await tick(session, 'Detect Current Workspace', tab.title);
    await clickIn(session, 'Detect Current Workspace', 'Save Selected (3)');
    await dialogGone(session, 'Detect Current Workspace');

    await find(session, '.card-name', 'Current Workspace');
    const workspace = stored(home, 'Current Workspace');
    assert.equal(workspace.description, 'Saved from your current flow.');
    assert.deepEqual(workspace.applications.map((a) => [a.name, a.bundleId, a.path]), [
      ['Fixture Notes', 'org.example.Notes', desktop.applications.notes],
    ]);
    assert.deepEqual(
      workspace.websites.map((w) => [w.url, w.label, w.browserId]),
      desktop.tabs.map((t) => [t.url, t.title, kChromium]),
    );

    const started = await launchAndCollect(session, desktop, 'Current Workspace', 3);
    assert.deepEqual(started, [...desktop.tabs.map((t) => `browser ${t.url}`).sort(), 'notes']);
  });

  const screenshots = process.env.QUILLMAR_SCREENSHOTS;
  it('pictures the dialogs and the cards in both themes', { skip: !screenshots }, async () => {
    mkdirSync(screenshots, { recursive: true });
    // The window as the X server shows it, once the page has painted its last change. (WebDriver's
    // own screenshot can wait for ever for a presentation update here.) The capture reads the
    // screen, so nothing may lie over the window: the pointer leaves it (a tooltip of the last
    // element pressed is a window of its own) and the window is raised above every other.
    const x = (program, args) => execFileSync(program, args, { env: home.env, encoding: 'utf8', timeout: 20000 });
    const shoot = async (name) => {
      const window = x('xdotool', ['search', '--onlyvisible', '--name', '^Quillmar$']).split('\n')[0];
      const [width, height] = x('xdotool', ['getdisplaygeometry']).trim().split(' ').map(Number);
      x('xdotool', ['mousemove', String(width - 1), String(height - 1)]);
      x('xdotool', ['windowraise', window]);
      await session.run(`await Promise.race([
        new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
        new Promise((r) => setTimeout(r, 5000)),
      ]);`);
      assert.deepEqual(windowsOver(x, window), [], `windows over the Quillmar window in ${name}`);
      x('import', ['-window', window, join(screenshots, `${name}.png`)]);
    };
    for (const theme of ['Light', 'Dark']) {
      const suffix = theme.toLowerCase();
      await click(session, 'button', 'Settings');
      await click(session, '[aria-label="Appearance"] button', theme);
      await click(session, 'button', 'Workspaces');
      await waitForPage(session, 'the two cards', 'return document.querySelectorAll(".card-name").length === 2;');
      await shoot(`library-${suffix}`);

      await openDetectionAndReadTabs(session);
      await shoot(`detect-${suffix}`);
      await inPage(session, 'row("Detect Current Workspace", "Fixture Board").scrollIntoView({ block: "end" });');
      await shoot(`detect-tabs-${suffix}`);
      await clickIn(session, 'Detect Current Workspace', 'Cancel');
      await dialogGone(session, 'Detect Current Workspace');

      await click(session, 'button', 'New Workspace');
      await openApplicationPicker(session);
      await expectIcon(session, 'Installed applications', 'Fixture Notes', kNotesColour);
      await tick(session, 'Installed applications', 'Fixture Notes');
      await shoot(`add-applications-${suffix}`);
      await clickIn(session, 'Add Applications', 'Cancel');
      await dialogGone(session, 'Add Applications');
      await readChromiumTabsInEditor(session);
      await tick(session, 'Open tabs', 'Fixture Docs');
      await shoot(`import-tabs-${suffix}`);
      await clickIn(session, 'Import Open Tabs', 'Cancel');
      await dialogGone(session, 'Import Open Tabs');
      await click(session, 'button', 'Cancel');
    }
  });
});
