// Serves a folder over HTTP for the web build and its browser tests, with byte ranges (a <video>
// seeks and loops through 206 responses) and nothing cached between runs.
//   node web/serve.mjs ROOT [--port N] [--host ADDRESS]
// Port 0, the default, takes a free one; the address is the loopback 127.0.0.1 unless named.
import { createServer, STATUS_CODES } from 'node:http';
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import path from 'node:path';

const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webm': 'video/webm',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

// Every answer's headers: nothing kept between runs, and no type guessed past the one given.
const COMMON_HEADERS = { 'Cache-Control': 'no-store', 'X-Content-Type-Options': 'nosniff' };

// What the server answers a request its HTTP parser refuses; anything else is a bad request.
const PARSER_ERROR_STATUS = { HPE_HEADER_OVERFLOW: 431, ERR_HTTP_REQUEST_TIMEOUT: 408 };

function parseArgs(argv) {
  const args = { root: null, port: 0, host: '127.0.0.1' };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--port') {
      args.port = Number(argv[++i]);
      if (!Number.isInteger(args.port) || args.port < 0 || args.port > 65535) return null;
    } else if (argv[i] === '--host') {
      args.host = argv[++i];
      if (!args.host) return null;
    } else if (args.root === null) {
      args.root = argv[i];
    } else {
      return null;
    }
  }
  return args.root === null ? null : args;
}

// The file a request path names, or null when it is malformed or leads outside the root, through
// `..` or through a symbolic link. A folder stands for its index.html.
async function resolveFile(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.split(/[\\/]/).includes('..')) return null;
  let file = path.join(root, path.posix.normalize(decoded));
  try {
    if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
    file = await realpath(file);
    if (!file.startsWith(root + path.sep)) return null;
    const info = await stat(file);
    return info.isFile() ? { file, size: info.size } : null;
  } catch {
    return null;
  }
}

// One byte range of a `Range: bytes=...` header as {start, end} (inclusive), 'unsatisfiable', or
// null to send the whole file (no header, another unit, or several ranges).
function parseRange(header, size) {
  const match = /^bytes=(\d*)-(\d*)$/.exec(header ?? '');
  if (!match || (match[1] === '' && match[2] === '')) return null;
  let start, end;
  if (match[1] === '') {
    const suffix = Number(match[2]);
    if (suffix === 0) return 'unsatisfiable';
    start = Math.max(0, size - suffix);
    end = size - 1;
  } else {
    start = Number(match[1]);
    end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
  }
  return start > end || start >= size ? 'unsatisfiable' : { start, end };
}

function sendStatus(res, code, extraHeaders = {}) {
  res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8', ...COMMON_HEADERS, ...extraHeaders });
  res.end(`${code}\n`);
}

// Node's own answer to a request it cannot parse carries none of the common headers.
function refuseUnparsed(error, socket) {
  if (!socket.writable) return socket.destroy();
  const code = PARSER_ERROR_STATUS[error.code] ?? 400;
  const body = `${code}\n`;
  const headers = {
    'Content-Type': 'text/plain; charset=utf-8', ...COMMON_HEADERS,
    'Content-Length': body.length, Connection: 'close',
  };
  const lines = Object.entries(headers).map(([name, value]) => `${name}: ${value}\r\n`).join('');
  socket.end(`HTTP/1.1 ${code} ${STATUS_CODES[code]}\r\n${lines}\r\n${body}`);
}

// The URL the server listens at, as `http://ADDRESS:PORT/` with an IPv6 address in brackets.
function listeningUrl(server) {
  const { address, family, port } = server.address();
  return `http://${family === 'IPv6' ? `[${address}]` : address}:${port}/`;
}

async function handle(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') return sendStatus(res, 405, { Allow: 'GET, HEAD' });
  const found = await resolveFile(root, req.url.split('?', 1)[0]);
  if (!found) return sendStatus(res, 404);
  const headers = {
    'Content-Type': MIME_TYPES[path.extname(found.file).toLowerCase()] ?? 'application/octet-stream',
    ...COMMON_HEADERS,
    'Accept-Ranges': 'bytes',
  };
  const range = parseRange(req.headers.range, found.size);
  if (range === 'unsatisfiable') return sendStatus(res, 416, { 'Content-Range': `bytes */${found.size}` });
  const { start, end } = range ?? { start: 0, end: found.size - 1 };
  if (range) headers['Content-Range'] = `bytes ${start}-${end}/${found.size}`;
  headers['Content-Length'] = String(end - start + 1);
  res.writeHead(range ? 206 : 200, headers);
  if (req.method === 'HEAD' || found.size === 0) return res.end();
  createReadStream(found.file, { start, end })
    .on('error', () => res.destroy())
    .pipe(res);
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  if (!args) {
    console.error('usage: node web/serve.mjs ROOT [--port N] [--host ADDRESS]');
    process.exit(2);
  }
  let root;
  try {
    root = await realpath(args.root);
  } catch {
    console.error(`serve: no folder ${args.root}`);
    process.exit(2);
  }
  const server = createServer((req, res) => {
    handle(root, req, res).catch(() => res.headersSent ? res.destroy() : sendStatus(res, 500));
  });
  server.on('clientError', refuseUnparsed);
  server.on('error', (error) => {
    console.error(`serve: ${error.message}`);
    process.exit(1);
  });
  server.listen(args.port, args.host, () => {
    console.log(`serving ${args.root} at ${listeningUrl(server)}`);
  });
  const stop = () => {
    server.close(() => process.exit(0));
    server.closeAllConnections();
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main();
