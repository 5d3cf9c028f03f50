// A small desktop for the window tests, inside a test's home folder: three applications with icons
// of their own (one found by absolute path, one through the user's icon theme), a Chromium whose
// open tabs sit in its session file, an editor that opens folders, an application that notes each
// argument apart, the Notes application and Chromium running, a loopback site
// that serves the tabs' favicon, and a default web browser. Every application only notes what it
// was started with, so a launch can be checked line by line.
import { spawn } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readlinkSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { stopProgram, waitFor } from './harness.mjs';

// The drawn icons' main colours, which a test can find again in the rendered pictures.
export const kNotesColour = [245, 166, 35];
export const kEditorColour = [42, 157, 143];
export const kChromiumColour = [66, 133, 244];

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function pngChunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A size × size RGBA PNG: a rounded square of `colour` with a white bar across its middle.
export function drawnPng(size, colour) {
  const rows = [];
  const radius = size / 5;
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(1 + size * 4);
    for (let x = 0; x < size; x++) {
      const dx = Math.max(radius - x - 0.5, x + 0.5 - (size - radius), 0);
      const dy = Math.max(radius - y - 0.5, y + 0.5 - (size - radius), 0);
      const inside = dx * dx + dy * dy <= radius * radius;
      const bar = Math.abs(y + 0.5 - size / 2) < size / 12 && x > size / 4 && x < (size * 3) / 4;
      const pixel = !inside ? [0, 0, 0, 0] : bar ? [255, 255, 255, 255] : [...colour, 255];
      row.set(pixel, 1 + x * 4);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits per sample, RGBA, no interlacing
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk('IHDR', header),
    pngChunk('IDAT', deflateSync(Buffer.concat(rows))),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
}

function drawnSvg([r, g, b], mark) {
  return (
    '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">' +
    `<rect x="4" y="4" width="56" height="56" rx="14" fill="rgb(${r},${g},${b})"/>${mark}</svg>`
  );
}

// Chromium's session file ("SNSS", version 3): each tab's window, position and one navigation.
function snssSession(windows) {
  const int32s = (...values) => {
    const buffer = Buffer.alloc(values.length * 4);
    values.forEach((value, i) => buffer.writeInt32LE(value, i * 4));
    return buffer;
  };
  const padded = (bytes) => Buffer.concat([bytes, Buffer.alloc((4 - (bytes.length % 4)) % 4)]);
  const record = (id, payload) => {
    const head = Buffer.alloc(3);
    head.writeUInt16LE(payload.length + 1);
    head[2] = id;
    return Buffer.concat([head, payload]);
  };
  const parts = [Buffer.from('SNSS'), int32s(3)];
  let tabId = 0;
  windows.forEach((tabs, w) => {
    tabs.forEach(({ url, title }, position) => {
      tabId += 1;
      const address = Buffer.from(url, 'utf8');
      const name = Buffer.from(title, 'utf16le');
      const fields = Buffer.concat([
        int32s(tabId, 0),
        padded(Buffer.concat([int32s(address.length), address])),
        padded(Buffer.concat([int32s(title.length), name])),
        int32s(0, 0), // page state (empty), transition
      ]);
      parts.push(record(0, int32s(w + 1, tabId)), record(2, int32s(tabId, position)));
      parts.push(record(6, Buffer.concat([int32s(fields.length), fields])));
    });
  });
  return Buffer.concat(parts);
}

// Answers every request with a short page, and /favicon.ico with a drawn icon.
function startSite() {
  const favicon = drawnPng(32, [230, 57, 70]);
  const server = createServer((request, response) => {
    if (request.url === '/favicon.ico') {
      response.writeHead(200, { 'content-type': 'image/png' });
      response.end(favicon);
    } else {
      response.writeHead(200, { 'content-type': 'text/html' });
      response.end('<title>Fixture site</title>');
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function writeEntry(folder, id, lines) {
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, `${id}.desktop`), ['[Desktop Entry]', 'Type=Application', ...lines, ''].join('\n'));
  return join(folder, `${id}.desktop`);
}

// A program that runs until it is told to end, or until the test that started it has gone: a copy
// of the shell under `program`'s name, waiting for the end of its input, which the test holds.
function startStandIn(home, program) {
  const child = spawn(program, ['-c', 'read _'], { env: home.env, stdio: ['pipe', 'ignore', 'ignore'] });
  const ended = new Promise((resolve) => child.once('exit', resolve));
  return { pid: child.pid, stop: () => (child.kill('SIGTERM'), ended) };
}

// Whether `pid` runs `program` yet: until its exec, a started child is still a copy of node.
function runs(pid, program) {
  try {
    return readlinkSync(`/proc/${pid}/exe`) === program;
  } catch {
    return false;
  }
}

// Builds the desktop in `home` (from makeHome), sets the environment the program needs in
// home.env, and starts what runs on it. Call stop() before home.cleanup().
export async function makeFixtureDesktop(home) {
  const { root, env } = home;
  const bin = join(root, 'bin');
  const systemShare = join(root, 'system-share');
  mkdirSync(bin, { recursive: true });
  // Applications of the "system" come from a folder of ours listed before the real ones, which
  // keep the engine's settings schemas, MIME data and fonts available.
  env.XDG_DATA_DIRS = [systemShare, env.XDG_DATA_DIRS || '/usr/local/share:/usr/share'].join(':');

  const launched = join(root, 'launched.log');
  const record = join(root, 'record');
  writeFileSync(record, `#!/bin/sh\nprintf '%s\\n' "$*" >> '${launched}'\n`, { mode: 0o755 });
  // Notes each argument apart, in brackets, so that a test sees where one ends: "NAME [ARG]…".
  const recordEach = join(root, 'record-each');
  writeFileSync(
    recordEach,
    `#!/bin/sh\nline=$1\nshift\nfor a in "$@"; do line="$line [$a]"; done\nprintf '%s\\n' "$line" >> '${launched}'\n`,
    { mode: 0o755 },
  );
  // The running programs are copies of the shell: their own executable is what the running
  // application detection matches against an entry's Exec, and Chromium's tab reader looks for a
  // process named chromium.
  const notesProgram = join(bin, 'fixture-notes');
  const chromiumProgram = join(bin, 'chromium');
  for (const program of [notesProgram, chromiumProgram]) copyFileSync('/bin/dash', program);

  const icons = join(root, 'icons');
  mkdirSync(icons, { recursive: true });
  writeFileSync(join(icons, 'notes.svg'), drawnSvg(kNotesColour, '<path d="M20 24h24M20 32h24M20 40h16" stroke="#fff" stroke-width="4"/>'));
  writeFileSync(join(icons, 'chromium.svg'), drawnSvg(kChromiumColour, '<circle cx="32" cy="32" r="10" fill="#fff"/>'));
  const theme = join(env.XDG_DATA_HOME, 'icons/hicolor');
  mkdirSync(join(theme, '48x48/apps'), { recursive: true });
  writeFileSync(join(theme, 'index.theme'), '[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n');
  writeFileSync(join(theme, '48x48/apps/org.example.Editor.png'), drawnPng(48, kEditorColour));

  const userApps = join(env.XDG_DATA_HOME, 'applications');
  const applications = {
    notes: writeEntry(userApps, 'org.example.Notes', [
      'Name=Fixture Notes',
      `Exec=${notesProgram} ${record} notes %U`,
      `Icon=${join(icons, 'notes.svg')}`,
    ]),
    editor: writeEntry(userApps, 'org.example.Editor', ['Name=Fixture Editor', `Exec=${record} editor %U`, 'Icon=org.example.Editor']),
    // An editor that opens folders, and an application started with arguments of its own.
    code: writeEntry(userApps, 'org.example.Code', ['Name=Fixture Code', `Exec=${recordEach} code %F`, 'MimeType=inode/directory;']),
    writer: writeEntry(userApps, 'org.example.Writer', ['Name=Fixture Writer', `Exec=${recordEach} writer %F`]),
    chromium: writeEntry(join(systemShare, 'applications'), 'chromium', [
      'Name=Chromium',
      `Exec=${chromiumProgram} %U`,
      `Icon=${join(icons, 'chromium.svg')}`,
    ]),
  };
  // The default browser, which opens every web address of a launch.
  writeEntry(userApps, 'fixture-browser', ['Name=Fixture Browser', `Exec=${record} browser %u`, 'NoDisplay=true',
    'MimeType=x-scheme-handler/http;x-scheme-handler/https;']);
  writeFileSync(join(env.XDG_CONFIG_HOME, 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=fixture-browser.desktop\nx-scheme-handler/https=fixture-browser.desktop\n');

  const site = await startSite();
  const origin = `http://127.0.0.1:${site.address().port}`;
  const tabs = [
    { url: `${origin}/docs`, title: 'Fixture Docs' },
    { url: `${origin}/board`, title: 'Fixture Board' },
    { url: 'chrome://settings/', title: 'Settings' },
  ];
  const sessions = join(root, '.config/chromium/Default/Sessions');
  mkdirSync(sessions, { recursive: true });
  writeFileSync(join(sessions, 'Session_13370000000000000'), snssSession([tabs.slice(0, 2), tabs.slice(2)]));

  const running = [];
  const stop = async () => {
    await Promise.all(running.map((program) => program.stop()));
    site.closeAllConnections();
    await new Promise((resolve) => site.close(resolve));
  };
  try {
    for (const program of [notesProgram, chromiumProgram]) {
      const started = startStandIn(home, program);
      running.push(started);
      await waitFor(`${program} to run`, () => runs(started.pid, program));
    }
  } catch (error) {
    await stop();
    throw error;
  }

  return {
    applications,
    origin,
    tabs: tabs.slice(0, 2),
    // What the fixture's programs were started with, one line each: "NAME ARGUMENTS…".
    launched: () => (existsSync(launched) ? readFileSync(launched, 'utf8').split('\n').filter(Boolean) : []),
    stop,
  };
}

// Ends a test's program, then its fixture desktop, then removes its home folder, each even when
// an earlier step fails.
export async function stopWithDesktop(program, desktop, home) {
  try {
    await stopProgram(program);
  } finally {
    await desktop?.stop();
    home?.cleanup();
  }
}
