// The demo scene in the page (?scene=demo): the marker floats over the tank's start; W held drives
// the tank away from the camera, up the screen, with the marker, while the two interface sprites
// keep every pixel; the video in its rectangle at the upper right plays, and nothing else moves.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { holdKey, openGame, startSession, waitFor } from './harness.mjs';
import { changed, count, notGrey, projectDemo, readPicture } from './pixels.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// Centre [x, y, count] of the box around the marker's amber pixels in the column the tank drives
// along (x 560..719, y 40..559), or [-1, -1, 0].
function markerCentre(picture) {
  let left = Infinity, right = -1, top = Infinity, bottom = -1, n = 0;
  for (let y = 40; y < 560; ++y) {
    for (let x = 560; x < 720; ++x) {
      const offset = (y * picture.width + x) * 4;
      const [r, g, b] = picture.data.subarray(offset, offset + 3);
      if (!(r > 150 && b < 90 && g > 0.45 * r && g < 0.85 * r)) continue;
      left = Math.min(left, x); right = Math.max(right, x);
      top = Math.min(top, y); bottom = Math.max(bottom, y);
      ++n;
    }
  }
  return n ? [Math.round((left + right) / 2), Math.round((top + bottom) / 2), n] : [-1, -1, 0];
}

const red = (r, g, b) => r > 180 && g < 90 && b < 90;
const paleBlue = (r, g, b) => b > 200 && g > 170 && r > 120 && r < b - 20;

// The panel at the lower left (312 x 156) and the compass at the lower right (137 x 137).
const panel = [640 - 449, 622, 312, 156];
const compass = [640 + 549, 622, 137, 137];
// The video's rectangle (200 x 150 centred on (1089, 135)), with a margin for its filtered edges,
// and the debug text's three lines at the top left (its frame rate changes).
const video = [1089, 135, 200, 150];
const videoWithEdges = [1089, 135, 206, 156];
const debugText = [210, 28, 420, 56];

// Pixels changed between two pictures outside the given boxes (each [x, y, w, h] centred).
function changedOutside(a, b, boxes) {
  const masked = (picture) => {
    const data = Buffer.from(picture.data);
    for (const [x, y, w, h] of boxes) {
      for (let row = Math.max(0, y - h / 2); row < Math.min(picture.height, y + h / 2); ++row) {
        data.fill(0, (row * picture.width + Math.max(0, x - w / 2)) * 4, (row * picture.width + Math.min(picture.width, x + w / 2)) * 4);
      }
    }
    return { ...picture, data };
  };
  return changed(masked(a), masked(b), 640, 360, 1280, 720);
}

test('the demo scene: W drives the tank and its marker up the screen, the sprites stay, the video plays', async () => {
  const page = await openGame(session.browser, session.url, { scene: 'demo' });

  const [startX, startY] = projectDemo(0, 7, 0);
  const before = await waitFor(page, `the marker over the tank's start (${startX}, ${startY})`, async () => {
    const picture = await readPicture(page);
    const [x, y, n] = markerCentre(picture);
    return n > 200 && Math.abs(x - startX) <= 6 && Math.abs(y - startY) <= 6 && picture;
  });
  const [, beforeY] = markerCentre(before);
  assert.ok(count(before, paleBlue, ...panel) > 400, 'no panel at the lower left');
  assert.ok(count(before, red, compass[0], compass[1], 100, 100) > 150, 'no compass at the lower right');

  // The game ticks no faster than the page draws, so W is held until the marker is well on its way.
  await holdKey(page, 'KeyW', {
    until: () => waitFor(page, 'the marker on its way up', async () => {
      const [, y, n] = markerCentre(await readPicture(page));
      return n > 0 && y < beforeY - 30;
    }),
  });
  // The tank rolls on a little after W is let go: wait until the marker stays put.
  let previous = [];
  const after = await waitFor(page, 'the marker at rest after driving', async () => {
    const picture = await readPicture(page);
    const centre = markerCentre(picture);
    const still = centre[2] > 0 && centre[0] === previous[0] && centre[1] === previous[1];
    previous = centre;
    return still && picture;
  }, { everyMs: 300 });
  const [afterX, afterY] = markerCentre(after);
  assert.ok(afterY < beforeY - 15, `the marker did not move up the screen: row ${beforeY}, then ${afterY}`);
  assert.ok(Math.abs(afterX - 640) <= 4, `the marker left the tank's column: x ${afterX}`);
  const [tankX, tankY] = projectDemo(0, 1.2, 0);
  assert.ok(changed(before, after, tankX, tankY, 60, 30) > 600, `the tank is still at its start (${tankX}, ${tankY})`);
  assert.equal(changed(before, after, ...panel), 0, 'the panel changed');
  assert.equal(changed(before, after, ...compass), 0, 'the compass changed');

  // The video: first shown (the sky no longer shows through its rectangle), then playing.
  await waitFor(page, 'the video shown', async () => {
    const picture = await readPicture(page);
    return count(picture, notGrey, 640, 120, 200, 100) === 0 && count(picture, notGrey, video[0], video[1], 190, 140) > 25000;
  });
  let a = await readPicture(page);
  const b = await waitFor(page, 'the video moved on', async () => {
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
    const next = await readPicture(page);
    if (changed(a, next, ...video) > 3000) return next;
    a = next;
    return null;
  }, { everyMs: 0 });
  assert.equal(changedOutside(a, b, [videoWithEdges, debugText]), 0, 'pixels changed outside the video');
  assert.ok(!page.consoleLines.some((line) => /ERROR|^video /.test(line)), 'the demo reported an error');
  assert.deepEqual(page.pageErrors, []);
});
