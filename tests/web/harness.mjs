// Shared helpers of the browser tests: a static server on a free port, the system's Chromium driven
// headless through puppeteer-core (software WebGL, a throwaway profile) and pages that keep their console.
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { startServer } from './serve_process.mjs';

export { startServer };

const CHROMIUM = process.env.TARKVANE_CHROMIUM ?? '/usr/bin/chromium';
// Software GL through SwiftShader, and nothing that reaches the network or outlives the run.
const CHROMIUM_FLAGS = [
  '--no-sandbox', '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-gpu-sandbox', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

// Extra Chromium switches in `args` (for example to take WebGL away).
export async function launchBrowser({ args = [] } = {}) {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'tarkvane-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: [...CHROMIUM_FLAGS, ...args, `--user-data-dir=${profile}`],
    });
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
  // A page still drawing a slow frame can hold a polite close for long: after a few seconds the
  // browser is killed.
  const close = async () => {
    const killer = setTimeout(() => browser.process()?.kill('SIGKILL'), 5000);
    await browser.close().catch(() => {});
    clearTimeout(killer);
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

// The web build under test: its folder holds tarkvane.{html,js,wasm,data}.
export function webBuild() {
  const build = process.env.TARKVANE_WEB_BUILD;
  if (!build) throw new Error('TARKVANE_WEB_BUILD names no web build folder');
  return build;
}

// Resolves with the value of `probe()` once it is truthy, polling every `everyMs`; rejects with
// `what` and the page's console after `timeoutMs`.
export async function waitFor(page, what, probe, { timeoutMs = 60000, everyMs = 200 } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) {
      throw new Error(`${what}: not within ${timeoutMs} ms\n${page.consoleLines.slice(-40).join('\n')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, everyMs));
  }
}

// The game's page served at `url` with the query (an object or a string), once it shows its first
// picture: the canvas sized and drawn, the loading text gone.
export async function openGame(browser, url, query = '') {
  const search = new URLSearchParams(query).toString();
  const page = await openPage(browser, `${url}/tarkvane.html${search ? `?${search}` : ''}`);
  await waitFor(page, 'the first picture', () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    if (canvas.width === 300 || document.getElementById('status').style.display !== 'none') return false;
    const copy = document.createElement('canvas');
    copy.width = copy.height = 1;
    const context = copy.getContext('2d');
    context.drawImage(canvas, canvas.width / 2, canvas.height / 2, 1, 1, 0, 0, 1, 1);
    return context.getImageData(0, 0, 1, 1).data.slice(0, 3).some((v) => v !== 0);
  }));
  return page;
}

// Holds `key` down until `until()` resolves, or else for `ms` and at least a few of the page's
// frames (the game reads its keys once per tick, and a slow page may tick far less often than
// every 16 ms), then lets it go.
export async function holdKey(page, key, { ms = 150, until } = {}) {
  await page.keyboard.down(key);
  try {
    if (until) {
      await until();
    } else {
      await Promise.all([
        new Promise((resolve) => setTimeout(resolve, ms)),
        page.evaluate(() => new Promise((resolve) => {
          let frames = 4;
          const next = () => (--frames === 0 ? resolve() : requestAnimationFrame(next));
          requestAnimationFrame(next);
        })),
      ]);
    }
  } finally {
    await page.keyboard.up(key);
  }
}

// A server and a browser for one test file, both stopped by close().
export async function startSession(root = webBuild(), browserOptions = {}) {
  const server = await startServer(root);
  let opened;
  try {
    opened = await launchBrowser(browserOptions);
  } catch (error) {
    await server.stop();
    throw error;
  }
  const close = async () => {
    await opened.close();
    await server.stop();
  };
  return { url: server.url, browser: opened.browser, close };
}

// Holds the game still once it has printed the digest of tick `tick` or a later one (the page
// opened with ?digest=1): that tick's frame is drawn, and the page's main loop pauses the way a
// stopped process would. A game held still at an earlier tick goes on to this one. Resolves with
// the tick it stopped at.
export async function pauseAtTick(page, tick, timeoutMs = 60000) {
  await page.evaluate((at) => {
    if (!window.tarkvaneTicks) {
      window.tarkvaneTicks = { pauseAt: Infinity, pausedAt: 0 };
      const log = console.log;
      console.log = (...args) => {
        log(...args);
        const match = /^tick (\d+) digest/.exec(String(args[0]));
        if (!match || Number(match[1]) < tarkvaneTicks.pauseAt || tarkvaneTicks.pausedAt) return;
        tarkvaneTicks.pausedAt = Number(match[1]);
        Module.pauseMainLoop();
      };
    }
    tarkvaneTicks.pauseAt = at;
    if (!tarkvaneTicks.pausedAt) return;
    tarkvaneTicks.pausedAt = 0;
    Module.resumeMainLoop();
  }, tick);
  return waitFor(page, `the game paused at tick ${tick}`, () => page.evaluate(() => tarkvaneTicks.pausedAt),
    { timeoutMs, everyMs: 50 });
}
