// The page's static server on its own, without a browser: what it serves and with which headers,
// every way out of its folder refused, only GET and HEAD, and the loopback address by default.
//   node --test tests/web/server.test.mjs
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, symlink, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { connect } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { startServer } from './serve_process.mjs';

const PAGE = '<!doctype html><p>served</p>';
const CLIP = Buffer.from(Array.from({ length: 1000 }, (_, i) => i % 256));
const SECRET = 'outside the served folder';

let folder;
let outside;
let server;

// site/ is served; beside it lie a file and a folder it must never give away, each also reached
// through a symbolic link inside site/.
before(async () => {
  folder = await mkdtemp(path.join(os.tmpdir(), 'tarkvane-serve-'));
  const site = path.join(folder, 'site');
  outside = path.join(folder, 'outside.txt');
  await mkdir(path.join(site, 'level'), { recursive: true });
  await mkdir(path.join(folder, 'elsewhere'));
  await writeFile(path.join(site, 'index.html'), PAGE);
  await writeFile(path.join(site, 'level', 'index.html'), PAGE);
  await writeFile(path.join(site, 'clip.webm'), CLIP);
  await writeFile(path.join(site, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  await writeFile(path.join(site, 'notes'), 'no extension');
  await writeFile(outside, SECRET);
  await writeFile(path.join(folder, 'elsewhere', 'index.html'), SECRET);
  await symlink(outside, path.join(site, 'escape.txt'));
  await symlink('../elsewhere', path.join(site, 'away'));
  await symlink('clip.webm', path.join(site, 'alias.webm'));
  server = await startServer(site);
});

after(async () => {
  await server?.stop();
  await rm(folder, { recursive: true, force: true });
});

// A raw request: fetch() and URL would resolve the `..` and encodings that the server must refuse
// by itself, so the path goes out as written.
function send(requestPath, { method = 'GET', headers = {}, url = server.url } = {}) {
  return new Promise((resolve, reject) => {
    const req = request(new URL(url), { path: requestPath, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

// A request line Node's client would refuse to send, written straight to the socket; resolves
// with the whole answer as text.
function sendRaw(requestLine) {
  const { hostname, port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    const socket = connect(Number(port), hostname, () => socket.end(`${requestLine}\r\nHost: x\r\n\r\n`));
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('end', () => resolve(Buffer.concat(chunks).toString('latin1')));
    socket.on('error', reject);
  });
}

function assertCommonHeaders(res, label) {
  assert.equal(res.headers['cache-control'], 'no-store', label);
  assert.equal(res.headers['x-content-type-options'], 'nosniff', label);
}

test('files are served with their type, byte ranges and status', async () => {
  const cases = [
    { path: '/', status: 200, type: 'text/html; charset=utf-8', body: Buffer.from(PAGE) },
    { path: '/level/', status: 200, type: 'text/html; charset=utf-8', body: Buffer.from(PAGE) },
    { path: '/game.wasm', status: 200, type: 'application/wasm' },
    { path: '/notes', status: 200, type: 'application/octet-stream' },
    { path: '/clip.webm?t=1', status: 200, type: 'video/webm', body: CLIP },
    { path: '/alias.webm', status: 200, type: 'video/webm', body: CLIP },
    { path: '/clip.webm', method: 'HEAD', status: 200, type: 'video/webm', body: Buffer.alloc(0) },
    { path: '/clip.webm', range: 'bytes=100-199', status: 206, rangeOut: 'bytes 100-199/1000', body: CLIP.subarray(100, 200) },
    { path: '/clip.webm', range: 'bytes=990-', status: 206, rangeOut: 'bytes 990-999/1000', body: CLIP.subarray(990) },
    { path: '/clip.webm', range: 'bytes=-4', status: 206, rangeOut: 'bytes 996-999/1000', body: CLIP.subarray(996) },
    { path: '/clip.webm', range: 'bytes=1000-', status: 416, rangeOut: 'bytes */1000' },
    { path: '/missing.js', status: 404 },
  ];
  for (const c of cases) {
    const res = await send(c.path, { method: c.method, headers: c.range ? { Range: c.range } : {} });
    const label = `${c.method ?? 'GET'} ${c.path} ${c.range ?? ''}`;
    assert.equal(res.status, c.status, label);
    assertCommonHeaders(res, label);
    if (c.type) assert.equal(res.headers['content-type'], c.type, label);
    if (c.rangeOut) assert.equal(res.headers['content-range'], c.rangeOut, label);
    if (c.body) assert.deepEqual(res.body, c.body, label);
  }
});

test('no path leads out of the served folder', async () => {
  const cases = [
    '/../outside.txt',
    '/../../../../etc/passwd',
    '/%2e%2e/outside.txt',
    '/%2E%2E/outside.txt',
    '/.%2e/outside.txt',
    '/%2e%2e%2foutside.txt',
    '/..%2foutside.txt',
    '/..%2f..%2fetc/passwd',
    '/level/../../outside.txt',
    '/level/%2e%2e/%2e%2e/outside.txt',
    '//etc/passwd',
    `/${outside}`,
    `/${encodeURIComponent(outside)}`,
    '/..\\outside.txt',
    '/level\\..\\..\\outside.txt',
    '/%5c..%5coutside.txt',
    '/..%5coutside.txt',
    '/%2e%2e%5coutside.txt',
    '/index.html%00',
    '/%00../outside.txt',
    '/index.html%00.png',
    '/%c0%ae%c0%ae/outside.txt',
    '/%zz',
    '/escape.txt',
    '/away/',
    '/away/index.html',
    `http://${new URL(server.url).host}/../outside.txt`,
  ];
  for (const requestPath of cases) {
    const res = await send(requestPath);
    assert.ok([400, 404].includes(res.status), `${requestPath}: ${res.status}`);
    assertCommonHeaders(res, requestPath);
    assert.ok(!res.body.toString().includes(SECRET), requestPath);
  }
});

test('a request the HTTP parser refuses is answered 400 with the common headers', async () => {
  for (const requestLine of ['GET /\0 HTTP/1.1', 'GET /a b/ HTTP/1.1', 'NOT A REQUEST']) {
    const answer = await sendRaw(requestLine);
    const label = JSON.stringify(requestLine);
    assert.match(answer, /^HTTP\/1\.1 400 /, label);
    assert.match(answer, /\r\nX-Content-Type-Options: nosniff\r\n/i, label);
    assert.match(answer, /\r\nCache-Control: no-store\r\n/i, label);
  }
});

test('only GET and HEAD are answered; other methods get 405', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS']) {
    const res = await send('/index.html', { method });
    assert.equal(res.status, 405, method);
    assert.equal(res.headers.allow, 'GET, HEAD', method);
    assertCommonHeaders(res, method);
  }
});

test('the server listens on the loopback address alone unless given another', async () => {
  assert.equal(new URL(server.url).hostname, '127.0.0.1');
  // Bound to 127.0.0.1 and not to every address: the same port on another loopback address is closed.
  const elsewhere = new URL(server.url);
  elsewhere.hostname = '127.0.0.2';
  await assert.rejects(send('/', { url: elsewhere }), { code: 'ECONNREFUSED' });

  const named = await startServer(path.join(folder, 'site'), ['--host', '127.0.0.2']);
  try {
    assert.equal(new URL(named.url).hostname, '127.0.0.2');
    assert.equal((await send('/', { url: named.url })).status, 200);
  } finally {
    await named.stop();
  }
});

test('a malformed command line is refused before listening', async () => {
  for (const options of [['--host'], ['--port', 'x'], ['--port', '70000'], ['extra']]) {
    await assert.rejects(startServer(path.join(folder, 'site'), options), /exited \(2\)/, options.join(' '));
  }
});
