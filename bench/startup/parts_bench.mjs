// What each part of our page costs: the minimal WebKitGTK window serves variants of the built page
// (ui/dist), from an empty page up to the whole page and the whole page without one kind of
// decoration, in turn, and reports for each the time from the spawn until its first frame after
// loading, and the memory of the process tree (the window and WebKit's helper processes, summed),
// against the empty page measured in the same runs. Prints a Markdown table.
// Usage: node parts_bench.mjs MINIMAL_WINDOW PAGE_FOLDER [RUNS]
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { benchHome, measure, median } from './measure.mjs';

const [minimal, pageFolder, runsText = '7'] = process.argv.slice(2);
const runs = Number(runsText);

// Every variant posts "first paint" after its first frame after the load event, the same way the
// page marks its first list (an animation frame, then a task).
const paintProbe = `<script>addEventListener('load', () => requestAnimationFrame(() => setTimeout(() =>
  webkit.messageHandlers.quillmarStartupMark.postMessage('first paint'))));</script>`;

const builtPage = readFileSync(join(pageFolder, 'index.html'), 'utf8');
const scriptTag = /<script type="module"[^>]*><\/script>/.exec(builtPage)[0];
const styleTag = /<link rel="stylesheet"[^>]*>/.exec(builtPage)[0];
const page = (head, body = '') => `<!doctype html><html lang="en"><head><meta charset="UTF-8">${paintProbe}${head}</head><body>${body}</body></html>`;
const withOverride = (css) => builtPage.replace('</head>', `${paintProbe}<style>${css}</style></head>`);

const effectsOff = `*, *::before, *::after { box-shadow: none !important; text-shadow: none !important;
  filter: none !important; backdrop-filter: none !important; -webkit-backdrop-filter: none !important;
  transition: none !important; animation: none !important; }`;
const systemFonts = `:root { --font-text: sans-serif !important; --font-display: sans-serif !important;
  --font-mono: monospace !important; }`;
const picturesOff = 'img, svg { display: none !important; }';
const pictureFolders = ['brand', 'icons', 'app-icons'];
const dialogsScript = (folder) => readdirSync(join(folder, 'assets')).filter((name) => name.startsWith('opened-later-')).map((name) => join('assets', name));

// `list`: the variant renders the page, so it is measured until its first list is painted too.
// `without`: the files taken out of the variant's copy of the page.
const variants = [
  { name: '(a) empty page', html: page('') },
  { name: '(b) style sheet alone', html: page(styleTag, '<div id="root"></div>') },
  // No element to render into: the script is parsed and its modules run, then rendering fails.
  { name: '(c) script, no rendering', html: page(scriptTag) },
  { name: '(d) whole page', html: withOverride(''), list: true },
  { name: '(e) whole page, no effects', html: withOverride(effectsOff), list: true },
  { name: '(f) whole page, generic system fonts', html: withOverride(systemFonts), list: true },
  { name: '(g) whole page, no pictures or icons', html: withOverride(picturesOff), list: true, without: () => pictureFolders },
  // The dialogs' script, which the page loads in the background once the first list is painted.
  { name: '(h) whole page, dialogs\' script not loaded', html: withOverride(''), list: true, without: dialogsScript },
];

const work = mkdtempSync(join(tmpdir(), 'quillmar-parts-bench-'));
const { home, env } = benchHome();
const results = variants.map(() => []);
try {
  for (const [index, variant] of variants.entries()) {
    variant.folder = join(work, String(index));
    cpSync(pageFolder, variant.folder, { recursive: true });
    for (const path of variant.without?.(variant.folder) ?? []) rmSync(join(variant.folder, path), { recursive: true, force: true });
    writeFileSync(join(variant.folder, 'index.html'), variant.html);
  }
  for (let i = 0; i < runs; i++) {
    // In turn, so that all see the same machine state.
    for (const [index, variant] of variants.entries()) {
      const last = variant.list ? ['first paint', 'first list painted'] : 'first paint';
      results[index].push(await measure(minimal, [variant.folder], 'minimal-mark', last, env));
    }
  }
} finally {
  rmSync(work, { recursive: true, force: true });
  rmSync(home, { recursive: true, force: true });
}

const range = (values, digits) => `${Math.min(...values).toFixed(digits)}–${Math.max(...values).toFixed(digits)}`;
const signed = (value, digits) => `${value >= 0 ? '+' : ''}${value.toFixed(digits)}`;
const column = (list, pick) => list.map(pick).filter((value) => value !== undefined);
// A measure's median and spread, and its difference to the empty page's median.
function cell(index, pick, digits) {
  const values = column(results[index], pick);
  if (!values.length) return '– | –';
  const middle = median(values);
  const base = column(results[0], pick);
  const difference = base.length ? signed(middle - median(base), digits) : '–';
  return `${middle.toFixed(digits)} (${range(values, digits)}) | ${difference}`;
}
// The first list is painted only by the variants that render the page: its median and spread.
function listCell(index) {
  const values = column(results[index], (r) => r.marks['first list painted']);
  return values.length ? `${median(values).toFixed(0)} (${range(values, 0)})` : '–';
}
console.log(`${runs} runs each, in turn; medians (min–max); differences against (a)\n`);
console.log('| variant | first paint, ms | vs (a) | first list painted, ms | idle PSS, MiB | vs (a) | of it anonymous | vs (a) | RSS of files | vs (a) |');
console.log('|---|---|---|---|---|---|---|---|---|---|');
for (const [index, variant] of variants.entries()) {
  const cells = [
    cell(index, (r) => r.marks['first paint'], 0), listCell(index),
    cell(index, (r) => r.idlePssMiB, 1), cell(index, (r) => r.idlePssAnonMiB, 1), cell(index, (r) => r.idleRssFileMiB, 1),
  ];
  console.log(`| ${variant.name} | ${cells.join(' | ')} |`);
}
