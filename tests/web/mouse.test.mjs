// The mouse in a page smaller than the picture: the canvas keeps the picture's shape, centred, and
// the game reads the pointer in picture coordinates, as in a maximised desktop window. What the
// game read is what its overlay prints ("Mouse X:… Y:…"), read back by OCR from the canvas.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { openGame, startSession } from './harness.mjs';

let session;
let folder;
before(async () => {
  session = await startSession();
  folder = mkdtempSync(path.join(tmpdir(), 'tarkvane_web_mouse.'));
});
after(async () => {
  await session?.close();
  rmSync(folder, { recursive: true, force: true });
});

const waitFrames = (page, frames) => page.evaluate((n) => new Promise((resolve) => {
  const next = () => (--n === 0 ? resolve() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), frames);

// The mouse position the overlay prints, as [x, y], from the canvas's own 1280 x 720 pixels: the
// overlay's top-left lines, enlarged and made black on white for Tesseract.
async function overlayMouse(page) {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  const canvas = path.join(folder, 'canvas.png');
  const overlay = path.join(folder, 'overlay.png');
  writeFileSync(canvas, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
  execFileSync('convert', [canvas, '-crop', '420x64+0+0', '-resize', '300%', '-colorspace', 'Gray',
    '-threshold', '80%', '-negate', overlay]);
  const text = execFileSync('tesseract', [overlay, 'stdout', '--psm', '6'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
  const match = /Mouse X:\s*(-?\d+)\.\d+\s*Y:\s*(-?\d+)\.\d+/.exec(text);
  assert.ok(match, `no mouse line in the overlay:\n${text}`);
  return [Number(match[1]), Number(match[2])];
}

test('an 800 x 600 page shows the picture at 800 x 450, centred, and the pointer reads in picture coordinates', async () => {
  const page = await openGame(session.browser, session.url);
  await page.setViewport({ width: 800, height: 600 });
  await waitFrames(page, 3);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  assert.deepEqual(box, [0, 75, 800, 450]);
  // Page points and the picture points they are.
  const cases = [
    [[400, 300], [640, 360]],
    [[200, 412.5], [320, 540]],
    [[780, 90], [1248, 24]],
  ];
  for (const [[x, y], expected] of cases) {
    await page.mouse.move(x, y);
    await waitFrames(page, 4);
    assert.deepEqual(await overlayMouse(page), expected, `page point (${x}, ${y})`);
  }
});
