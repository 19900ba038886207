// The play scene in the page: the grid, the octopus at the centre and the two scallops drawn where
// the camera puts them, the "map data" text at the top right; Enter launches the right-hand block,
// which slides toward -x, stops in the cell beside the octopus, and its code shows in the text.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { holdKey, openGame, startSession, waitFor } from './harness.mjs';
import { changed, count, dark, notGrey, projectPlay, readPicture, warm } from './pixels.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// The map text's nine rows of nine codes: rows 18 pixels apart from y = 20 (14 high), the codes
// 16 pixels apart; the octopus's code is the fifth row's fifth, the cell beside it the sixth.
const mapRow = (row) => [1215, 27 + 18 * row, 150, 14];
const mapCode = (column) => [1211 + 16 * (column - 5), 99, 10, 14];

test('the play scene shows its grid and models; Enter brings the block beside the octopus', async () => {
  const page = await openGame(session.browser, session.url);
  const start = await readPicture(page);

  for (let k = 0; k <= 9; ++k) {
    const edge = -22.5 + 5 * k;
    const [ax, ay] = projectPlay(-12.5, 0, edge);
    assert.ok(count(start, dark, ax, ay, 3, 5) > 0, `no grid line along x at z = ${edge} (${ax}, ${ay})`);
    const [bx, by] = projectPlay(edge, 0, 12.5);
    assert.ok(count(start, dark, bx, by, 5, 3) > 0, `no grid line along z at x = ${edge} (${bx}, ${by})`);
  }
  for (const [x, z] of [[-20, 20], [20, -20], [-10, -15]]) {
    const [cx, cy] = projectPlay(x, 0, z);
    assert.equal(count(start, notGrey, cx, cy, 9, 9), 0, `the centre of cell (${x}, ${z}) is not grey`);
  }
  assert.equal(count(start, notGrey, 640, 640, 200, 100), 0, 'the picture below the grid is not grey');

  const octopus = projectPlay(0, 0, 0);
  const block = projectPlay(50, 0, 0);
  const beside = projectPlay(5, 0, 0);
  const other = projectPlay(-50, 0, 0);
  assert.ok(count(start, warm, ...octopus, 24, 24) > 60, 'no octopus at the centre');
  assert.ok(count(start, warm, ...block, 24, 24) > 100, 'no block at (50, 0, 0)');
  assert.ok(count(start, warm, ...other, 24, 24) > 100, 'no block at (-50, 0, 0)');
  assert.equal(count(start, warm, ...beside, 16, 16), 0, 'the cell beside the octopus is taken before Enter');
  assert.ok(count(start, notGrey, 1205, 9, 140, 16) > 30, 'no "map data" title at the top right');

  await holdKey(page, 'Enter');
  // The block needs 450 ticks to arrive; a slow page ticks slower than 60 times a second.
  await waitFor(page, 'the block beside the octopus', async () =>
    count(await readPicture(page), warm, ...beside, 16, 16) > 80, { timeoutMs: 90000, everyMs: 500 });
  // It stays there: the picture of a little later is the one checked.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1000)));
  const end = await readPicture(page);

  assert.equal(count(end, warm, ...block, 40, 40), 0, 'the block is still at (50, 0, 0)');
  assert.ok(count(end, warm, ...beside, 16, 16) > 80, 'no block in the cell beside the octopus');
  assert.ok(count(end, warm, ...octopus, 24, 24) > 60, 'the octopus is gone');
  assert.ok(count(end, warm, ...other, 24, 24) > 100, 'the other block moved');
  assert.equal(count(end, warm, ...projectPlay(10, 0, 0), 8, 20), 0, 'the block went past the cell beside the octopus');

  for (const row of [0, 1, 2, 3, 5, 6, 7, 8]) {
    assert.equal(changed(start, end, ...mapRow(row)), 0, `map row ${row} changed`);
  }
  assert.equal(changed(start, end, ...mapCode(5)), 0, "the octopus's code changed");
  assert.ok(changed(start, end, ...mapCode(6)) > 0, 'no new code beside the octopus');
  // Every file the page asked its site for was there.
  assert.deepEqual(page.consoleLines.filter((line) => /^Failed to load resource/.test(line)), []);
  assert.deepEqual(page.pageErrors, []);
});
