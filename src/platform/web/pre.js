// The page's side of the browser build: the player's three files in an
// IndexedDB folder, keys, mouse, fingers and the page's visibility as the
// game's events, the display on the canvas, sound through an audio context.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.talvorEvents = [];
Module.talvorFrameTimes = [];
// A test page records every distinct frame it shows.
Module.talvorRecorded = typeof window !== 'undefined' && window.talvorRecordFrames ? new Set() : null;
Module.talvorSyncs = 0;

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
    if (local) Module.talvorSyncs++;
    // a game stored by a tab hidden or left is still this tab's to play on
    if (name === 'autosave.tlvr' && this.leaving) this.claim();
    var self = this;
    var lost = function() { if (!local) self.notKept(); };
    if (!this.db) { lost(); return; }
    try {
      var tx = this.db.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({timestamp: new Date(t), mode: 33206, contents: data}, '/talvor/' + name);
      tx.oncomplete = function() { if (!local) Module.talvorSyncs++; };
      tx.onabort = tx.onerror = lost;
    } catch (e) { lost(); }
  },
  // Files put into the folder from outside the game (tests, the page's touch switch) stored too.
  storeChanged: function() {
    var self = this;
    ['config.tlvr', 'autosave.tlvr', 'hof.tlvr'].forEach(function(name) {
      var data;
      try { data = self.folderCopy(name); } catch (e) { return; }
      var r = self.record(name);
      if (!r || r.b !== self.base64(data)) self.write(name);
    });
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

// Stores what changed in the folder; done once IndexedDB holds every write made so far.
Module.talvorSync = function(done) {
  Module.talvorStore.storeChanged();
  var db = Module.talvorStore.db;
  if (!db) { if (done) done(); return; }
  var tx = db.transaction(['FILE_DATA'], 'readonly');
  tx.oncomplete = tx.onabort = tx.onerror = function() { if (done) done(); };
  tx.objectStore('FILE_DATA').count();
};

// The game's main runs through Asyncify, so its end is a promise: then the
// page says the game has ended.
Module.onRuntimeInitialized = function() {
  var ended = function() { Module.talvorOver = true; if (Module.talvorEnded) Module.talvorEnded(); };
  ccall('main', 'number', [], [], {async: true}).then(ended, ended);
};

// ---- keys, mouse and fingers ----

var TALVOR_KEYS = {
  Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 271, Escape: 27, Space: 32, Delete: 127,
  ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Insert: 277, Home: 278,
  End: 279, PageUp: 280, PageDown: 281, ShiftRight: 303, ShiftLeft: 304, ControlRight: 305,
  ControlLeft: 306, AltRight: 307, AltLeft: 308
};
for (var f = 1; f <= 15; f++) TALVOR_KEYS['F' + f] = 281 + f;

function talvorKeySym(e) {
  if (TALVOR_KEYS[e.code] !== undefined) return TALVOR_KEYS[e.code];
  if (e.key && e.key.length === 1) {
    var c = e.key.toLowerCase().charCodeAt(0);
    if (c >= 32 && c < 127) return c;
  }
  return TALVOR_KEYS[e.code] || 0;
}

function talvorKey(e, down) {
  if (e.ctrlKey && (e.key === 'r' || e.key === 'R')) return; // the browser's own
  if (e.key === 'F5') return;
  var sym = talvorKeySym(e);
  if (!sym) return;
  e.preventDefault();
  if (e.repeat) return; // the game repeats held keys itself
  var unicode = down && e.key && e.key.length === 1 ? e.key.charCodeAt(0) : 0;
  var mod = (e.shiftKey ? 0x0001 : 0) | (e.ctrlKey ? 0x0040 : 0) | (e.altKey ? 0x0100 : 0);
  Module.talvorEvents.push([down ? 1 : 2, sym, unicode, mod, 0]);
  if (Module.talvorAudio) Module.talvorAudio.wake();
}

function talvorPointer(e, down, point) {
  var canvas = Module.canvas;
  var rect = canvas.getBoundingClientRect();
  var x = Math.floor((point.clientX - rect.left) * canvas.width / rect.width);
  var y = Math.floor((point.clientY - rect.top) * canvas.height / rect.height);
  e.preventDefault();
  Module.talvorEvents.push([down ? 3 : 4, x, y, 0, 0]);
  if (Module.talvorAudio) Module.talvorAudio.wake();
}

// Leaving the page, or hiding it, stores what closing the window keeps: a
// running game, a finished game's score, a name being typed.
function talvorLeaving() {
  if (Module.talvorOver || !Module._web_page_leaving || !runtimeInitialized) return;
  Module.talvorStore.leaving = true;
  try { Module._web_page_leaving(); } finally { Module.talvorStore.leaving = false; }
}

// A key of the page's own (the on-screen controls) down or up, as the keyboard's.
Module.talvorPress = function(sym, down) {
  Module.talvorEvents.push([down ? 1 : 2, sym, 0, 0, 0]);
  if (Module.talvorAudio) Module.talvorAudio.wake();
};

// In a two-player game, buttons 3, 1, 4 and 5 move the second player, as on the handheld.
Module.talvorTwoPlayers = function() {
  return runtimeInitialized && Module._web_two_player ? Module._web_two_player() !== 0 : false;
};

Module.talvorListen = function(canvas) {
  window.addEventListener('keydown', function(e) { talvorKey(e, true); });
  window.addEventListener('keyup', function(e) { talvorKey(e, false); });
  canvas.addEventListener('mousedown', function(e) { if (e.button === 0) talvorPointer(e, true, e); });
  canvas.addEventListener('mouseup', function(e) { if (e.button === 0) talvorPointer(e, false, e); });
  canvas.addEventListener('touchstart', function(e) { talvorPointer(e, true, e.changedTouches[0]); }, {passive: false});
  canvas.addEventListener('touchend', function(e) { talvorPointer(e, false, e.changedTouches[0]); }, {passive: false});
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

Module.talvorShow = function(rgba, w, h, raw) {
  var canvas = Module.canvas;
  if (!Module.talvorImage) {
    Module.talvorContext = canvas.getContext('2d');
    Module.talvorImage = Module.talvorContext.createImageData(w, h);
    Module.talvorFirstFrame = performance.now();
    if (Module.talvorStarted) Module.talvorStarted();
  }
  Module.talvorImage.data.set(rgba);
  Module.talvorContext.putImageData(Module.talvorImage, 0, 0);
  Module.talvorFrameCount = (Module.talvorFrameCount || 0) + 1;
  var times = Module.talvorFrameTimes;
  times.push(performance.now());
  if (times.length > 400) times.shift();
  Module.talvorLastFrame = raw;
  if (Module.talvorRecorded && Module.talvorRecorded.size < 400) {
    var s = '';
    for (var i = 0; i < raw.length; i += 0x8000) s += String.fromCharCode.apply(null, raw.subarray(i, i + 0x8000));
    Module.talvorRecorded.add(btoa(s));
  }
};

// The last frame shown, the display's RGB565 bytes in base64.
Module.talvorDisplay = function() {
  var raw = Module.talvorLastFrame, s = '';
  for (var i = 0; i < raw.length; i += 0x8000) s += String.fromCharCode.apply(null, raw.subarray(i, i + 0x8000));
  return btoa(s);
};

// ---- sound ----

Module.talvorAudio = {
  ctx: null, buffers: [], channels: [], music: null, token: 0, playing: false,
  track: '', started: 0,
  open: function() {
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      this.ctx = new Context();
      this.musicGain = this.ctx.createGain();
      this.musicGain.connect(this.ctx.destination);
      this.wake();
      return true;
    } catch (e) { return false; }
  },
  // Browsers start sound only after the player has touched the page.
  wake: function() { if (this.ctx && this.ctx.state === 'suspended') this.ctx.resume(); },
  decode: function(id, bytes) {
    var self = this;
    this.ctx.decodeAudioData(bytes).then(function(buffer) { self.buffers[id] = buffer; }, function() {});
  },
  play: function(channel, id) {
    var buffer = this.buffers[id];
    if (!buffer) return;
    if (this.channels[channel]) { try { this.channels[channel].stop(); } catch (e) {} }
    var source = this.ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(this.ctx.destination);
    source.start();
    this.channels[channel] = source;
  },
  startMusic: function(buffer, offset, loop, token) {
    var self = this;
    if (this.music) { this.music.onended = null; try { this.music.stop(); } catch (e) {} }
    var source = this.ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(this.musicGain);
    source.onended = function() { if (self.token === token) { self.playing = false; self.music = null; } };
    source.start(0, offset);
    this.music = source;
  },
  // One track at a time: fetched and decoded when it starts, let go when the next one does.
  playMusic: function(name, loops) {
    var self = this, token = ++this.token;
    if (this.music) { this.music.onended = null; try { this.music.stop(); } catch (e) {} this.music = null; }
    this.playing = true;
    this.track = name;
    fetch(name).then(function(r) {
      if (!r.ok) throw new Error(name + ': ' + r.status);
      return r.arrayBuffer();
    }).then(function(bytes) { return self.ctx.decodeAudioData(bytes); }).then(function(buffer) {
      if (self.token !== token) return;
      self.started++;
      self.startMusic(buffer, 0, loops < 0, token);
    }).catch(function() { if (self.token === token) self.playing = false; });
  },
  musicPlaying: function() { return this.playing; },
  // The current track from just before its end (tests).
  skipToEnd: function() {
    if (!this.music) return false;
    var buffer = this.music.buffer;
    this.startMusic(buffer, Math.max(0, buffer.duration - 0.5), false, this.token);
    return true;
  }
};

if (Module.canvas) Module.talvorListen(Module.canvas);
