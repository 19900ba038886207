// The page draws what the desktop draws: the play scene's first picture in the page beside the
// desktop build's (tests/web/reference/play_desktop.png, taken of the native game under Xvfb on
// the fixed-function device). Different rasterisers (SwiftShader here, Mesa's llvmpipe there)
// and text drawn by the browser instead of SDL_ttf leave about 0.8 % of the pixels more than two
// levels apart, nearly all of them in the overlay's anti-aliased text.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openGame, startSession } from './harness.mjs';
import { readPicture } from './pixels.mjs';
import { decodePng } from './png.mjs';

const REFERENCE = fileURLToPath(new URL('reference/play_desktop.png', import.meta.url));

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// The share of pixels whose channels all lie within `levels` of the reference's.
function shareWithin(picture, reference, levels) {
  let close = 0;
  const pixels = picture.width * picture.height;
  for (let i = 0; i < pixels * 4; i += 4) {
    const a = picture.data, b = reference.data;
    if (Math.abs(a[i] - b[i]) <= levels && Math.abs(a[i + 1] - b[i + 1]) <= levels && Math.abs(a[i + 2] - b[i + 2]) <= levels) ++close;
  }
  return close / pixels;
}

test('the play scene\'s first picture matches the desktop\'s', async () => {
  const reference = decodePng(await readFile(REFERENCE));
  const page = await openGame(session.browser, session.url);
  const picture = await readPicture(page);
  assert.equal(picture.width, reference.width);
  assert.equal(picture.height, reference.height);
  const share = shareWithin(picture, reference, 2);
  console.log(`pixels within 2 levels of the desktop's: ${(100 * share).toFixed(2)} %`);
  assert.ok(share >= 0.99, `only ${(100 * share).toFixed(2)} % of the pixels are within 2 levels of the desktop's`);
});
