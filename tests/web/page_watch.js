// What the browser tests watch in the page, put into every document before
// the page's own scripts: the page itself carries nothing for them. It sees
// every frame the page puts on its canvas and reads the canvas back as the
// display's RGB565 bytes, the files the page stores, the ends of the game's
// waits and the music's tracks.
(function() {
  if (window.talvorWatch) return;
  var FILE = /^talvor\/(config|autosave|hof)\.tlvr$/;
  var watch = window.talvorWatch = {
    times: [],      // when each of the last 400 frames was shown
    waits: [],      // beside each, how many whole ms the wait before it ended past its deadline (null: none)
    ends: [],       // beside each, when the wait before it ended (null: none)
    count: 0,       // frames shown since the page was opened
    last: null,     // the canvas after the last frame, as the display's RGB565 bytes
    recorded: new Set(), // the first 400 distinct displays shown, in base64
    unwidened: 0,   // frames whose canvas was not an RGB565 display widened channel by channel
    syncs: 0,       // writes of the game's files stored (in localStorage, else in IndexedDB)
    started: 0,     // tracks of music started
    track: '',      // the one started last
    lastWait: null,
    lastEnd: null
  };

  function base64(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  watch.display = function() { return base64(watch.last); };
  watch.shown = function(b64) { return watch.recorded.has(b64); };

  // Each channel's top bits back from the canvas; the rest must repeat them,
  // as the page widens 5 and 6 bits to 8.
  function toRgb565(rgba) {
    var out = new Uint8Array(rgba.length / 2), widened = true;
    for (var i = 0, o = 0; i < rgba.length; i += 4, o += 2) {
      var r = rgba[i] >> 3, g = rgba[i + 1] >> 2, b = rgba[i + 2] >> 3;
      if (rgba[i] !== (r << 3 | r >> 2) || rgba[i + 1] !== (g << 2 | g >> 4) ||
          rgba[i + 2] !== (b << 3 | b >> 2) || rgba[i + 3] !== 255) widened = false;
      var v = r << 11 | g << 5 | b;
      out[o] = v & 255;
      out[o + 1] = v >> 8;
    }
    if (!widened) watch.unwidened++;
    return out;
  }

  function keep(list, value) {
    list.push(value);
    if (list.length > 400) list.shift();
  }

  var put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image) {
    var result = put.apply(this, arguments);
    if (this.canvas.id !== 'canvas') return result;
    watch.count++;
    keep(watch.times, performance.now());
    keep(watch.waits, watch.lastWait);
    keep(watch.ends, watch.lastEnd);
    watch.lastWait = watch.lastEnd = null;
    watch.last = toRgb565(this.getImageData(0, 0, image.width, image.height).data);
    if (watch.recorded.size < 400) watch.recorded.add(base64(watch.last));
    return result;
  };

  // A file's write counts once: when localStorage took it, or else when IndexedDB's transaction completed.
  var storedLocally = {};
  var setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function(key) {
    var result = setItem.apply(this, arguments);
    if (FILE.test(key)) {
      watch.syncs++;
      storedLocally[key] = true;
    }
    return result;
  };
  var putRecord = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function(value, key) {
    var request = putRecord.apply(this, arguments);
    var name = typeof key === 'string' ? key.slice(1) : '';
    if (FILE.test(name)) {
      if (storedLocally[name]) delete storedLocally[name];
      else this.transaction.addEventListener('complete', function() { watch.syncs++; });
    }
    return request;
  };

  // The game's own objects, once its script has made them and before it starts.
  function beforeMain(Module) {
    var wait = Module.talvorWait, until = wait.until;
    wait.until = function(deadline) {
      return until.call(wait, deadline).then(function() {
        watch.lastEnd = performance.now();
        watch.lastWait = Math.floor(watch.lastEnd - deadline);
      });
    };
    var audio = Module.talvorAudio, play = audio.playMusic, start = audio.startMusic, names = {};
    audio.playMusic = function(name, loops) {
      play.call(audio, name, loops);
      names[audio.token] = name;
    };
    audio.startMusic = function(buffer, offset, loop, token) {
      watch.started++;
      watch.track = names[token];
      start.call(audio, buffer, offset, loop, token);
    };
    // The current track from just before its end.
    watch.skipToEnd = function() {
      if (!audio.music) return false;
      var buffer = audio.music.buffer;
      start.call(audio, buffer, Math.max(0, buffer.duration - 0.5), false, audio.token);
      return true;
    };
  }
  // The page's first "var Module = {...}" hands over the object the game's script fills in.
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: function() { return undefined; },
    set: function(Module) {
      Object.defineProperty(window, 'Module', {value: Module, writable: true, configurable: true, enumerable: true});
      Module.preRun = [function() { beforeMain(Module); }].concat(Module.preRun || []);
    }
  });

  // Every change of the game's files stored, as the game's own writes are;
  // done once IndexedDB holds every write made so far.
  watch.sync = function(done) {
    var store = Module.talvorStore;
    ['config.tlvr', 'autosave.tlvr', 'hof.tlvr'].forEach(function(name) {
      var data;
      try { data = store.folderCopy(name); } catch (e) { return; }
      var r = store.record(name);
      if (!r || r.b !== store.base64(data)) store.write(name);
    });
    if (!store.db) { if (done) done(); return; }
    var tx = store.db.transaction(['FILE_DATA'], 'readonly');
    tx.oncomplete = tx.onabort = tx.onerror = function() { if (done) done(); };
    tx.objectStore('FILE_DATA').count();
  };
})();
