// The page's side of its stand-in for SDL: keys, mouse and fingers as SDL
// 1.2's events in the queue web_system.cpp takes them from, the sounds
// and music of web_mixer.cpp through an audio context, and the waits of
// its clock.
Module.talvorEvents = [];

// ---- keys, mouse and fingers ----

// An event for the game's queue: kind, then what it carries. Browsers start
// sound only after the player has touched the page.
function talvorInput(event) {
  Module.talvorEvents.push(event);
  if (Module.talvorAudio) Module.talvorAudio.wake();
}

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
  talvorInput([down ? 1 : 2, sym, unicode, mod, 0]);
}

// A key of the page's own (the on-screen controls) down or up, as the keyboard's.
Module.talvorPress = function(sym, down) { talvorInput([down ? 1 : 2, sym, 0, 0, 0]); };

function talvorPointer(e, down, point) {
  var canvas = Module.canvas;
  var rect = canvas.getBoundingClientRect();
  var x = Math.floor((point.clientX - rect.left) * canvas.width / rect.width);
  var y = Math.floor((point.clientY - rect.top) * canvas.height / rect.height);
  e.preventDefault();
  talvorInput([down ? 3 : 4, x, y, 0, 0]);
}

Module.talvorListenInput = function(canvas) {
  window.addEventListener('keydown', function(e) { talvorKey(e, true); });
  window.addEventListener('keyup', function(e) { talvorKey(e, false); });
  canvas.addEventListener('mousedown', function(e) { if (e.button === 0) talvorPointer(e, true, e); });
  canvas.addEventListener('mouseup', function(e) { if (e.button === 0) talvorPointer(e, false, e); });
  canvas.addEventListener('touchstart', function(e) { talvorPointer(e, true, e.changedTouches[0]); }, {passive: false});
  canvas.addEventListener('touchend', function(e) { talvorPointer(e, false, e.changedTouches[0]); }, {passive: false});
};

// ---- sound ----

Module.talvorAudio = {
  ctx: null, buffers: [], channels: [], music: null, token: 0, playing: false,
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
  // The playing track stopped, without the notice of its end.
  stopMusic: function() {
    if (!this.music) return;
    this.music.onended = null;
    try { this.music.stop(); } catch (e) {}
    this.music = null;
  },
  startMusic: function(buffer, offset, loop, token) {
    var self = this;
    this.stopMusic();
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
    this.stopMusic();
    this.playing = true;
    fetch(name).then(function(r) {
      if (!r.ok) throw new Error(name + ': ' + r.status);
      return r.arrayBuffer();
    }).then(function(bytes) { return self.ctx.decodeAudioData(bytes); }).then(function(buffer) {
      if (self.token !== token) return;
      self.startMusic(buffer, 0, loops < 0, token);
    }).catch(function() { if (self.token === token) self.playing = false; });
  },
  musicPlaying: function() { return this.playing; }
};

// ---- the clock's waits ----

// Browser timers started from timer callbacks are held back to 4 ms or
// more, and any timer may fire late; a message is not held back. So each
// wait yields through a message first, sleeps on a timer until a few ms
// before its end, and yields through messages for the rest.
Module.talvorWait = {
  channel: null, waiting: [],
  yield: function() {
    var self = this;
    if (!this.channel) {
      this.channel = new MessageChannel();
      this.channel.port1.onmessage = function() { var w = self.waiting.shift(); if (w) w(); };
    }
    return new Promise(function(resolve) { self.waiting.push(resolve); self.channel.port2.postMessage(0); });
  },
  // Until performance.now() reads the deadline, never sooner.
  until: async function(deadline) {
    await this.yield();
    var left = deadline - performance.now();
    if (left > 5)
      await new Promise(function(resolve) { setTimeout(resolve, left - 4); });
    while (performance.now() < deadline)
      await this.yield();
  }
};

if (Module.canvas) Module.talvorListenInput(Module.canvas);
