// Smoke test of the browser-test harness: the static server answers as a <video> and a WebGL page
// need, and the system's Chromium renders with WebGL 2 and reports its console.
//   cd tests/web && npm ci && node --test harness.test.mjs
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser, openPage, startServer, waitForConsoleLine } from './harness.mjs';

const PAGE = `<!doctype html><canvas></canvas><script>
console.log('webgl2 ' + !!document.createElement('canvas').getContext('webgl2'));
</script>`;
const CLIP = Buffer.from(Array.from({ length: 1000 }, (_, i) => i % 256));

let folder;
let server;

before(async () => {
  folder = await mkdtemp(path.join(os.tmpdir(), 'tarkvane-serve-'));
  await mkdir(path.join(folder, 'site'));
  await writeFile(path.join(folder, 'site', 'index.html'), PAGE);
  await writeFile(path.join(folder, 'site', 'clip.webm'), CLIP);
  await writeFile(path.join(folder, 'site', 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  await writeFile(path.join(folder, 'outside.txt'), 'not served');
  server = await startServer(path.join(folder, 'site'));
});

after(async () => {
  await server?.stop();
  await rm(folder, { recursive: true, force: true });
});

// A raw request, since fetch() would resolve the `..` that the server must refuse by itself.
function get(requestPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request(new URL(server.url), { path: requestPath, headers }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('the server answers with the type, range and status a browser needs', async () => {
  const cases = [
    { path: '/', status: 200, type: 'text/html; charset=utf-8', body: Buffer.from(PAGE) },
    { path: '/game.wasm', status: 200, type: 'application/wasm' },
    { path: '/clip.webm', status: 200, type: 'video/webm', body: CLIP },
    { path: '/clip.webm', range: 'bytes=100-199', status: 206, range_out: 'bytes 100-199/1000', body: CLIP.subarray(100, 200) },
    { path: '/clip.webm', range: 'bytes=990-', status: 206, range_out: 'bytes 990-999/1000', body: CLIP.subarray(990) },
    { path: '/clip.webm', range: 'bytes=-4', status: 206, range_out: 'bytes 996-999/1000', body: CLIP.subarray(996) },
    { path: '/clip.webm', range: 'bytes=1000-', status: 416, range_out: 'bytes */1000' },
    { path: '/missing.js', status: 404 },
    { path: '/../outside.txt', status: 404 },
    { path: '/%2e%2e/outside.txt', status: 404 },
    { path: '/..%2foutside.txt', status: 404 },
  ];
  for (const c of cases) {
    const res = await get(c.path, c.range ? { Range: c.range } : {});
    const label = `${c.path} ${c.range ?? ''}`;
    assert.equal(res.status, c.status, label);
    assert.equal(res.headers['cache-control'], 'no-store', label);
    if (c.type) assert.equal(res.headers['content-type'], c.type, label);
    if (c.range_out) assert.equal(res.headers['content-range'], c.range_out, label);
    if (c.body) assert.deepEqual(res.body, c.body, label);
  }
});

test('a served page gets WebGL 2 and its console line arrives', async () => {
  const { browser, close } = await launchBrowser();
  try {
    const page = await openPage(browser, server.url);
    assert.deepEqual(page.viewport(), { width: 1280, height: 720 });
    assert.equal(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')), true);
    assert.equal(await waitForConsoleLine(page, /^webgl2 /), 'webgl2 true');
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await close();
  }
});
