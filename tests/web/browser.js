// What the browser tests and the web benchmark share: a static server for the page on the
// loopback address, the system's headless Chromium driven through puppeteer-core, the page's
// console, and pixels of screenshots. Nothing here downloads a browser.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves to { url, close }.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(folder) + path.sep)) {
      response.writeHead(403);
      response.end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404);
        response.end('not found');
        return;
      }
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': bytes.length,
        'Cache-Control': 'no-store',
      });
      response.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// The system's Chromium: $TOWER_CHROMIUM, else chromium-headless-shell or chromium on the PATH.
// Null when there is none.
function findBrowser() {
  if (process.env.TOWER_CHROMIUM !== undefined) {
    const given = process.env.TOWER_CHROMIUM;
    return given && fs.existsSync(given) ? given : null;
  }
  for (const name of ['chromium-headless-shell', 'chromium']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim() || null;
    } catch (e) {
      // not this one
    }
  }
  return null;
}

function loadPuppeteer() {
  try {
    return require('puppeteer-core');
  } catch (e) {
    throw new Error('puppeteer-core is not installed (tools/web test installs it): ' + e.message);
  }
}

// Starts the browser with software WebGL 2. `extraArgs` adds switches (a test turns WebGL 2 off).
async function launch(executable, extraArgs = [], size = { width: 540, height: 960 }) {
  const puppeteer = loadPuppeteer();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
                '--autoplay-policy=user-gesture-required',
                `--window-size=${size.width},${size.height}`, ...extraArgs];
  // Chromium refuses to start its sandbox as root; only then is it switched off.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tower-web-profile-'));
  const browser = await puppeteer.launch({
    executablePath: executable,
    headless: path.basename(executable).includes('headless-shell') ? 'shell' : true,
    args,
    userDataDir: profile,
    defaultViewport: null,
    protocolTimeout: 120000,
  });
  return {
    browser,
    profile,
    close: async () => {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A tab at `size` whose console lines are collected in order; `waitForLine(re)` resolves with the
// first line matching, past or future.
async function openPage(browser, size = { width: 540, height: 960 }, touch = false, scale = 1) {
  const page = await browser.newPage();
  await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: scale,
                           hasTouch: touch, isMobile: touch });
  const lines = [];
  const waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    if (process.env.TOWER_WEB_TEST_VERBOSE) console.log('  [page] ' + text);
    for (const w of waiters.slice()) {
      if (w.re.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  });
  page.on('pageerror', (error) => lines.push('pageerror: ' + error.message));
  const waitForLine = (re, ms, what) => {
    const seen = lines.find((l) => re.test(l));
    if (seen) return Promise.resolve(seen);
    return withTimeout(new Promise((resolve) => waiters.push({ re, resolve })), ms,
                       what || `a console line matching ${re}`, lines);
  };
  return { page, lines, waitForLine };
}

function withTimeout(promise, ms, what, lines) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => {
      const tail = lines && lines.length ? '; last console lines: ' + lines.slice(-5).join(' | ')
                                         : '';
      reject(new Error(`no ${what} within ${Math.round(ms / 1000)} s${tail}`));
    }, ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Waits until the page's first frame is drawn; rejects with the page's own failure text.
async function waitForFirstFrame(tab, ms) {
  await withTimeout(tab.page.waitForFunction(
    () => window.towerPage && (window.towerPage.firstFrameMs !== null || window.towerPage.failure),
    { timeout: 0, polling: 100 }), ms, 'first frame', tab.lines);
  const failure = await tab.page.evaluate(() => window.towerPage.failure);
  if (failure) throw new Error('the page failed: ' + failure);
}

// Gives the page a clock that advances one 60th of a second per animation frame: the game then
// steps a fixed frame time whatever the machine's load, as a headless native run does. While
// `withClockHeld` runs, the frames go on (and draw) but the clock stands, so no game time passes.
// Call before the page loads.
async function useFrameClock(page) {
  await page.evaluateOnNewDocument(() => {
    const realRaf = window.requestAnimationFrame.bind(window);
    let now = 0, lastFrame = -1;
    performance.now = () => now;
    window.requestAnimationFrame = (callback) => realRaf((stamp) => {
      if (stamp !== lastFrame && !window.towerTestClockHeld) {
        lastFrame = stamp;
        now += 1000 / 60;
      }
      callback(now);
    });
  });
}

async function withClockHeld(page, work) {
  await page.evaluate(() => { window.towerTestClockHeld = true; });
  try {
    return await work();
  } finally {
    await page.evaluate(() => { window.towerTestClockHeld = false; });
  }
}

// Lets the page draw `count` more animation frames.
function frames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    let left = n;
    const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

// RGBA pixels of the canvas as the screen shows it: { width, height, data (Uint8Array) }.
// Decoded by a blank tab of the same browser, which has a PNG decoder.
async function canvasPixels(tab, decoder) {
  const canvas = await tab.page.$('#canvas');
  const png = await canvas.screenshot({ type: 'png', encoding: 'base64' });
  const result = await decoder.evaluate(async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(s) };
  }, png);
  return { width: result.width, height: result.height, data: Buffer.from(result.data, 'base64'),
           png: Buffer.from(png, 'base64') };
}

module.exports = { serve, findBrowser, launch, openPage, withTimeout, waitForFirstFrame, frames,
                   canvasPixels, useFrameClock, withClockHeld };
