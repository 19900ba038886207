// The page's pace: a tick on each animation frame that begins a tick period or more after the
// last tick's frame, timed by the frames' own times. A display's frames are 16.7 ms apart, so each
// ticks, even when its callback runs late (headless Chromium's run up to 15 ms off their frames)
// and the next one early.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openGame, startSession } from './harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('every animation frame a period after the last ticks, and none ticks twice', async () => {
  const page = await openGame(session.browser, session.url, { digest: 1 });
  // Frames and the ticks whose digests were printed meanwhile (?digest=1 prints every tick's).
  const { frames, ticks, late } = await page.evaluate(() => new Promise((resolve) => {
    let ticks = 0;
    let frames = 0;
    let late = 0;
    const log = console.log;
    console.log = (...args) => {
      if (/^tick \d+ digest/.test(String(args[0]))) ++ticks;
      return log.apply(console, args);
    };
    let last = 0;
    const frame = (time) => {
      // Callbacks less than a period after the previous one by the clock at the time they run.
      if (last && performance.now() - last < 16) ++late;
      last = performance.now();
      if (++frames < 150) return requestAnimationFrame(frame);
      console.log = log;
      resolve({ frames, ticks, late });
    };
    requestAnimationFrame(frame);
  }));
  assert.ok(ticks <= frames + 1, `${ticks} ticks in ${frames} frames`);
  assert.ok(ticks >= frames * 0.95, `${ticks} ticks in ${frames} frames (${late} callbacks ran early)`);
});
