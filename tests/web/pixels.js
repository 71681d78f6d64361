// Measures on screenshots (RGBA pixels from browser.canvasPixels).
'use strict';

// Distinct colours (5 bits a channel), the share of the commonest one, and the share of the
// middle rows (30 % to 70 % of the height) whose brightness spans more than 40 levels: a sky or a
// blank canvas is even along a row, a row through the tower is not.
function describe(shot) {
  const counts = new Map();
  const n = shot.width * shot.height;
  for (let i = 0; i < n; i++) {
    const o = i * 4;
    const key = ((shot.data[o] >> 3) << 10) | ((shot.data[o + 1] >> 3) << 5) | (shot.data[o + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let commonest = 0;
  for (const c of counts.values()) commonest = Math.max(commonest, c);
  const from = Math.floor(shot.height * 0.3), to = Math.floor(shot.height * 0.7);
  let structured = 0;
  for (let y = from; y < to; y++) {
    let lo = 255, hi = 0;
    for (let x = 0; x < shot.width; x++) {
      const o = (y * shot.width + x) * 4;
      const v = 0.3 * shot.data[o] + 0.59 * shot.data[o + 1] + 0.11 * shot.data[o + 2];
      lo = Math.min(lo, v);
      hi = Math.max(hi, v);
    }
    if (hi - lo > 40) structured++;
  }
  return { colours: counts.size, commonest: commonest / n, structuredRows: structured / (to - from) };
}

// Brightness, averaged over `factor` x `factor` blocks: { w, h, g }.
function gray(shot, factor) {
  const w = Math.floor(shot.width / factor), h = Math.floor(shot.height / factor);
  const g = new Float32Array(w * h);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      let sum = 0;
      for (let j = 0; j < factor; j++) {
        for (let i = 0; i < factor; i++) {
          const o = ((y * factor + j) * shot.width + x * factor + i) * 4;
          sum += 0.3 * shot.data[o] + 0.59 * shot.data[o + 1] + 0.11 * shot.data[o + 2];
        }
      }
      g[y * w + x] = sum / (factor * factor);
    }
  }
  return { w, h, g };
}

// How much of the change from `a` to `b` no vertical shift of the picture explains: the mean
// brightness difference under the best shift of up to a third of the height, below the top 16 %
// (the interface). The camera following the crowd moves the picture vertically; turning the
// tower moves its gates and platforms sideways, which no vertical shift undoes.
function changeBeyondVerticalShift(a, b) {
  const top = Math.floor(a.h * 0.16);
  const reach = Math.floor(a.h / 3);
  let best = Infinity;
  for (let dy = -reach; dy <= reach; dy++) {
    let sum = 0, count = 0;
    for (let y = top; y < a.h; y++) {
      const y2 = y + dy;
      if (y2 < top || y2 >= a.h) continue;
      for (let x = 0; x < a.w; x++) sum += Math.abs(a.g[y * a.w + x] - b.g[y2 * a.w + x]);
      count += a.w;
    }
    if (count >= a.w * (a.h - top) / 2) best = Math.min(best, sum / count);
  }
  return best;
}

// The green gate walls at a third of the resolution: { w, h, g } with 1 where a gate is.
function gateMask(shot) {
  const factor = 3;
  const w = Math.floor(shot.width / factor), h = Math.floor(shot.height / factor);
  const g = new Uint8Array(w * h);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const o = (y * factor * shot.width + x * factor) * 4;
      const r = shot.data[o], green = shot.data[o + 1], blue = shot.data[o + 2];
      g[y * w + x] = green - Math.max(r, blue) > 40 ? 1 : 0;
    }
  }
  return { w, h, g };
}

// The share of the gate pixels of `a` (below the interface's top 16 %) that are gate pixels in
// `b` too, under the best vertical shift of up to a quarter of the height, and the number of
// gate pixels of `a`. The camera following the crowd only shifts the gates vertically; turning
// the tower moves them sideways and changes their shape, which no vertical shift undoes.
function gateOverlap(a, b) {
  const top = Math.floor(a.h * 0.16);
  let gates = 0;
  for (let i = top * a.w; i < a.g.length; i++) gates += a.g[i];
  const reach = Math.floor(a.h / 4);
  let best = 0;
  for (let dy = -reach; dy <= reach; dy++) {
    let shared = 0;
    for (let y = Math.max(top, top - dy); y < Math.min(a.h, a.h - dy); y++) {
      const row = y * a.w, row2 = (y + dy) * a.w;
      for (let x = 0; x < a.w; x++) shared += a.g[row + x] & b.g[row2 + x];
    }
    best = Math.max(best, shared);
  }
  return { overlap: gates ? best / gates : 0, gates };
}

// The share of green-dominated pixels in a rectangle (in the screenshot's own pixels).
function greenShare(shot, x0, y0, x1, y1) {
  let green = 0, all = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const o = (y * shot.width + x) * 4;
      if (shot.data[o + 1] - Math.max(shot.data[o], shot.data[o + 2]) > 40) green++;
      all++;
    }
  }
  return all ? green / all : 0;
}

function median(values) {
  const sorted = values.slice().sort((x, y) => x - y);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

module.exports = { describe, gray, changeBeyondVerticalShift, gateMask, gateOverlap, greenShare,
                   median };
