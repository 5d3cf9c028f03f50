// Renders our SVG drawings to the PNG files the page uses, with Debian's Chromium. Run once after
// changing a drawing (npm run images); the PNGs are committed.

import { mkdir, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { images } from './images.mjs';

const publicDir = join(dirname(fileURLToPath(import.meta.url)), '..', 'public');

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  for (const [file, { size, svg }] of Object.entries(images)) {
    const page = await browser.newPage({ viewport: { width: size, height: size } });
    const sized = svg.replace(/width="\d+" height="\d+"/, `width="${size}" height="${size}"`);
    await page.setContent(`<html><body style="margin:0;background:transparent">${sized}</body></html>`);
    const png = await page.locator('svg').screenshot({ omitBackground: true });
    const target = join(publicDir, file);
    await mkdir(dirname(target), { recursive: true });
    await writeFile(target, png);
    console.log(`wrote public/${file} (${size} × ${size})`);
    await page.close();
  }
} finally {
  await browser.close();
}
