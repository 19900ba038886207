// Reading the game's picture in the browser tests: the canvas's pixels copied out of the page,
// counts of pixels of a kind in a box, differences between two pictures, and where the scenes'
// cameras put a world point on the 1280 x 720 picture.
import { decodePng } from './png.mjs';

// The canvas's drawing buffer (kept after presenting) as { width, height, data: RGBA bytes }; the
// browser encodes it as a PNG, far quicker than handing over its raw bytes.
export async function readPicture(page) {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  return decodePng(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

// Calls visit(r, g, b, offset) for each pixel of the w x h box centred on (x, y), clipped to the picture.
function eachPixel(picture, x, y, w, h, visit) {
  const left = Math.max(0, x - Math.floor(w / 2));
  const top = Math.max(0, y - Math.floor(h / 2));
  const right = Math.min(picture.width, x - Math.floor(w / 2) + w);
  const bottom = Math.min(picture.height, y - Math.floor(h / 2) + h);
  for (let row = top; row < bottom; ++row) {
    for (let column = left; column < right; ++column) {
      const offset = (row * picture.width + column) * 4;
      visit(picture.data[offset], picture.data[offset + 1], picture.data[offset + 2], offset);
    }
  }
}

// How many pixels of the w x h box centred on (x, y) satisfy kind(r, g, b).
export function count(picture, kind, x, y, w, h) {
  let n = 0;
  eachPixel(picture, x, y, w, h, (r, g, b) => { if (kind(r, g, b)) ++n; });
  return n;
}

// The kinds of pixel the scenes are told apart by: the grey background, the models' warm
// colours (red clearly above blue), the grid lines' dark.
export const notGrey = (r, g, b) => !(r === 192 && g === 192 && b === 192);
export const warm = (r, _g, b) => r > b + 60;
export const dark = (r, g, b) => r + g + b < 240;

// How many pixels of the w x h box centred on (x, y) differ between two pictures by more than a
// small tolerance (about 6 % of the colour range).
export function changed(a, b, x, y, w, h, tolerance = 15) {
  let n = 0;
  eachPixel(a, x, y, w, h, (r, g, bl, offset) => {
    const dr = r - b.data[offset];
    const dg = g - b.data[offset + 1];
    const db = bl - b.data[offset + 2];
    if (Math.sqrt((dr * dr + dg * dg + db * db) / 3) > tolerance) ++n;
  });
  return n;
}

// Screen position of world point p under a camera at `eye` looking at `target` with `up`,
// 60 degrees vertical, the picture's aspect `aspect`, on the 1280 x 720 picture.
function project(eye, target, up, aspect, p) {
  const sub = (a, b) => a.map((v, i) => v - b[i]);
  const dot = (a, b) => a.reduce((s, v, i) => s + v * b[i], 0);
  const unit = (a) => a.map((v) => v / Math.sqrt(dot(a, a)));
  const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
  const forward = unit(sub(target, eye));
  const right = unit(cross(up, forward));
  const upward = cross(forward, right);
  const d = sub(p, eye);
  const depth = dot(d, forward);
  const f = 1 / Math.tan(Math.PI / 6);
  return [
    Math.round(640 + (f / aspect) * (dot(d, right) / depth) * 640),
    Math.round(360 - f * (dot(d, upward) / depth) * 360),
  ];
}

// The play scene's camera: eye (0, 100, -25) looking at the origin, +z up, 16:9.
export const projectPlay = (x, y, z) => project([0, 100, -25], [0, 0, 0], [0, 0, 1], 16 / 9, [x, y, z]);
// The demo scene's camera: eye (0, 14, -32) looking at (0, 3, 8), +y up, 16:9.
export const projectDemo = (x, y, z) => project([0, 14, -32], [0, 3, 8], [0, 1, 0], 16 / 9, [x, y, z]);
// The title scene's camera: eye (0, 6, -25) looking at (0, 4, -15), +y up, 4:3 stretched to 16:9.
export const projectTitle = (x, y, z) => project([0, 6, -25], [0, 4, -15], [0, 1, 0], 4 / 3, [x, y, z]);
