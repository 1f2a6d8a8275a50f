// The page's side of the browser build: the player's three files in an
// IndexedDB folder, keys, mouse, fingers and the page's visibility as the
// game's events, the display on the canvas, sound through an audio context.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.talvorEvents = [];
Module.talvorFrameTimes = [];
// A test page records every distinct frame it shows.
Module.talvorRecorded = typeof window !== 'undefined' && window.talvorRecordFrames ? new Set() : null;
Module.talvorSyncs = 0;

// ---- the files: the game runs in /talvor, an IndexedDB folder beside its data ----

Module.preRun = (Module.preRun || []).concat([function() {
  FS.mkdir('/talvor');
  FS.mount(IDBFS, {}, '/talvor');
  // Only the game's own files are kept, not the data it reads.
  IDBFS.getLocalSet = function(mount, callback) {
    var entries = {};
    FS.readdir(mount.mountpoint).forEach(function(name) {
      if (!/\.tlvr$/.test(name)) return;
      var path = PATH.join2(mount.mountpoint, name);
      var stat = FS.lstat(path);
      if (FS.isFile(stat.mode)) entries[path] = {'timestamp': stat.mtime};
    });
    callback(null, {type: 'local', entries: entries});
  };
  var syncing = false, again = false;
  Module.talvorSync = function(done) {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err) console.warn('saving the game files failed', err);
      else Module.talvorSyncs++;
      if (again) { again = false; Module.talvorSync(done); } else if (done) done();
    });
  };
  // Every file the game writes ends with a rename over the old one.
  var rename = FS.rename;
  FS.rename = function(from, to) {
    var result = rename(from, to);
    Module.talvorSync();
    return result;
  };
  addRunDependency('talvor-files');
  FS.syncfs(true, function(err) {
    if (err) console.warn('reading the game files failed', err);
    try { FS.lstat('/talvor/data'); } catch (e) { FS.symlink('/pkg/data', '/talvor/data'); }
    FS.chdir('/talvor');
    removeRunDependency('talvor-files');
  });
}]);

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
  if (e.key === 'F5' || e.key === 'F12') return;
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

// Leaving the page, or hiding it, saves a running game as closing the window does.
function talvorLeaving() {
  if (Module.talvorOver || !Module._web_page_leaving || !runtimeInitialized) return;
  Module._web_page_leaving();
  if (Module.talvorSync) Module.talvorSync();
}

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
  window.addEventListener('pagehide', talvorLeaving);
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
