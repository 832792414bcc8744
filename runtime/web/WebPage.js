// The page's half of the web module: the canvas and its drawing, the page's
// events, fonts, sound and frames (runtime/web/WebPage.h declares each
// function as the module calls it). Linked into the program by the build.
mergeInto(LibraryManager.library, {
  $VynPage: {
    fontLoads: [],
    pads: {},
    // A key's place (the page's event.code) as the module's key code: the
    // code of the key in that place on a US keyboard.
    keyCodes: (function () {
      var codes = {
        Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16, ControlLeft: 17,
        ControlRight: 17, AltLeft: 18, AltRight: 18, Pause: 19, CapsLock: 20, Escape: 27, Space: 32,
        PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39,
        ArrowDown: 40, Insert: 45, Delete: 46, MetaLeft: 15, MetaRight: 15, NumpadMultiply: 106,
        NumpadAdd: 107, NumpadSubtract: 109, NumpadDecimal: 110, NumpadDivide: 111, NumLock: 144,
        ScrollLock: 145, Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190, Slash: 191,
        Backquote: 192, BracketLeft: 219, Backslash: 220, BracketRight: 221, Quote: 222
      };
      for (var i = 0; i < 26; i++) codes['Key' + String.fromCharCode(65 + i)] = 65 + i;
      for (var d = 0; d < 10; d++) {
        codes['Digit' + d] = 48 + d;
        codes['Numpad' + d] = 96 + d;
      }
      for (var f = 1; f <= 12; f++) codes['F' + f] = 111 + f;
      return codes;
    })(),
    context: function () {
      if (!VynPage.ctx) VynPage.ctx = Module['canvas'].getContext('2d', {alpha: false});
      return VynPage.ctx;
    },
    colour: function (rgb, alpha) {
      var a = isFinite(alpha) ? Math.min(Math.max(alpha, 0), 1) : 0;
      return 'rgba(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ',' + a + ')';
    },
    // Steps of five numbers (kind, x, y, width, height): move, line,
    // rectangle, ellipse in its box.
    path: function (ctx, steps, count) {
      ctx.beginPath();
      var at = steps >> 3;
      for (var i = 0; i < count; i++, at += 5) {
        var kind = HEAPF64[at], x = HEAPF64[at + 1], y = HEAPF64[at + 2], w = HEAPF64[at + 3], h = HEAPF64[at + 4];
        if (kind === 0) {
          ctx.moveTo(x, y);
        } else if (kind === 1) {
          ctx.lineTo(x, y);
        } else if (kind === 2) {
          ctx.rect(x, y, w, h);
        } else if (w !== 0 && h !== 0) {
          ctx.moveTo(x + w, y + h / 2);
          ctx.ellipse(x + w / 2, y + h / 2, Math.abs(w / 2), Math.abs(h / 2), 0, 0, 2 * Math.PI);
          ctx.closePath();
        }
      }
    },
    size: function () {
      var canvas = Module['canvas'];
      var ratio = window.devicePixelRatio || 1;
      return [Math.max(1, Math.round(canvas.clientWidth * ratio)), Math.max(1, Math.round(canvas.clientHeight * ratio))];
    },
    push: function (type, value, code, flags, x, y, down) {
      Module['_vyn_web_push'](type, value, code, flags, x, y, down);
    },
    modifiers: function (e) {
      return (e.shiftKey ? 2 : 0) | (e.ctrlKey ? 4 : 0) | (e.altKey ? 8 : 0) | (e.metaKey ? 16 : 0);
    },
    typed: function (e) {
      if (e.key.length === 1 || (e.key.length === 2 && e.key.codePointAt(0) > 0xffff)) return e.key.codePointAt(0);
      return {Enter: 13, Tab: 9, Backspace: 8, Escape: 27, Delete: 127}[e.key] || 0;
    },
    mouse: function (type, e) {
      var ratio = window.devicePixelRatio || 1;
      var box = Module['canvas'].getBoundingClientRect();
      var button = e.button === 1 ? 1 : e.button === 2 ? 2 : 0;
      var flags = VynPage.modifiers(e) | ((e.buttons & 1) ? 1 : 0);
      VynPage.push(type, button, 0, flags, Math.round((e.clientX - box.left) * ratio),
                   Math.round((e.clientY - box.top) * ratio), type === 5 ? 1 : 0);
    },
    // Pads through the page's gamepad interface, in the standard layout:
    // the changes since the last frame as pad events.
    pollPads: function () {
      if (!navigator.getGamepads) return;
      var buttons = [0, 1, 2, 3, 9, 10, -1, -1, 4, 6, 7, 8, 11, 12, 13, 14, 5];
      var seen = {};
      var list = navigator.getGamepads();
      for (var i = 0; i < list.length; i++) {
        var pad = list[i];
        if (!pad || !pad.connected) continue;
        var id = pad.index + 1;
        seen[id] = true;
        var last = VynPage.pads[id];
        if (!last) {
          last = VynPage.pads[id] = {buttons: [], axes: [0, 0, 0, 0, 0, 0]};
          VynPage.push(30, 0, id, 0, 0, 0, 0);
        }
        for (var b = 0; b < buttons.length && b < pad.buttons.length; b++) {
          if (buttons[b] < 0) continue;
          var down = pad.buttons[b].pressed ? 1 : 0;
          if (down !== (last.buttons[b] || 0)) {
            last.buttons[b] = down;
            VynPage.push(down ? 32 : 33, buttons[b], id, 0, 0, 0, down);
          }
        }
        var axes = [pad.axes[0] || 0, pad.axes[1] || 0, pad.axes[2] || 0, pad.axes[3] || 0,
                    pad.buttons[6] ? pad.buttons[6].value : 0, pad.buttons[7] ? pad.buttons[7].value : 0];
        for (var a = 0; a < 6; a++) {
          var value = a < 4 ? Math.round(Math.max(-1, Math.min(1, axes[a])) * 32767) : Math.round(axes[a] * 32767);
          if (value !== last.axes[a]) {
            last.axes[a] = value;
            VynPage.push(34, a, id, 0, value, 0, 0);
          }
        }
      }
      for (var known in VynPage.pads) {
        if (!seen[known]) {
          delete VynPage.pads[known];
          VynPage.push(31, 0, +known, 0, 0, 0, 0);
        }
      }
    }
  },

  vyn_page_width__deps: ['$VynPage'],
  vyn_page_width: function () { return VynPage.size()[0]; },
  vyn_page_height__deps: ['$VynPage'],
  vyn_page_height: function () { return VynPage.size()[1]; },

  vyn_page_listen__deps: ['$VynPage'],
  vyn_page_listen: function () {
    var canvas = Module['canvas'];
    var keys = VynPage.keyCodes;
    function key(type, e) {
      var code = keys[e.code];
      if (code === undefined) return;
      var flags = VynPage.modifiers(e) | (e.location === 2 ? 0x4000 : 0) | (type === 1 && e.repeat ? 0x20000 : 0);
      VynPage.push(type, code, VynPage.typed(e), flags, 0, 0, type === 1 ? 1 : 0);
      // The game's keys stay in the game, not in the page's scrolling;
      // the browser's own shortcuts stay the browser's.
      if (!e.ctrlKey && !e.metaKey && e.code !== 'F5' && e.code !== 'F11' && e.code !== 'F12') e.preventDefault();
    }
    window.addEventListener('keydown', function (e) { key(1, e); });
    window.addEventListener('keyup', function (e) { key(3, e); });
    canvas.addEventListener('mousemove', function (e) { VynPage.mouse(4, e); });
    canvas.addEventListener('mousedown', function (e) { VynPage.mouse(5, e); e.preventDefault(); });
    window.addEventListener('mouseup', function (e) { VynPage.mouse(7, e); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    canvas.addEventListener('wheel', function (e) {
      if (e.deltaY === 0) return;
      var ratio = window.devicePixelRatio || 1;
      var box = canvas.getBoundingClientRect();
      VynPage.push(7, e.deltaY < 0 ? 3 : 4, 0, VynPage.modifiers(e), Math.round((e.clientX - box.left) * ratio),
                   Math.round((e.clientY - box.top) * ratio), 0);
      e.preventDefault();
    }, {passive: false});
    // A hidden tab or a page in the background is a window without focus:
    // the game pauses.
    function focus() {
      var active = document.visibilityState === 'visible' && document.hasFocus();
      if (active !== VynPage.active) {
        VynPage.active = active;
        VynPage.push(active ? 20 : 21, 0, 0, 0, 0, 0, 0);
      }
    }
    VynPage.active = true;
    window.addEventListener('blur', focus);
    window.addEventListener('focus', focus);
    document.addEventListener('visibilitychange', focus);
    window.addEventListener('resize', function () {
      var size = VynPage.size();
      VynPage.push(8, 0, 0, 0, size[0], size[1], 0);
    });
    VynPage.listening = true;
  },

  vyn_page_wait_frame__deps: ['$VynPage'],
  vyn_page_wait_frame: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      function frame() {
        requestAnimationFrame(function (time) {
          if (VynPage.listening) VynPage.pollPads();
          wakeUp(time);
        });
      }
      if (VynPage.fontLoads.length === 0) return frame();
      var loads = VynPage.fontLoads;
      VynPage.fontLoads = [];
      Promise.all(loads).then(frame, frame);
    });
  },

  vyn_page_now: function () { return performance.now(); },

  vyn_page_set_title: function (title) { document.title = UTF8ToString(title); },

  vyn_page_set_full_screen: function (on) {
    try {
      if (on && !document.fullscreenElement) {
        var asked = document.documentElement.requestFullscreen();
        if (asked && asked.catch) asked.catch(function () {});
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen();
      }
    } catch (e) {
      // A page may go full screen only when the player asks: the game
      // stays in its window.
    }
  },

  vyn_page_watching: function () { return Module['vynWatch'] ? 1 : 0; },

  vyn_page_ended: function () {
    if (Module['onVynEnded']) Module['onVynEnded']();
  },

  vyn_page_add_font: function (family, data, size) {
    var bytes = HEAPU8.slice(data, data + size);
    var face = new FontFace(UTF8ToString(family), bytes.buffer);
    document.fonts.add(face);
    VynPage.fontLoads.push(face.load().catch(function () {}));
  },

  vyn_page_open_audio__deps: ['$VynPage'],
  vyn_page_open_audio: function (rate, frames) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var audio;
    try {
      audio = new Context({sampleRate: rate});
    } catch (e) {
      audio = new Context();
    }
    var size = 256;
    while (size < frames) size *= 2;
    var node = audio.createScriptProcessor(size, 0, 2);
    node.onaudioprocess = function (e) {
      var left = e.outputBuffer.getChannelData(0);
      var right = e.outputBuffer.getChannelData(1);
      var at = Module['_vyn_web_render'](left.length);
      if (!at) {
        left.fill(0);
        right.fill(0);
        return;
      }
      var samples = HEAPF32.subarray(at >> 2, (at >> 2) + left.length * 2);
      for (var i = 0; i < left.length; i++) {
        left[i] = samples[2 * i];
        right[i] = samples[2 * i + 1];
      }
    };
    node.connect(audio.destination);
    VynPage.audio = audio;
    // The page may make sound only once the player has pressed something;
    // a hidden page is silent (its game is paused, and hears of it only at
    // its next frame).
    var pressed = false;
    function start() {
      pressed = true;
      if (audio.state !== 'running' && document.visibilityState === 'visible') audio.resume();
    }
    ['keydown', 'mousedown', 'touchstart'].forEach(function (type) {
      window.addEventListener(type, start);
    });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState !== 'visible') audio.suspend();
      else if (pressed) audio.resume();
    });
    return audio.sampleRate;
  },

  vyn_canvas_begin__deps: ['$VynPage'],
  vyn_canvas_begin: function (width, height, rgb) {
    // The time between the frames the game draws, for measuring (the
    // latest hundred thousand).
    var now = performance.now();
    if (VynPage.lastDrawn !== undefined) {
      var intervals = window.vynFrameIntervals || (window.vynFrameIntervals = []);
      if (intervals.length >= 100000) intervals.splice(0, 50000);
      intervals.push(now - VynPage.lastDrawn);
    }
    VynPage.lastDrawn = now;
    var canvas = Module['canvas'];
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    var ctx = VynPage.context();
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = VynPage.colour(rgb, 1);
    ctx.fillRect(0, 0, width, height);
  },

  vyn_canvas_clip__deps: ['$VynPage'],
  vyn_canvas_clip: function (xx, yx, xy, yy, x0, y0, width, height) {
    var ctx = VynPage.context();
    ctx.setTransform(xx, yx, xy, yy, x0, y0);
    ctx.beginPath();
    ctx.rect(0, 0, width, height);
    ctx.clip();
  },

  vyn_canvas_end__deps: ['$VynPage'],
  vyn_canvas_end: function () { VynPage.context().restore(); },

  vyn_canvas_transform__deps: ['$VynPage'],
  vyn_canvas_transform: function (xx, yx, xy, yy, x0, y0) { VynPage.context().setTransform(xx, yx, xy, yy, x0, y0); },

  vyn_canvas_fill__deps: ['$VynPage'],
  vyn_canvas_fill: function (steps, count, rgb, alpha) {
    var ctx = VynPage.context();
    VynPage.path(ctx, steps, count);
    ctx.fillStyle = VynPage.colour(rgb, alpha);
    ctx.fill('evenodd');
  },

  vyn_canvas_stroke__deps: ['$VynPage'],
  vyn_canvas_stroke: function (steps, count, width, inPixels, caps, joints, miterLimit, rgb, alpha) {
    var ctx = VynPage.context();
    VynPage.path(ctx, steps, count);
    var transform = ctx.getTransform();
    // The path is already placed on the canvas: a width in pixels is
    // measured without the transform.
    if (inPixels) ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.lineWidth = width;
    ctx.lineCap = caps === 1 ? 'butt' : caps === 2 ? 'square' : 'round';
    ctx.lineJoin = joints === 1 ? 'miter' : joints === 2 ? 'bevel' : 'round';
    ctx.miterLimit = miterLimit;
    ctx.strokeStyle = VynPage.colour(rgb, alpha);
    ctx.stroke();
    if (inPixels) ctx.setTransform(transform);
  },

  vyn_canvas_fill_rects__deps: ['$VynPage'],
  vyn_canvas_fill_rects: function (rects, count, rgb) {
    var ctx = VynPage.context();
    ctx.beginPath();
    var at = rects >> 3;
    for (var i = 0; i < count; i++, at += 10) {
      ctx.setTransform(HEAPF64[at], HEAPF64[at + 1], HEAPF64[at + 2], HEAPF64[at + 3], HEAPF64[at + 4], HEAPF64[at + 5]);
      ctx.rect(HEAPF64[at + 6], HEAPF64[at + 7], HEAPF64[at + 8], HEAPF64[at + 9]);
    }
    ctx.fillStyle = VynPage.colour(rgb, 1);
    ctx.fill('nonzero');
  },

  vyn_canvas_text_begin__deps: ['$VynPage'],
  vyn_canvas_text_begin: function (family, size, rgb, alpha, fieldWidth, fieldHeight) {
    var ctx = VynPage.context();
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, fieldWidth, fieldHeight);
    ctx.clip();
    ctx.font = size + 'px ' + UTF8ToString(family);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.fillStyle = VynPage.colour(rgb, alpha);
  },

  // Each character where the module placed it: the page's own text layout
  // would space them otherwise.
  vyn_canvas_text_line__deps: ['$VynPage'],
  vyn_canvas_text_line: function (line, xs, count, baseline) {
    var ctx = VynPage.context();
    var characters = Array.from(UTF8ToString(line));
    var at = xs >> 3;
    for (var i = 0; i < characters.length && i < count; i++) ctx.fillText(characters[i], HEAPF64[at + i], baseline);
  },

  vyn_canvas_text_underline__deps: ['$VynPage'],
  vyn_canvas_text_underline: function (x, y, width, height) { VynPage.context().fillRect(x, y, width, height); },

  vyn_canvas_text_end__deps: ['$VynPage'],
  vyn_canvas_text_end: function () { VynPage.context().restore(); },

  vyn_canvas_save_png__deps: ['$FS'],
  vyn_canvas_save_png: function (path) {
    try {
      var url = Module['canvas'].toDataURL('image/png');
      var text = atob(url.substring(url.indexOf(',') + 1));
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      FS.writeFile(UTF8ToString(path), bytes);
      return 1;
    } catch (e) {
      return 0;
    }
  }
});
