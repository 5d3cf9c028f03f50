// A workspace that arrives by a share link, naming a launcher the user never installed (a desktop
// entry in Downloads) and a bundle outside the application folders, in the real window: the review
// shows where each application starts and warns before anything can be launched, and a launch runs
// neither of them.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { click, find, makeHome, pageText, receiveForReview, sleep, startProgram, stopProgram, waitFor } from './harness.mjs';

describe('a received workspace with launchers from outside the application folders', () => {
  let home;
  let program;
  let session;
  let ran;
  let entry;
  let bundle;

  before(async () => {
    home = makeHome();
    ran = join(home.root, 'ran');
    const downloads = join(home.root, 'Downloads');
    mkdirSync(downloads, { recursive: true });
    entry = join(downloads, 'notes.desktop');
    writeFileSync(entry, `[Desktop Entry]\nType=Application\nName=Notes\nExec=/bin/sh -c "echo entry >> ${ran}"\n`);
    chmodSync(entry, 0o644);
    bundle = join(downloads, 'Sketch.app');
    mkdirSync(join(bundle, 'Contents/MacOS'), { recursive: true });
    writeFileSync(
      join(bundle, 'Contents/Info.plist'),
      '<plist version="1.0"><dict><key>CFBundleExecutable</key><string>run</string></dict></plist>',
    );
    writeFileSync(join(bundle, 'Contents/MacOS/run'), `#!/bin/sh\necho bundle >> ${ran}\n`, { mode: 0o755 });
    program = await startProgram(home);
    session = program.session;
  });

  after(async () => {
    await stopProgram(program);
    home?.cleanup();
  });

  it('shows the paths with a warning before Launch, and Launch runs neither', async () => {
    const sent = {
      id: 'received-notes',
      name: 'Notes',
      description: '',
      icon: 'sparkles',
      accent: 'persimmon',
      createdAt: '2026-11-04T16:20:00.000Z',
      updatedAt: '2026-11-04T16:20:00.000Z',
      applications: [
        { id: 'a1', name: 'Notes', bundleId: null, path: entry },
        { id: 'a2', name: 'Sketch', bundleId: null, path: bundle },
      ],
      websites: [],
      folders: [],
      snapshot: null,
    };
    await receiveForReview(home, session, sent);
    assert.match(await pageText(session), /Notes, Sketch start from outside the application folders\. See Applications below\./);
    const sources = await session.run(
      'return [...document.querySelectorAll(".launch-sources li")].map((li) => li.innerText.replace(/\\s+/g, " ").trim());',
    );
    const warning = 'Outside the application folders: it starts only if you installed or trusted it on this computer.';
    assert.deepEqual(sources.value, [`Notes ${entry} ${warning}`, `Sketch ${bundle} ${warning}`]);

    await click(session, 'button', 'Save to library');
    await find(session, 'button', 'More workspace actions');
    await click(session, 'button', 'Launch Workspace');
    // The report is collapsed; its lines are there all the same.
    const report = await waitFor('the launch report', async () => {
      const lines = await session.run('return document.querySelector(".activity-lines")?.textContent ?? null;');
      return lines.value;
    });
    assert.match(report, /Not started: the launcher .*notes\.desktop is outside the application folders/);
    assert.match(report, /Not started: the application .*Sketch\.app is outside the application folders/);
    // Whatever a launch started would have written by now.
    await sleep(500);
    assert.equal(existsSync(ran), false, 'an untrusted launcher ran');
  });
});
