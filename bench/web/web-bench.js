// Figures of the web build (tools/web bench), each against its goal where it has one:
//   download size of the page's files, gzip-compressed (goal <= 6 MB);
//   page load to the first drawn frame in headless Chromium (goal <= 2 s; median of 5 loads);
//   the busiest frame's scripts and physics, browser against native (goal <= 2x);
//   frames per second of a played level at 540x960 in headless Chromium;
//   the summary lines of seeds 42 and 7 in the browser and natively (goal: identical).
// node web-bench.js --page build-web/page --bench-page build-web/bench-page
//                   --native build-release [--out FILE]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const b = require('../../tests/web/browser.js');

function parse(argv) {
  const o = { page: null, benchPage: null, native: null, out: null };
  for (let i = 0; i < argv.length; i++) {
    const next = () => argv[++i];
    if (argv[i] === '--page') o.page = next();
    else if (argv[i] === '--bench-page') o.benchPage = next();
    else if (argv[i] === '--native') o.native = next();
    else if (argv[i] === '--out') o.out = next();
    else throw new Error('unknown argument ' + argv[i]);
  }
  if (!o.page || !o.benchPage || !o.native) throw new Error('--page, --bench-page and --native are needed');
  return o;
}

function downloadSize(folder) {
  let raw = 0, gzip = 0;
  const files = {};
  for (const name of ['index.html', 'tower-page.js', 'tower.js', 'tower.wasm', 'tower.data']) {
    const bytes = fs.readFileSync(path.join(folder, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    files[name] = { bytes: bytes.length, gzip: packed };
    raw += bytes.length;
    gzip += packed;
  }
  return { raw, gzip, files };
}

async function firstFrameTimes(browser, url, loads) {
  const times = [];
  for (let i = 0; i < loads; i++) {
    const tab = await b.openPage(browser);
    await tab.page.goto(url + 'index.html?seed=42');
    await b.waitForFirstFrame(tab, 60000);
    times.push(await tab.page.evaluate(() => towerPage.firstFrameMs));
    await tab.page.close();
  }
  return times;
}

// Animation frames (one game frame each) over `seconds` of a level the bot plays.
async function playedFps(browser, url, seconds) {
  const tab = await b.openPage(browser);
  await tab.page.goto(url + 'index.html?autoplay=1&seed=42&level=1');
  await b.waitForFirstFrame(tab, 60000);
  await b.frames(tab.page, 120);
  const counted = await tab.page.evaluate((ms) => new Promise((resolve) => {
    let count = 0;
    const start = performance.now();
    const step = (now) => {
      count++;
      if (now - start >= ms) resolve({ frames: count, ms: now - start });
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
  await tab.page.close();
  return counted.frames * 1000 / counted.ms;
}

async function browserBusiestFrame(browser, url) {
  const tab = await b.openPage(browser);
  await tab.page.goto(url + 'busiest.html');
  const line = await tab.waitForLine(/^busiest frame: /, 300000, 'busiest frame line');
  await tab.page.close();
  return Number(/busiest frame: ([\d.]+) us/.exec(line)[1]);
}

function nativeBusiestFrame(nativeBuild) {
  const program = path.join(nativeBuild, 'bench', 'level', 'bench_level');
  const json = JSON.parse(execFileSync(program, ['--benchmark_filter=^BusiestFrame/',
                                                 '--benchmark_format=json'],
                                       { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  const run = json.benchmarks.find((x) => x.name.startsWith('BusiestFrame'));
  const scale = { ns: 0.001, us: 1, ms: 1000 }[run.time_unit];
  return run.real_time * scale;
}

async function browserSummary(executable, url, seed) {
  const started = await b.launch(executable);
  try {
    const tab = await b.openPage(started.browser);
    await tab.page.goto(url + `index.html?autoplay=1&level=1&seed=${seed}`);
    await b.waitForFirstFrame(tab, 60000);
    return await tab.waitForLine(/^level 1 seed -?\d+: /, 400000, `seed ${seed} summary line`);
  } finally {
    await started.close();
  }
}

function nativeSummary(nativeBuild, seed) {
  const program = path.join(nativeBuild, 'app', 'tower', 'tower');
  const data = fs.mkdtempSync(path.join(require('os').tmpdir(), 'tower-bench-'));
  try {
    const out = execFileSync(program, ['--headless', '--autoplay', '--level', '1', '--seed',
                                       String(seed), '--data-dir', data],
                             { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen',
                                                         SDL_AUDIODRIVER: 'dummy' } });
    return out.split('\n').find((l) => l.startsWith('level 1 seed'));
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

async function main() {
  const o = parse(process.argv.slice(2));
  const executable = b.findBrowser();
  if (!executable) throw new Error('no Chromium on this machine (chromium-headless-shell)');
  const results = {};
  const size = downloadSize(o.page);
  results.download = size;
  console.log(`download: ${(size.gzip / 1e6).toFixed(2)} MB gzip (${(size.raw / 1e6).toFixed(2)} MB ` +
              `raw) for ${Object.keys(size.files).join(', ')}; goal <= 6 MB`);

  const page = await b.serve(path.resolve(o.page));
  const benchPage = await b.serve(path.resolve(o.benchPage));
  const started = await b.launch(executable);
  try {
    const times = await firstFrameTimes(started.browser, page.url, 5);
    const sorted = times.slice().sort((x, y) => x - y);
    results.firstFrameMs = { loads: times, median: sorted[2] };
    console.log(`page load to first frame: median ${sorted[2].toFixed(0)} ms of ` +
                `${times.map((t) => t.toFixed(0)).join(', ')} ms; goal <= 2000 ms`);

    const web = await browserBusiestFrame(started.browser, benchPage.url);
    const native = nativeBusiestFrame(o.native);
    results.busiestFrameUs = { browser: web, native, ratio: web / native };
    console.log(`busiest frame, scripts and physics: ${web.toFixed(0)} us in the browser, ` +
                `${native.toFixed(0)} us native: ${(web / native).toFixed(2)}x; goal <= 2x`);

    const fps = await playedFps(started.browser, page.url, 10);
    results.playedFps = fps;
    console.log(`played level at 540x960: ${fps.toFixed(1)} frames a second`);
  } finally {
    await started.close();
  }

  results.summaries = {};
  for (const seed of [42, 7]) {
    const [web, native] = await Promise.all([browserSummary(executable, page.url, seed),
                                             Promise.resolve(nativeSummary(o.native, seed))]);
    results.summaries[seed] = { browser: web, native, identical: web === native };
    console.log(`seed ${seed}: ${web === native ? 'identical' : 'DIFFERENT'}\n  browser: ${web}\n` +
                `  native:  ${native}`);
  }
  await page.close();
  await benchPage.close();
  if (o.out) {
    fs.mkdirSync(path.dirname(o.out), { recursive: true });
    fs.writeFileSync(o.out, JSON.stringify(results, null, 2) + '\n');
    console.log('written to ' + o.out);
  }
}

main().then(() => process.exit(0), (error) => {
  console.error('web bench: ' + (error && error.message ? error.message : error));
  process.exit(1);
});
