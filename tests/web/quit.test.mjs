// Quitting in the page: Escape asks "終了しますか？" in an in-page box with No focused, and the
// game does not tick while it is open; No (Return on the focused button) lets the game go on, Yes
// ends it: the page shows its end, the console says the exit code, and ?stats=1 prints the ticks.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openGame, startSession, waitFor, waitForConsoleLine } from './harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// The highest tick the console has printed a digest for (?digest=1 prints every tick).
function lastTick(page) {
  let last = 0;
  for (const line of page.consoleLines) {
    const match = /^tick (\d+) digest/.exec(line);
    if (match) last = Math.max(last, Number(match[1]));
  }
  return last;
}

const ticksPast = (page, tick) => waitFor(page, `a tick after ${tick}`, () => lastTick(page) > tick);

// The open question box as { text, buttons: [[label, answer]], focused } or null.
const question = (page) => page.evaluate(() => {
  const box = document.querySelector('.box-shade.question');
  if (!box) return null;
  return {
    text: box.querySelector('p').textContent,
    buttons: [...box.querySelectorAll('button')].map((b) => [b.textContent, b.dataset.answer]),
    focused: document.activeElement.textContent,
  };
});

const waitFrames = (page, frames) => page.evaluate((n) => new Promise((resolve) => {
  const next = () => (--n === 0 ? resolve() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), frames);

test('Escape asks to quit and pauses the game; No goes on, Yes ends the game with code 0', async () => {
  const page = await openGame(session.browser, session.url, { digest: 1, stats: 1 });
  await ticksPast(page, 10);

  await page.keyboard.press('Escape');
  const asked = await waitFor(page, 'the quit question', () => question(page));
  assert.deepEqual(asked, { text: '終了しますか？', buttons: [['Yes', '6'], ['No', '7']], focused: 'No' });

  // While it is open the page keeps drawing frames, but the game does not tick.
  const paused = lastTick(page);
  await waitFrames(page, 30);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
  assert.equal(lastTick(page), paused, 'the game ticked under the question');

  // Return answers the focused No: the box goes, the game goes on.
  await page.keyboard.press('Enter');
  await waitFor(page, 'the question closed', async () => (await question(page)) === null);
  await ticksPast(page, paused + 30);
  assert.equal(await page.$eval('#ended', (e) => getComputedStyle(e).display), 'none');
  assert.equal(await page.$eval('#canvas', (e) => getComputedStyle(e).display), 'block');

  await page.keyboard.press('Escape');
  await waitFor(page, 'the quit question, again', () => question(page));
  await page.click('.box-shade.question button[data-answer="6"]');
  await waitForConsoleLine(page, /^game ended with exit code 0$/);
  assert.equal(await page.$eval('#ended', (e) => getComputedStyle(e).display), 'flex');
  assert.equal(await page.$eval('#canvas', (e) => getComputedStyle(e).display), 'none');
  assert.equal(await page.$('.box-shade'), null);

  // The tick summary counts every tick the game made (the digests print one line per tick).
  const ticks = Number(/^ticks: (\d+)$/.exec(await waitForConsoleLine(page, /^ticks: \d+$/))[1]);
  assert.equal(ticks, lastTick(page));
  for (const field of ['interval p50', 'interval p99', 'interval max', 'within \\[16, 17\\] ms', 'update mean', 'draw mean']) {
    assert.ok(page.consoleLines.some((line) => new RegExp(`^${field}: [0-9.]+ (ms|%)$`).test(line)), `no "${field}" line`);
  }
  assert.deepEqual(page.pageErrors, []);
});
