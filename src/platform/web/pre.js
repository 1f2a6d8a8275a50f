// The page's side of the browser build: the player's three files in the
// browser's storage, the page's visibility as the game's events, the
// display on the canvas. The page's SDL has its own script
// (src/websdl/sdl.js): keys, mouse, fingers and the page's own controls,
// sound, the clock's waits.

// ---- the files ----
// The game runs in /talvor, a folder in memory beside its data. Every file it
// writes ends with a rename over the old one; then the file goes at once into
// localStorage, which is written before the call returns, so a reload or a
// closed tab right after keeps it, and which every tab of the page shares;
// and into IndexedDB, where pages before this one kept the files. At the
// start each file is taken from whichever of the two holds its newest copy.

Module.talvorStore = {
  local: null,   // localStorage, when the page may use it
  db: null,      // the IndexedDB database, when it opened
  seen: {},      // the stamp of each file as this tab last read or wrote it
  kept: true,    // false once a write could be kept nowhere
  tab: Math.random().toString(36).slice(2) + Date.now().toString(36),
  live: {},      // the tabs of this page still open (their locks held)
  shared: /^\/talvor\/(config|autosave|hof)\.tlvr$/,

  key: function(name) { return 'talvor/' + name; },
  record: function(name) {
    if (!this.local) return null;
    try { return JSON.parse(this.local.getItem(this.key(name))); } catch (e) { return null; }
  },
  bytes: function(b64) { return Uint8Array.from(atob(b64), function(c) { return c.charCodeAt(0); }); },
  base64: function(data) {
    var s = '';
    for (var i = 0; i < data.length; i++) s += String.fromCharCode(data[i]);
    return btoa(s);
  },
  // The copy another tab wrote since this one last looked, into this tab's folder.
  refresh: function(name) {
    var r = this.record(name);
    if (!r || !(r.t > (this.seen[name] || 0))) return;
    FS.writeFile('/talvor/' + name, this.bytes(r.b));
    this.seen[name] = r.t;
  },
  // The folder's copy, read past the game's own opening rules.
  folderCopy: function(name) {
    this.inside = true;
    try { return FS.readFile('/talvor/' + name); } finally { this.inside = false; }
  },
  write: function(name) {
    var data = this.folderCopy(name);
    var t = Math.max(Date.now(), (this.seen[name] || 0) + 1);
    this.seen[name] = t;
    var local = false;
    if (this.local) {
      try {
        this.local.setItem(this.key(name), JSON.stringify({t: t, by: this.tab, b: this.base64(data)}));
        local = true;
      } catch (e) {}
    }
    // a game stored by a tab hidden or left is still this tab's to play on
    if (name === 'autosave.tlvr' && this.leaving) this.claim();
    var self = this;
    var lost = function() { if (!local) self.notKept(); };
    if (!this.db) { lost(); return; }
    try {
      var tx = this.db.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({timestamp: new Date(t), mode: 33206, contents: data}, '/talvor/' + name);
      tx.onabort = tx.onerror = lost;
    } catch (e) { lost(); }
  },
  notKept: function() {
    this.kept = false;
    if (Module.talvorNotKept) Module.talvorNotKept();
  },
  // localStorage as the page may use it: blocked, or full, it is none.
  openLocal: function() {
    try {
      var ls = window.localStorage;
      ls.setItem('talvor/probe', '1');
      ls.removeItem('talvor/probe');
      return ls;
    } catch (e) { return null; }
  },
  // IndexedDB's copies, in the layout of Emscripten's IDBFS; {} without one.
  openDatabase: function(done) {
    var self = this, finished = false;
    var finish = function(found) { if (!finished) { finished = true; done(found); } };
    setTimeout(function() { finish({}); }, 3000); // a database that never answers
    try {
      var req = indexedDB.open('/talvor', 21);
      req.onupgradeneeded = function() {
        var db = req.result;
        var store = db.objectStoreNames.contains('FILE_DATA') ? req.transaction.objectStore('FILE_DATA')
                                                              : db.createObjectStore('FILE_DATA');
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      req.onerror = req.onblocked = function() { finish({}); };
      req.onsuccess = function() {
        var db = req.result, found = {};
        try {
          var cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
          cursor.onsuccess = function() {
            var c = cursor.result;
            if (!c) { self.db = db; finish(found); return; }
            var m = self.shared.exec(c.key);
            if (m && c.value && c.value.contents) found[m[1] + '.tlvr'] = c.value;
            c.continue();
          };
          cursor.onerror = function() { finish({}); };
        } catch (e) { finish({}); }
      };
    } catch (e) { finish({}); }
  },
  // Each file from whichever store holds its newest copy; the other one catches up.
  start: function(done) {
    var self = this;
    this.local = this.openLocal();
    var readable = this.local;
    if (!readable) { try { readable = window.localStorage; readable.getItem('talvor/probe'); } catch (e) { readable = null; } }
    this.openDatabase(function(found) {
      ['config.tlvr', 'autosave.tlvr', 'hof.tlvr'].forEach(function(name) {
        var r = null;
        try { r = readable ? JSON.parse(readable.getItem(self.key(name))) : null; } catch (e) {}
        var old = found[name], oldTime = old ? old.timestamp.getTime() : 0;
        if (r && r.t >= oldTime) {
          FS.writeFile('/talvor/' + name, self.bytes(r.b));
          self.seen[name] = r.t;
          if (r.t > oldTime && self.db) self.write(name);
        } else if (old) {
          FS.writeFile('/talvor/' + name, old.contents);
          self.seen[name] = oldTime;
          if (self.local) self.write(name);
        }
      });
      if (!self.local && !self.db) self.notKept();
      self.watchTabs();
      done();
    });
  },

  // ---- one saved game, continued by one tab only ----
  // The tab that continues the saved game holds a claim on that copy of it
  // until it writes a new one or closes; another tab finds no saved game.
  claimKey: 'talvor/claim',
  claimed: function() {
    if (!this.local) return false;
    var c = null;
    try { c = JSON.parse(this.local.getItem(this.claimKey)); } catch (e) {}
    if (!c || c.by === this.tab || c.t !== this.seen['autosave.tlvr']) return false;
    return !navigator.locks || this.live[c.by] || Date.now() - c.at < 3000;
  },
  claim: function() {
    if (!this.local) return;
    try {
      this.local.setItem(this.claimKey, JSON.stringify({by: this.tab, t: this.seen['autosave.tlvr'], at: Date.now()}));
    } catch (e) {}
  },
  release: function() {
    if (!this.local) return;
    try {
      var c = JSON.parse(this.local.getItem(this.claimKey));
      if (c && c.by === this.tab) this.local.removeItem(this.claimKey);
    } catch (e) {}
  },
  // Each tab holds a lock while it is open; a tab that ended without a word lets its claim go with it.
  watchTabs: function() {
    if (!navigator.locks) return;
    var self = this;
    navigator.locks.request('talvor-tab-' + this.tab, function() { return new Promise(function() {}); });
    var look = function() {
      navigator.locks.query().then(function(state) {
        var live = {};
        (state.held || []).forEach(function(l) { if (/^talvor-tab-/.test(l.name)) live[l.name.slice(11)] = true; });
        self.live = live;
      }, function() {});
    };
    look();
    setInterval(look, 1000);
  }
};

Module.preRun = (Module.preRun || []).concat([function() {
  var store = Module.talvorStore;
  FS.mkdir('/talvor');
  FS.symlink('/pkg/data', '/talvor/data');
  FS.chdir('/talvor');
  var rename = FS.rename;
  FS.rename = function(from, to) {
    var result = rename(from, to);
    var m = store.shared.exec(PATH_FS.resolve(FS.cwd(), to));
    if (m) store.write(m[1] + '.tlvr');
    return result;
  };
  // A file is read as the last tab to write it left it; a saved game another tab plays is none.
  var open = FS.open;
  FS.open = function(path, flags, mode, fd_start, fd_end) {
    var m = !store.inside && typeof path === 'string' && ((typeof flags === 'number' && (flags & 3) === 0) || flags === 'r')
            ? store.shared.exec(PATH_FS.resolve(FS.cwd(), path)) : null;
    if (!m) return open(path, flags, mode, fd_start, fd_end);
    var name = m[1] + '.tlvr';
    store.refresh(name);
    if (name === 'autosave.tlvr' && store.claimed()) {
      if (Module.talvorSaveTaken) Module.talvorSaveTaken();
      throw new FS.ErrnoError(44); // ENOENT
    }
    var stream = open(path, flags, mode, fd_start, fd_end);
    if (name === 'autosave.tlvr') store.claim();
    return stream;
  };
  addRunDependency('talvor-files');
  store.start(function() { removeRunDependency('talvor-files'); });
}]);

// The game's main runs through Asyncify, so its end is a promise: then the
// page says the game has ended.
Module.onRuntimeInitialized = function() {
  var ended = function() { Module.talvorOver = true; if (Module.talvorEnded) Module.talvorEnded(); };
  ccall('main', 'number', [], [], {async: true}).then(ended, ended);
};

// Leaving the page, or hiding it, stores what closing the window keeps: a
// running game, a finished game's score, a name being typed.
function talvorLeaving() {
  if (Module.talvorOver || !Module._web_page_leaving || !runtimeInitialized) return;
  Module.talvorStore.leaving = true;
  try { Module._web_page_leaving(); } finally { Module.talvorStore.leaving = false; }
}

// In a two-player game, buttons 3, 1, 4 and 5 move the second player, as on the handheld.
Module.talvorTwoPlayers = function() {
  return runtimeInitialized && Module._web_two_player ? Module._web_two_player() !== 0 : false;
};

// Hiding and leaving the page (the keys, mouse, fingers and controls: src/websdl/sdl.js).
Module.talvorListen = function() {
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') talvorLeaving();
    Module.talvorEvents.push([document.visibilityState === 'hidden' ? 5 : 6, 0, 0, 0, 0]);
  });
  window.addEventListener('pagehide', function() {
    talvorLeaving();
    Module.talvorStore.release();
  });
};

// ---- the display ----

Module.talvorShow = function(rgba, w, h) {
  if (!Module.talvorImage) {
    Module.talvorContext = Module.canvas.getContext('2d');
    Module.talvorImage = Module.talvorContext.createImageData(w, h);
    Module.talvorFirstFrame = performance.now();
    if (Module.talvorStarted) Module.talvorStarted();
  }
  Module.talvorImage.data.set(rgba);
  Module.talvorContext.putImageData(Module.talvorImage, 0, 0);
};

if (Module.canvas) Module.talvorListen();
