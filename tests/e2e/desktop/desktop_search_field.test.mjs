// The library's search field in the real window: WebKit draws a search field's clear button
// itself and may keep room for it while the field is empty, which Chromium does not, so only the
// real window shows whether the placeholder fits. The field is pictured as it is and once more
// with its text box made wider; a placeholder cut short by its box differs between the two.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { makeHome, startProgram, stopProgram, waitFor } from './harness.mjs';

describe('the search field in the desktop window', () => {
  let home;
  let program;
  let session;

  before(async () => {
    home = makeHome();
    program = await startProgram(home);
    session = program.session;
  });

  after(async () => {
    await stopProgram(program);
    home?.cleanup();
  });

  const x = (command, args) => execFileSync(command, args, { env: home.env, encoding: 'utf8', timeout: 20000 });

  async function page(body, ...args) {
    const result = await session.run(body, ...args);
    assert.equal(result.ok, true, JSON.stringify(result));
    return result.value;
  }

  // The window's pixels in `box` (page pixels; the window is the page, without decorations).
  async function picture(name, box) {
    await page('await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));');
    const window = x('xdotool', ['search', '--onlyvisible', '--name', '^Quillmar$']).split('\n')[0];
    const file = join(home.root, `${name}.png`);
    x('import', ['-window', window, '-crop', `${box.width}x${box.height}+${box.left}+${box.top}`, '+repage', file]);
    return file;
  }

  for (const width of [1180, 1400]) {
    it(`shows the whole placeholder "Search workspaces…" at a window width of ${width} px`, async () => {
      await session.driver.request('POST', `${session.path}/window/rect`, { width, height: 760 });
      await waitFor(`the window ${width} px wide`, () => page('return window.innerWidth;').then((w) => w === width));
      // No caret, no pointer: nothing but the placeholder changes between the two pictures.
      const [screenWidth, screenHeight] = x('xdotool', ['getdisplaygeometry']).trim().split(' ').map(Number);
      x('xdotool', ['mousemove', String(screenWidth - 1), String(screenHeight - 1)]);
      const box = await page(`
        const input = document.querySelector('input[aria-label="Search workspaces"]');
        document.activeElement?.blur();
        const rect = input.getBoundingClientRect();
        const style = getComputedStyle(input);
        const scale = window.devicePixelRatio;
        return {
          placeholder: input.placeholder,
          value: input.value,
          left: Math.ceil((rect.left + parseFloat(style.paddingLeft)) * scale),
          top: Math.ceil(rect.top * scale),
          width: Math.floor((rect.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)) * scale),
          height: Math.floor(rect.height * scale),
        };`);
      assert.equal(box.placeholder, 'Search workspaces…');
      assert.equal(box.value, '');

      const asShown = await picture(`field-${width}`, box);
      await page(`
        const input = document.querySelector('input[aria-label="Search workspaces"]');
        const field = input.closest('.search-field');
        // The icon keeps its size, so the text box keeps its place.
        for (const part of field.children) part.style.flexShrink = '0';
        input.style.flex = 'none';
        input.style.width = (input.getBoundingClientRect().width + 200) + 'px';
        field.style.overflow = 'visible';`);
      const widened = await picture(`field-${width}-widened`, box);
      await page(`
        const input = document.querySelector('input[aria-label="Search workspaces"]');
        const field = input.closest('.search-field');
        for (const part of field.children) part.style.cssText = '';
        field.style.overflow = '';`);

      // compare writes the number of differing pixels to its error output.
      const differing = spawnSync('compare', ['-metric', 'AE', asShown, widened, 'null:'], { encoding: 'utf8' }).stderr;
      assert.equal(Number.parseFloat(differing), 0, `the placeholder is cut short: ${differing} pixels differ in its box`);
    });
  }
});
