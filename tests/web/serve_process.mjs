// Runs web/serve.mjs as a child process for the tests; needs nothing beyond Node itself, so the
// server's own test runs without a browser.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const SERVE_SCRIPT = fileURLToPath(new URL('../../web/serve.mjs', import.meta.url));

// Serves `root` with web/serve.mjs and its extra command-line `options`; resolves once it listens,
// with the base URL it printed.
export function startServer(root, options = []) {
  const child = spawn(process.execPath, [SERVE_SCRIPT, root, ...options], { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
    await exited;
  };
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.once('line', (line) => {
      const match = / at (http:\/\/\S+)$/.exec(line);
      if (match) resolve({ url: match[1], stop });
      else stop().then(() => reject(new Error(`unexpected line from the server: ${line}`)));
    });
    exited.then((code) => reject(new Error(`the server exited (${code}) before listening`)));
  });
}
