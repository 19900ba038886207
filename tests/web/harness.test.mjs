// Smoke test of the browser-test harness: the system's Chromium renders a served page with WebGL 2
// and reports its console (the server on its own is server.test.mjs's).
//   cd tests/web && npm ci && node --test harness.test.mjs
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser, openPage, startServer, waitForConsoleLine } from './harness.mjs';

const PAGE = `<!doctype html><canvas></canvas><script>
console.log('webgl2 ' + !!document.createElement('canvas').getContext('webgl2'));
</script>`;

let folder;
let server;

before(async () => {
  folder = await mkdtemp(path.join(os.tmpdir(), 'tarkvane-serve-'));
  await writeFile(path.join(folder, 'index.html'), PAGE);
  server = await startServer(folder);
});

after(async () => {
  await server?.stop();
  await rm(folder, { recursive: true, force: true });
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
