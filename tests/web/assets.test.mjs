// The page's answers to what it cannot have. A texture missing from the page's data shows its box
// over the game, which goes on, and the console gives the box and the reason; a browser without
// WebGL2 gets a message saying so instead of the game, and no exception.
import assert from 'node:assert/strict';
import { copyFile, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { openPage, startSession, waitFor, waitForConsoleLine, webBuild } from './harness.mjs';

// A copy of the page in a temporary folder, whose data package lists `file` under another name of
// the same length: the game finds no such file.
async function pageWithout(file) {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'tarkvane-assets-'));
  for (const ext of ['html', 'wasm', 'data']) {
    await copyFile(path.join(webBuild(), `tarkvane.${ext}`), path.join(folder, `tarkvane.${ext}`));
  }
  const script = await readFile(path.join(webBuild(), 'tarkvane.js'), 'utf8');
  const listed = `"filename":"/data/${file}"`;
  assert.ok(script.includes(listed), `the data package lists no ${file}`);
  await writeFile(path.join(folder, 'tarkvane.js'), script.replace(listed, `"filename":"/data/${file.slice(0, -1)}_"`));
  return folder;
}

test('a missing texture shows its box over the running game and logs why', async () => {
  const folder = await pageWithout('TEXTURE/effect000.jpg');
  const session = await startSession(folder);
  try {
    const page = await openPage(session.browser, `${session.url}/tarkvane.html?digest=1`);
    const reason = await waitForConsoleLine(page, /effect000\.jpg refused: /);
    assert.match(reason, /^image data.TEXTURE.effect000\.jpg refused: .+/);
    await waitForConsoleLine(page, /^\[TEXTURE LOAD ERROR!!\] テクスチャファイルの読み込みに失敗しました!$/);
    const box = await waitFor(page, 'the box in the page', () => page.evaluate(() => {
      const shade = document.querySelector('.box-shade.note');
      return shade && [shade.querySelector('h1').textContent, shade.querySelector('p').textContent];
    }));
    assert.deepEqual(box, ['TEXTURE LOAD ERROR!!', 'テクスチャファイルの読み込みに失敗しました!']);
    // A note does not stop the game: it keeps ticking under the box.
    const ticked = page.consoleLines.filter((line) => /^tick /.test(line)).length;
    await waitFor(page, 'ticks under the box', () => page.consoleLines.filter((line) => /^tick /.test(line)).length > ticked + 30);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await session.close();
    await rm(folder, { recursive: true, force: true });
  }
});

test('a browser without WebGL2 is told so, without an exception', async () => {
  const session = await startSession(webBuild(), { args: ['--disable-webgl', '--disable-3d-apis'] });
  try {
    const page = await openPage(session.browser, `${session.url}/tarkvane.html`);
    await waitForConsoleLine(page, /^no WebGL2$/);
    const status = await waitFor(page, 'the status text', () => page.$eval('#status', (e) => e.style.display !== 'none' && e.textContent));
    assert.match(status, /WebGL2/);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await session.close();
  }
});
