// Shared helpers of the browser tests: a static server on a free port, the system's Chromium driven
// headless through puppeteer-core (software WebGL, a throwaway profile) and pages that keep their console.
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const SERVE_SCRIPT = fileURLToPath(new URL('../../web/serve.mjs', import.meta.url));
const CHROMIUM = process.env.TARKVANE_CHROMIUM ?? '/usr/bin/chromium';
// Software GL through SwiftShader, and nothing that reaches the network or outlives the run.
const CHROMIUM_FLAGS = [
  '--no-sandbox', '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-gpu-sandbox', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

// Serves `root` with web/serve.mjs; resolves once it listens, with its base URL.
export function startServer(root) {
  const child = spawn(process.execPath, [SERVE_SCRIPT, root], { stdio: ['ignore', 'pipe', 'inherit'] });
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

export async function launchBrowser() {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'tarkvane-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`],
    });
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
  const close = async () => {
    await browser.close();
    await rm(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A 1280x720 page at `url`. page.consoleLines gathers the text of every console message from the
// first one on; uncaught exceptions land in page.pageErrors.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.pageErrors = [];
  page.on('console', (message) => page.consoleLines.push(message.text()));
  page.on('pageerror', (error) => page.pageErrors.push(error.message));
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(url);
  return page;
}

// Resolves with the first console line matching `pattern`, seen already or still to come.
export function waitForConsoleLine(page, pattern, timeoutMs = 30000) {
  const seen = page.consoleLines.find((line) => pattern.test(line));
  if (seen !== undefined) return Promise.resolve(seen);
  return new Promise((resolve, reject) => {
    const onConsole = (message) => {
      if (!pattern.test(message.text())) return;
      clearTimeout(timer);
      page.off('console', onConsole);
      resolve(message.text());
    };
    const timer = setTimeout(() => {
      page.off('console', onConsole);
      reject(new Error(`no console line matching ${pattern} within ${timeoutMs} ms:\n${page.consoleLines.join('\n')}`));
    }, timeoutMs);
    page.on('console', onConsole);
  });
}
