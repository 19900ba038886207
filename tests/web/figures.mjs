// The web build's figures for the README: download sizes, the time from opening the page to the
// game's first picture, and the tick pacing `?stats=1` reports after a run of the play scene in
// headless Chromium, with the animation frames the browser gave meanwhile.
//   node tests/web/figures.mjs BUILD_DIR [SECONDS]
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openPage, startServer, waitForConsoleLine } from './harness.mjs';

const build = process.argv[2] ?? 'build-web';
const seconds = Number(process.argv[3] ?? 20);

async function sizes() {
  const rows = [];
  for (const ext of ['wasm', 'data', 'js', 'html']) {
    const file = path.join(build, `tarkvane.${ext}`);
    const bytes = (await stat(file)).size;
    const gzipped = gzipSync(await readFile(file), { level: 9 }).length;
    rows.push(`| tarkvane.${ext} | ${(bytes / 1024).toFixed(0)} KiB | ${(gzipped / 1024).toFixed(0)} KiB |`);
  }
  return rows;
}

// Milliseconds from the page's navigation to the first frame showing the play scene's grey sky.
async function firstPicture(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const pixel = new Uint8Array(4);
    function look() {
      const gl = canvas.getContext('webgl2');
      if (gl && canvas.width === 1280) {
        gl.readPixels(640, 620, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        if (pixel[0] > 150 && pixel[0] === pixel[1] && pixel[1] === pixel[2]) return resolve(performance.now());
      }
      requestAnimationFrame(look);
    }
    look();
  }));
}

const server = await startServer(build);
const { browser, close } = await launchBrowser();
try {
  const page = await openPage(browser, `${server.url}tarkvane.html?stats=1`);
  const firstMs = await firstPicture(page);
  // The page can tick at most once an animation frame: count the frames the browser gives.
  await page.evaluate(() => {
    window.framesGiven = 0;
    (function count() { window.framesGiven++; requestAnimationFrame(count); })();
  });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const frames = await page.evaluate(() => window.framesGiven);
  await page.keyboard.press('Escape');
  await page.waitForSelector('.box-shade.question button[data-answer="6"]');
  await page.click('.box-shade.question button[data-answer="6"]');
  await waitForConsoleLine(page, /^main thread cpu:/, 30000);
  const summary = page.consoleLines.filter((line) => /^(ticks|interval|within|update|draw|process|main thread)/.test(line));
  console.log('| File | Size | gzip -9 |\n|---|---|---|');
  console.log((await sizes()).join('\n'));
  console.log(`\nfirst picture: ${firstMs.toFixed(0)} ms after navigation\n`);
  console.log(`animation frames: ${frames} in ${seconds} s (${(frames / seconds).toFixed(1)} a second)`);
  console.log(summary.join('\n'));
} finally {
  await close();
  await server.stop();
}
