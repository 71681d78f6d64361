// The web build in a real browser: `node run.js --page build-web/page --case NAME`.
// Each case starts a static server on 127.0.0.1 and the system's headless Chromium, drives the
// page through the DevTools protocol (puppeteer-core) and exits 0 when it holds. Every wait has a
// bound, so a missing browser, a missing WebGL 2 or a stuck page ends in a clear line.
'use strict';

const path = require('path');
const b = require('./browser.js');
const pixels = require('./pixels.js');

// The native game's line for this level and seed (README): the browser must print the same.
// The verbose console's line for a level scene (the native "[info] " prefix allowed).
const kLevelLoaded = /(^|\] )level_\d+ scene loaded$/;
const kLevel1Seed42 = 'level 1 seed 42: won, count 499 at the finish, 14 gates, 30.38 s game time';

function parse(argv) {
  const options = { page: null, case: null };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--page') options.page = argv[++i];
    else if (argv[i] === '--case') options.case = argv[++i];
    else throw new Error('unknown argument ' + argv[i] + ' (--page DIR --case NAME)');
  }
  if (!options.page || !options.case) throw new Error('usage: run.js --page DIR --case NAME');
  return options;
}

function check(condition, text) {
  if (!condition) throw new Error(text);
}

// Waits, a bounded time, until the game's curtain over the first level has lifted (one colour
// until then) and the middle of the screen shows an object; returns the last screenshot.
async function waitForScene(tab, decoder, ms = 15000) {
  const until = Date.now() + ms;
  for (;;) {
    const shot = await b.canvasPixels(tab, decoder);
    const look = pixels.describe(shot);
    if (look.colours >= 64 && look.structuredRows >= 0.8) return shot;
    if (Date.now() > until) return shot;
    await b.frames(tab.page, 10);
  }
}

// Starts the game with a tap and gives it time to begin the level.
async function tapToStart(tab, touch) {
  await touch('touchStart', [{ x: 270, y: 600, id: 1 }]);
  await b.frames(tab.page, 2);
  await touch('touchEnd', []);
  await b.frames(tab.page, 20);
}

const cases = {
  // The first frame shows the tower: not blank, not one colour, and the middle of the screen
  // holds a solid object rather than a sky gradient.
  async 'first-frame'(env) {
    const tab = await b.openPage(env.browser);
    await tab.page.goto(env.url + 'index.html?seed=42');
    await b.waitForFirstFrame(tab, 60000);
    const shot = await waitForScene(tab, env.decoder);
    const look = pixels.describe(shot);
    console.log(`first frame after ${(await tab.page.evaluate(
      () => towerPage.firstFrameMs - towerPage.started)).toFixed(0)} ms; ` +
      `${look.colours} colours, ${(look.commonest * 100).toFixed(1)} % the commonest, ` +
      `${(look.structuredRows * 100).toFixed(0)} % of the middle rows with an object`);
    check(shot.width === 540 && shot.height === 960, `the canvas is ${shot.width}x${shot.height}`);
    check(look.colours >= 64 && look.commonest < 0.85, 'the canvas is blank or one colour');
    check(look.structuredRows >= 0.8, 'the middle of the screen shows no tower');
  },

  // A high-density phone screen: the canvas fills the page and draws at the device's density up
  // to twice the CSS pixels (more costs frames for little to see), a tap there still lands.
  async 'pixel-ratio'(env) {
    for (const [scale, expected] of [[1, 1], [2, 2], [3, 2]]) {
      const tab = await b.openPage(env.browser, { width: 360, height: 740 }, true, scale);
      await tab.page.goto(env.url + 'index.html?seed=42');
      await b.waitForFirstFrame(tab, 60000);
      await b.frames(tab.page, 5);
      const size = await tab.page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
      });
      console.log(`device pixel ratio ${scale}: canvas ${size.width}x${size.height} for ` +
                  `${size.cssWidth}x${size.cssHeight} CSS pixels`);
      check(size.cssWidth === 360 && size.cssHeight === 740, 'the canvas does not fill the page');
      check(size.width === 360 * expected && size.height === 740 * expected,
            `expected ${360 * expected}x${740 * expected} pixels at ratio ${scale}`);
      await tab.page.close();
    }
  },

  // Taps land where they are meant to on a high-density screen (the game counts device pixels,
  // the browser reports CSS pixels): at twice the density the gear opens the settings and a tap
  // on the sound switch turns sound off, and the haptics switch beside it stays on.
  async 'settings-tap'(env) {
    const tab = await b.openPage(env.browser, undefined, true, 2);
    const cdp = await tab.page.createCDPSession();
    const tap = async (x, y) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await b.frames(tab.page, 2);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await b.frames(tab.page, 40);
    };
    await tab.page.goto(env.url + 'index.html?seed=42');
    await b.waitForFirstFrame(tab, 60000);
    await waitForScene(tab, env.decoder);
    // Where the interface puts them on a 540x960 page, in CSS pixels.
    const sound = [386, 425, 428, 465], haptics = [386, 355, 428, 395];
    const share = (shot, r) => pixels.greenShare(shot, 2 * r[0], 2 * r[1], 2 * r[2], 2 * r[3]);
    await tap(47, 47);
    const open = await b.canvasPixels(tab, env.decoder);
    await tap(405, 445);
    const after = await b.canvasPixels(tab, env.decoder);
    console.log(`canvas ${open.width}x${open.height}; sound switch green ` +
                `${(share(open, sound) * 100).toFixed(0)} % -> ${(share(after, sound) * 100).toFixed(0)} %, ` +
                `haptics ${(share(open, haptics) * 100).toFixed(0)} % -> ` +
                `${(share(after, haptics) * 100).toFixed(0)} %`);
    check(open.width === 1080, 'the canvas is not drawn at twice the density');
    check(share(open, sound) > 0.5 && share(open, haptics) > 0.5,
          'the gear did not open the settings with both switches on');
    check(share(after, sound) < 0.1, 'the tap did not turn the sound switch off');
    check(share(after, haptics) > 0.5, 'the tap reached the haptics switch');
  },

  // A touch drag turns the tower. The page's clock steps one 60th of a second a frame and stands
  // while a screenshot is taken, so that a busy machine costs no game time. For
  // a moment after the tap that starts the level the green gates hold still on the screen (later
  // the crowd falls and the camera follows it); within it, a fresh page each time, one quick drag
  // is set against none. Multi-touch: a second finger rests on the screen during the drag (it
  // must not take the drag over), and a second finger moving while the first one rests must not
  // turn the tower.
  async 'touch-drag'(env) {
    const tab = await b.openPage(env.browser, undefined, true);
    await b.useFrameClock(tab.page);
    const cdp = await tab.page.createCDPSession();
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const shot = () => b.withClockHeld(tab.page, async () =>
      pixels.gateMask(await b.canvasPixels(tab, env.decoder)));
    const spell = async (move) => {
      await tab.page.goto(env.url + 'index.html?seed=42');
      await b.waitForFirstFrame(tab, 60000);
      await waitForScene(tab, env.decoder);
      // The curtain's last fading.
      await b.frames(tab.page, 30);
      await touch('touchStart', [{ x: 270, y: 600, id: 1 }]);
      await b.frames(tab.page, 2);
      await touch('touchEnd', []);
      const first = { x: 200, y: 650, id: 1 }, second = { x: 100, y: 300, id: 2 };
      await touch('touchStart', [first]);
      await touch('touchStart', [first, second]);
      await b.frames(tab.page, 2);
      const a = await shot();
      for (const step of [1, 2]) {
        const points = [{ ...first }, { ...second }];
        if (move === 'first') points[0].x += step * 100;
        if (move === 'second') points[1].x += step * 150;
        if (move) await touch('touchMove', points);
        await b.frames(tab.page, 1);
      }
      await b.frames(tab.page, 2);
      const result = pixels.gateOverlap(a, await shot());
      await touch('touchEnd', []);
      return result;
    };
    const still = await spell(null);
    const second = await spell('second');
    const first = await spell('first');
    const text = (o) => `${(o.overlap * 100).toFixed(0)} %`;
    console.log(`gates in place without a drag ${text(still)} (of ${still.gates} pixels), under ` +
                `a second finger's drag ${text(second)}, under the first finger's ${text(first)}`);
    check(still.gates >= 300, 'no gates on the screen to watch');
    check(still.overlap >= 0.9, 'the gates move without a drag, so a turn cannot be told');
    check(second.overlap >= 0.9, 'a second finger turned the tower');
    check(first.overlap < 0.75, 'the tower did not turn under the first finger');
  },

  // The bot wins level 1 with seed 42 and prints the native line; once the save is confirmed
  // stored, a reload goes on at level 2.
  async 'autoplay-reload'(env) {
    const tab = await b.openPage(env.browser);
    await tab.page.goto(env.url + 'index.html?autoplay=1&seed=42&levels=1&verbose=1');
    await b.waitForFirstFrame(tab, 60000);
    const line = await tab.waitForLine(/^level 1 seed 42: /, 400000, 'level 1 summary line');
    console.log('browser: ' + line);
    check(line === kLevel1Seed42, `expected "${kLevel1Seed42}"`);
    await b.withTimeout(tab.page.waitForFunction(
      () => towerPage.ended && towerPage.storage && towerPage.storage.complete(),
      { timeout: 0, polling: 100 }), 30000, 'confirmed save after the level', tab.lines);
    check(tab.lines.some((l) => /(^|\] )level_1 scene loaded$/.test(l)), 'level 1 was not what was played');
    const next = await b.openPage(env.browser);
    await next.page.goto(env.url + 'index.html?verbose=1');
    await b.waitForFirstFrame(next, 60000);
    await next.waitForLine(kLevelLoaded, 30000, 'a level scene loaded');
    const loaded = next.lines.filter((l) => kLevelLoaded.test(l));
    console.log('after the reload: ' + loaded.join(', '));
    check(/level_2 scene loaded$/.test(loaded[0]), 'the reload did not go on at level 2');
  },

  // Hiding the page saves as a native focus loss does: a run started at level 3 (nothing won,
  // no timed save yet) is hidden once, and a new page goes on at level 3, not level 1.
  async 'hide-saves'(env) {
    const tab = await b.openPage(env.browser);
    await tab.page.goto(env.url + 'index.html?level=3&verbose=1');
    await b.waitForFirstFrame(tab, 60000);
    await tab.waitForLine(/(^|\] )level_3 scene loaded$/, 30000);
    await b.frames(tab.page, 5);
    const savedBefore = tab.lines.filter((l) => /(^|\] )Next Saves is saved/.test(l)).length;
    await tab.page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await b.withTimeout(tab.page.waitForFunction(() => towerPage.storage.complete(),
                                                 { timeout: 0, polling: 50 }),
                        10000, 'confirmed save after hiding the page', tab.lines);
    const savedAfter = tab.lines.filter((l) => /(^|\] )Next Saves is saved/.test(l)).length;
    check(savedAfter > savedBefore, 'hiding the page did not save');
    await tab.page.close();
    const next = await b.openPage(env.browser);
    await next.page.goto(env.url + 'index.html?verbose=1');
    await b.waitForFirstFrame(next, 60000);
    const line = await next.waitForLine(kLevelLoaded, 30000, 'a level scene loaded');
    check(/level_3 scene loaded$/.test(line), `the new page loaded "${line}", not level 3`);
  },

  // The game's mix plays through Web Audio once the first tap allows it. The browser is asked to
  // hold sound back until a gesture, as phones' browsers do; headless Chromium may not, and then
  // only the part after the tap can be told.
  async 'audio-after-tap'(env) {
    const tab = await b.openPage(env.browser, undefined, true);
    const cdp = await tab.page.createCDPSession();
    await tab.page.goto(env.url + 'index.html?seed=42');
    await b.waitForFirstFrame(tab, 60000);
    await b.frames(tab.page, 10);
    const state = () => tab.page.evaluate(() => {
      const sdl = window.Module && Module.SDL2;
      return sdl && sdl.audioContext ? sdl.audioContext.state : 'no audio context';
    });
    const before = await state();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 270, y: 600 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await b.withTimeout(tab.page.waitForFunction(
      () => Module.SDL2.audioContext.state === 'running', { timeout: 0, polling: 50 }),
      10000, 'running audio after the tap', tab.lines).catch(() => {});
    const after = await state();
    console.log(`audio before the tap: ${before}; after it: ${after}`);
    check(before === 'suspended' || before === 'running', 'the game opened no Web Audio output');
    check(after === 'running', 'the tap did not start the audio');
  },

  // A damaged stored save costs only itself, as natively: the progress file in the browser's
  // storage is overwritten with garbage; the next page names it in an error line, starts that
  // save from its defaults (level 1) and keeps the file beside it as progress.save.damaged, which
  // reaches the storage too; the settings save is read as it was.
  async 'damaged-save'(env) {
    const first = await b.openPage(env.browser);
    await first.page.goto(env.url + 'index.html?level=3&verbose=1');
    await b.waitForFirstFrame(first, 60000);
    await first.waitForLine(/(^|\] )level_3 scene loaded$/, 30000);
    await first.page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await b.withTimeout(first.page.waitForFunction(() => towerPage.storage.complete(),
                                                   { timeout: 0, polling: 50 }),
                        10000, 'confirmed save', first.lines);
    await first.page.close();
    // The storage as emscripten's IDBFS keeps it: one database named after the folder.
    const storage = await b.openPage(env.browser);
    await storage.page.goto(env.url + 'no-such-page');
    const keys = () => storage.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/persistent');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const request = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
        request.onsuccess = () => { open.result.close(); resolve(request.result.map(String)); };
      };
    }));
    const damaged = await storage.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/persistent');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
        const store = tx.objectStore('FILE_DATA');
        const key = '/persistent/saves/save/progress.save';
        const get = store.get(key);
        get.onsuccess = () => {
          if (!get.result) return;
          get.result.contents = new Uint8Array([0x78, 0x78, 0x78]);
          get.result.timestamp = new Date();
          store.put(get.result, key);
        };
        tx.oncomplete = () => { open.result.close(); resolve(true); };
        tx.onerror = () => reject(tx.error);
      };
    }));
    check(damaged, 'no stored progress file to damage');
    const next = await b.openPage(env.browser);
    await next.page.goto(env.url + 'index.html?verbose=1');
    await b.waitForFirstFrame(next, 60000);
    const error = await next.waitForLine(/Save with key progress could not be read/, 30000);
    const level = await next.waitForLine(kLevelLoaded, 30000, 'a level scene loaded');
    console.log('the next page: ' + error + '; ' + level);
    check(/progress\.save\.damaged/.test(error), 'the error line does not name the kept file');
    check(/level_1 scene loaded$/.test(level), 'the damaged progress did not start from level 1');
    check(!next.lines.some((l) => /Save with key settings could not be read/.test(l)),
          'the settings save was lost with the progress');
    await b.withTimeout(next.page.waitForFunction(() => towerPage.storage.complete(),
                                                  { timeout: 0, polling: 50 }),
                        10000, 'confirmed storage of the kept file', next.lines);
    const stored = await keys();
    check(stored.includes('/persistent/saves/save/progress.save.damaged'),
          'the damaged file was not kept in the storage: ' + stored.join(', '));
  },

  // While the files arrive the page shows the game's look with a loading bar and a percentage
  // that climbs to 100 (the network slowed down so that there is time to watch it).
  async 'loading-bar'(env) {
    const tab = await b.openPage(env.browser);
    const cdp = await tab.page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 20, downloadThroughput: 2 * 1024 * 1024, uploadThroughput: -1 });
    const seen = [];
    const watch = setInterval(() => {
      tab.page.evaluate(() => [document.getElementById('status').textContent,
                               document.getElementById('fill').style.width,
                               getComputedStyle(document.getElementById('cover')).backgroundImage])
        .then((v) => seen.push(v), () => {});
    }, 100);
    await tab.page.goto(env.url + 'index.html?seed=42');
    await b.waitForFirstFrame(tab, 60000);
    clearInterval(watch);
    const percents = seen.map(([text]) => /^loading (\d+) %$/.exec(text)).filter(Boolean)
                         .map((m) => Number(m[1]));
    console.log(`loading texts: ${[...new Set(seen.map(([t]) => t))].join(' | ')}`);
    check(percents.some((p) => p > 0 && p < 100), 'no percentage between 0 and 100 was shown');
    check(percents.every((p, i) => i === 0 || p >= percents[i - 1]), 'the percentage went back');
    check(seen.every(([, , look]) => look.includes('gradient')), 'the loading screen was unstyled');
    const widths = seen.map(([, w]) => parseFloat(w)).filter((w) => w > 0 && w < 100);
    check(widths.length > 0, 'the bar did not grow');
  },

  // A wrong query parameter stops the page with a line that names it, in the page and on the
  // console; one the page does not know is named in a warning and left out.
  async 'bad-parameter'(env) {
    const cases = [['levels=abc', /"levels" is a whole number, not "abc"/],
                   ['autoplay=yes', /"autoplay" is 1 or 0, not "yes"/],
                   ['levels=0', /--levels/]];
    for (const [query, expected] of cases) {
      const tab = await b.openPage(env.browser);
      await tab.page.goto(env.url + 'index.html?' + query);
      await b.withTimeout(tab.page.waitForFunction(() => towerPage.failure,
                                                   { timeout: 0, polling: 50 }),
                          30000, `the page's answer to ?${query}`, tab.lines);
      const shown = await tab.page.evaluate(() => document.getElementById('message').textContent);
      console.log(`?${query}: ${shown}`);
      check(expected.test(shown), `?${query} is not named in the page`);
      check(tab.lines.some((l) => l.startsWith('tower: ') && expected.test(l)),
            `?${query} is not named on the console`);
      await tab.page.close();
    }
    const tab = await b.openPage(env.browser);
    await tab.page.goto(env.url + 'index.html?seed=42&speed=9');
    await b.waitForFirstFrame(tab, 60000);
    check(tab.lines.some((l) => /ignores the parameter "speed"/.test(l)), 'no warning for ?speed');
  },

  // Without WebGL 2 the page says so, in the page and on the console, instead of hanging.
  async 'no-webgl2'(env) {
    const tab = await b.openPage(env.browser);
    await tab.page.goto(env.url + 'index.html');
    const line = await tab.waitForLine(/^tower: .*WebGL 2/, 30000, 'the WebGL 2 message');
    const shown = await tab.page.evaluate(() => document.body.classList.contains('failed') &&
                                          document.getElementById('message').textContent);
    console.log('page: ' + shown);
    check(shown && shown.includes('WebGL 2'), 'the page shows no message');
    check(line.includes('WebGL 2'), 'no console line');
  },
};

const kBrowserArgs = { 'no-webgl2': ['--disable-webgl2'] };

async function main() {
  const options = parse(process.argv.slice(2));
  const run = cases[options.case];
  if (!run) throw new Error(`no case "${options.case}" (${Object.keys(cases).join(', ')})`);
  const executable = b.findBrowser();
  if (!executable) {
    throw new Error('no Chromium on this machine: install chromium-headless-shell (TOWER_WITH_WEB=1 ' +
                    'tools/install-deps) or set TOWER_CHROMIUM to a Chromium binary');
  }
  const server = await b.serve(path.resolve(options.page));
  const started = await b.withTimeout(b.launch(executable, kBrowserArgs[options.case] || []), 60000,
                                      `start of ${executable}`);
  try {
    const decoder = await started.browser.newPage();
    await run({ browser: started.browser, url: server.url, decoder });
  } finally {
    await started.close();
    await server.close();
  }
}

// A last bound on the whole case, whatever hangs.
const watchdog = setTimeout(() => {
  console.error('web test: the case did not end within 540 s');
  process.exit(1);
}, 540000);
watchdog.unref();

main().then(() => {
  console.log('web test: ok');
  process.exit(0);
}, (error) => {
  console.error('web test: ' + (error && error.message ? error.message : error));
  process.exit(1);
});
