// The page around the game: checks for WebGL 2, turns the query parameters into the game's
// options, loads the game's files with a progress bar, keeps the page from scrolling or zooming
// under a drag, lets sound start on the first tap and tells the game when the page is hidden.
// The saves' storage is in storage.pre.js, which runs inside the game's module.
(function () {
  'use strict';

  // Frame cost grows with the pixels; phones report up to 3 or 4 device pixels per CSS pixel.
  var kMaxPixelRatio = 2;
  // The options a page may set, as `?autoplay=1&levels=3&seed=42&level=2&verbose=1`.
  var kSwitches = { autoplay: '--autoplay', verbose: '--verbose' };
  var kNumbers = { levels: '--levels', seed: '--seed', level: '--level' };

  var body = document.body;
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var message = document.getElementById('message');

  function fail(text) {
    console.error('tower: ' + text);
    message.textContent = text;
    body.classList.remove('playing');
    body.classList.add('failed');
    page.failure = text;
  }

  // What the game tells the page (app/web/PageBridge.cpp), and what tests and the benchmark read.
  var page = {
    started: performance.now(),
    firstFrameMs: null,
    ended: false,
    failure: null,
    firstFrame: function () {
      page.firstFrameMs = performance.now();
      body.classList.add('playing');
      canvas.focus();
    },
    runEnded: function () { page.ended = true; },
    failed: function (text) { fail(text); },
  };
  window.towerPage = page;

  function webgl2Missing() {
    try {
      var probe = document.createElement('canvas');
      return !probe.getContext('webgl2');
    } catch (e) {
      return true;
    }
  }

  // Query parameters to the game's command line; a wrong one stops the page with a clear line.
  function argumentsFromQuery(query) {
    var args = [];
    var params = new URLSearchParams(query);
    var problems = [];
    params.forEach(function (value, name) {
      if (kSwitches[name]) {
        if (value === '' || value === '1' || value === 'true') args.push(kSwitches[name]);
        else if (value !== '0' && value !== 'false')
          problems.push('the parameter "' + name + '" is 1 or 0, not "' + value + '"');
      } else if (kNumbers[name]) {
        // A whole number; the game checks its range itself.
        if (/^-?\d{1,10}$/.test(value)) args.push(kNumbers[name], value);
        else problems.push('the parameter "' + name + '" is a whole number, not "' + value + '"');
      } else {
        console.warn('tower: the page ignores the parameter "' + name +
                     '" (it knows autoplay, levels, seed, level and verbose)');
      }
    });
    return { args: args, problems: problems };
  }

  // The browser reports the density the game draws at; SDL reads it when it sizes the canvas.
  function capPixelRatio() {
    var real = window.devicePixelRatio || 1;
    if (real <= kMaxPixelRatio) return;
    try {
      Object.defineProperty(window, 'devicePixelRatio', {
        configurable: true,
        get: function () { return kMaxPixelRatio; },
      });
    } catch (e) {
      // Drawn at the full density, then: sharper and slower.
    }
  }

  function blockGestures() {
    var stop = function (e) { if (e.cancelable) e.preventDefault(); };
    ['touchmove', 'gesturestart', 'gesturechange', 'dblclick'].forEach(function (name) {
      document.addEventListener(name, stop, { passive: false });
    });
    // Two fingers must not zoom: the first one steers and the others are ignored by the game.
    document.addEventListener('touchstart', function (e) {
      if (e.touches.length > 1 && e.cancelable) e.preventDefault();
    }, { passive: false });
    document.addEventListener('wheel', function (e) { if (e.ctrlKey) e.preventDefault(); },
                              { passive: false });
  }

  // Browsers keep sound off until a gesture; the first tap or key lets the game's mix play.
  function resumeAudioOnGesture() {
    var events = ['pointerup', 'touchend', 'mouseup', 'keydown'];
    var resume = function () {
      var sdl = window.Module && Module.SDL2;
      var context = sdl && sdl.audioContext;
      if (!context) return;
      if (context.state === 'suspended') context.resume();
      if (context.state !== 'suspended')
        events.forEach(function (name) { document.removeEventListener(name, resume, true); });
    };
    events.forEach(function (name) { document.addEventListener(name, resume, true); });
  }

  // A hidden page gets no frames and may be closed without warning: the game saves as a phone's
  // app does when it goes to the background, and the saves are sent to storage at once.
  function reportVisibility() {
    var hidden = false;
    var tell = function (now) {
      if (now === hidden || !window.Module || !Module.calledRun) return;
      hidden = now;
      Module._tower_page_hidden(now ? 1 : 0);
      if (now && page.storage) page.storage.flush();
    };
    document.addEventListener('visibilitychange', function () { tell(document.hidden); });
    window.addEventListener('pagehide', function () { tell(true); });
    window.addEventListener('pageshow', function () { tell(document.hidden); });
  }

  function showProgress(loaded, total) {
    var percent = total > 0 ? Math.min(100, Math.floor(loaded * 100 / total)) : 0;
    fill.style.width = percent + '%';
    status.textContent = 'loading ' + percent + ' %';
  }

  // Fetches the game's files with one progress bar over all of them.
  function fetchAll(names) {
    var loaded = {}, totals = {};
    var update = function () {
      var sum = 0, total = 0;
      names.forEach(function (n) { sum += loaded[n] || 0; total += totals[n] || 0; });
      showProgress(sum, total);
    };
    return Promise.all(names.map(function (name) {
      return fetch(name).then(function (response) {
        if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
        totals[name] = Number(response.headers.get('Content-Length')) || 0;
        if (!response.body || !response.body.getReader) return response.arrayBuffer();
        var reader = response.body.getReader();
        var chunks = [], size = 0;
        var pump = function () {
          return reader.read().then(function (step) {
            if (step.done) return;
            chunks.push(step.value);
            size += step.value.length;
            loaded[name] = size;
            update();
            return pump();
          });
        };
        return pump().then(function () {
          var bytes = new Uint8Array(size), at = 0;
          chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
          loaded[name] = totals[name] = size;
          update();
          return bytes.buffer;
        });
      });
    }));
  }

  function start() {
    if (webgl2Missing()) {
      fail('This game needs WebGL 2, which this browser does not offer (or has switched off). ' +
           'A current Chrome, Firefox or Safari has it.');
      return;
    }
    var query = argumentsFromQuery(window.location.search);
    if (query.problems.length) {
      fail(query.problems.join('; '));
      return;
    }
    capPixelRatio();
    blockGestures();
    resumeAudioOnGesture();
    reportVisibility();
    // The game sizes its window to the canvas's place on the page, in CSS pixels.
    var frame = canvas.parentNode.getBoundingClientRect();
    var args = query.args.concat(['--width', String(Math.max(64, Math.round(frame.width))),
                                  '--height', String(Math.max(64, Math.round(frame.height)))]);
    fetchAll(['tower.wasm', 'tower.data']).then(function (files) {
      status.textContent = 'starting';
      window.Module = {
        canvas: canvas,
        arguments: args,
        towerPage: page,
        wasmBinary: files[0],
        getPreloadedPackage: function () { return files[1]; },
        onAbort: function (what) { fail('the game stopped: ' + what); },
      };
      var script = document.createElement('script');
      script.src = 'tower.js';
      script.onerror = function () { fail('tower.js could not be loaded'); };
      document.body.appendChild(script);
    }).catch(function (e) {
      fail('the game\'s files could not be loaded (' + e.message + ')');
    });
  }

  window.addEventListener('error', function (e) {
    if (!page.failure && !page.firstFrameMs) fail('the page failed: ' + e.message);
  });
  start();
})();
