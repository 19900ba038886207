// A recorded session replayed in the page (?replay=URL&digest=1): the committed play-scene
// recording (Enter held once, then Escape answered Yes) fetched from the page's own site gives the
// same ticks as on the desktop: the block registers in cell (4, 5) on tick 450, the run ends on
// tick 631 with the recorded state and exit code 0, at the recording's pace and fast.
import assert from 'node:assert/strict';
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { openPage, startSession, waitForConsoleLine, webBuild } from './harness.mjs';

const RECORDING = fileURLToPath(new URL('../e2e/sessions/play_enter.session', import.meta.url));

// The page and the recording served from one folder.
let folder;
let session;
before(async () => {
  folder = await mkdtemp(path.join(os.tmpdir(), 'tarkvane-replay-'));
  for (const ext of ['html', 'js', 'wasm', 'data']) {
    await copyFile(path.join(webBuild(), `tarkvane.${ext}`), path.join(folder, `tarkvane.${ext}`));
  }
  await copyFile(RECORDING, path.join(folder, 'play_enter.session'));
  session = await startSession(folder);
});
after(async () => {
  await session?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

// At the recording's pace, and as fast as the page goes (?fast=1: several ticks a frame).
for (const [name, fast] of [['at its pace', ''], ['fast', '&fast=1']]) {
  test(`the play recording replays in the page to the desktop's ticks, ${name}`, async () => {
    const page = await openPage(session.browser, `${session.url}/tarkvane.html?replay=play_enter.session&digest=1${fast}`);
    await waitForConsoleLine(page, /^game ended with exit code \d+$|^recording: /, 120000);
    const lines = page.consoleLines;
    assert.ok(lines.includes('game ended with exit code 0'), `the replay did not end with 0:\n${lines.filter((l) => !/^tick /.test(l)).slice(-20).join('\n')}`);
    // The tick whose update put the block into cell (4, 5): the first digest after its grid line.
    const registered = lines.findIndex((line) => /x:4, z:5/.test(line));
    assert.ok(registered >= 0, 'the block never registered in cell (4, 5)');
    const arrival = lines.slice(registered).find((line) => /^tick \d+ digest/.test(line));
    assert.match(arrival, /^tick 450 digest /);
    const digests = lines.filter((line) => /^tick \d+ digest [0-9a-f]+$/.test(line));
    assert.equal(digests.at(-1), 'tick 631 digest 34981c1d1cdc9583');
    assert.equal(await page.$eval('#ended', (e) => getComputedStyle(e).display), 'flex');
    assert.deepEqual(page.pageErrors, []);
  });
}
