// The saves' storage in a page: the game's data folder is IndexedDB through emscripten's IDBFS.
// The game writes its files as natively (a temporary file renamed over the old one); every change
// under the folder is sent on to IndexedDB as soon as the frame that made it is over, and a save
// counts as complete only once IndexedDB has confirmed the write. One send is one IndexedDB
// transaction, so a closed tab keeps the last confirmed files. The game is started only after the
// stored files are back in the folder.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/persistent';
  var page = Module['towerPage'] || {};
  var verbose = (Module['arguments'] || []).indexOf('--verbose') >= 0;
  // changes: edits seen so far; confirmed: how many of them IndexedDB holds.
  var storage = {
    available: true, changes: 0, confirmed: 0, failures: 0, sending: false,
    lastError: null, flush: flush,
    complete: function () { return !storage.available || storage.confirmed === storage.changes; },
  };
  page['storage'] = storage;
  var queued = false;

  // A relative path may be anywhere, the folder too.
  function inFolder(path) {
    return path !== undefined && (path === folder || path.indexOf(folder + '/') === 0 ||
                                  path.charAt(0) !== '/');
  }

  function changed(path, otherPath) {
    if (!inFolder(path) && !inFolder(otherPath)) return;
    storage.changes++;
    if (queued) return;
    queued = true;
    // After the frame: a save-all writes several files in one frame, and they go together.
    setTimeout(function () { queued = false; flush(); }, 0);
  }

  function flush() {
    if (!storage.available || storage.sending || storage.confirmed === storage.changes) return;
    var upTo = storage.changes;
    storage.sending = true;
    FS.syncfs(false, function (error) {
      storage.sending = false;
      if (error) {
        storage.failures++;
        var text = String(error && (error.message || error.name) || error);
        if (text !== storage.lastError)
          err('tower: the browser did not store the saves (' + text + '); the last stored ' +
              'saves are kept, and they are sent again');
        storage.lastError = text;
        setTimeout(flush, 2000);
        return;
      }
      if (storage.lastError !== null) out('tower: the browser stores the saves again');
      storage.lastError = null;
      storage.confirmed = upTo;
      if (verbose) out('tower: saves stored in the browser (' + upTo + ' changes)');
      if (storage.confirmed !== storage.changes) flush();
    });
  }

  FS.mkdir(folder);
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    storage.available = false;
    err('tower: the browser offers no storage to this page; progress lasts until it closes');
    return;
  }
  // Every call that changes files marks the folder changed; the game's own file code is the
  // native one, so these are the calls it ends in.
  var paths = {
    write: function (a) { return [a[0] && a[0].path]; },
    rename: function (a) { return [a[0], a[1]]; },
    unlink: function (a) { return [a[0]]; },
    rmdir: function (a) { return [a[0]]; },
    mkdir: function (a) { return [a[0]]; },
    truncate: function (a) { return [a[0]]; },
    ftruncate: function () { return [folder]; },
  };
  function watch() {
    Object.keys(paths).forEach(function (name) {
      var original = FS[name];
      if (typeof original !== 'function') return;
      FS[name] = function () {
        var result = original.apply(FS, arguments);
        var touched = paths[name](arguments);
        changed(String(touched[0]), touched[1] === undefined ? undefined : String(touched[1]));
        return result;
      };
    });
  }
  addRunDependency('tower-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      // Private windows and switched-off storage: the game plays, it just cannot keep anything.
      storage.available = false;
      err('tower: the browser\'s storage could not be read (' + error + '); progress lasts ' +
          'until the page closes');
    }
    // From now on: what the stored files brought back is no change.
    watch();
    removeRunDependency('tower-storage');
  });
});
