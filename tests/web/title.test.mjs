// The title scene in the page (?scene=title): first a grey sky over the ground with the octopus at
// rest and no scallop near the centre; then the scallops meet on both sides of the centre and the
// ink burst darkens the sky.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openGame, pauseAtTick, startSession, waitFor } from './harness.mjs';
import { count, dark, notGrey, projectTitle, readPicture, warm } from './pixels.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('the title scene: the scallops meet at the centre and the ink darkens the sky', async () => {
  const page = await openGame(session.browser, session.url, { scene: 'title', digest: 1 });
  const octopus = projectTitle(0, 0.5, 0);
  const left = projectTitle(-10, 2, 0);
  const right = projectTitle(10, 2, 0);
  const sky = [640, 120, 300, 60];

  // The very first frame is drawn before the smoke turns lighting off, dark: wait past it.
  const start = await waitFor(page, 'the lit octopus under a grey sky', async () => {
    const picture = await readPicture(page);
    return count(picture, notGrey, ...sky) === 0 && count(picture, warm, ...octopus, 40, 30) > 40 && picture;
  });
  assert.ok(count(start, notGrey, 640, 620, 1200, 150) > 170000, 'no ground');
  assert.equal(count(start, warm, ...left, 60, 40), 0, 'a scallop is near the centre at the start');
  assert.equal(count(start, warm, ...right, 60, 40), 0, 'a scallop is near the centre at the start');

  // The scallops meet on update 191. A software rasteriser draws the burst's thousand smoke
  // particles slowly, so the game is held still tick by tick from a little before, and each
  // tick's picture read once drawn (past tick 200 every 30th: the ink stays for seconds). At 60
  // ticks a second it comes within 30 s.
  let tick = await pauseAtTick(page, 185);
  let met = null;
  for (; tick <= 1800; tick = await pauseAtTick(page, tick + (tick < 200 ? 1 : 30))) {
    const picture = await readPicture(page);
    if (count(picture, dark, ...sky) > 15000) {
      met = picture;
      break;
    }
  }
  assert.ok(met, 'no ink burst within 1800 ticks');
  assert.ok(count(met, warm, ...left, 60, 40) > 1200, 'no scallop left of the centre');
  assert.ok(count(met, warm, ...right, 60, 40) > 1200, 'no scallop right of the centre');
  assert.ok(!page.consoleLines.some((line) => /ERROR\[/.test(line)), 'the title world reported an error');
  assert.deepEqual(page.pageErrors, []);
});
