// The browser's side of the web machine (run before the game's module):
// canvas, frame clock, keyboard, touch buttons, gamepad, WebAudio, the
// samples and the saved files. The game's side is web_backend.cpp.
'use strict';

Module.web = (function () {
  const TICK_MS = 1000 / 60;
  const SAMPLE_RATE = 22222;
  const GAME_DIR = '/pyrahop';
  const SAVED_DIR = '/saved';

  // KeyboardEvent.code to scan code set 1: the make code, and 0x100 for the
  // keys that come after a 0xE0 byte.
  const E0 = 0x100;
  const SCAN = {
    Escape: 1, Digit1: 2, Digit2: 3, Digit3: 4, Digit4: 5, Digit5: 6, Digit6: 7, Digit7: 8,
    Digit8: 9, Digit9: 10, Digit0: 11, Minus: 12, Equal: 13, Backspace: 14, Tab: 15,
    KeyQ: 16, KeyW: 17, KeyE: 18, KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24,
    KeyP: 25, BracketLeft: 26, BracketRight: 27, Enter: 28, ControlLeft: 29, KeyA: 30,
    KeyS: 31, KeyD: 32, KeyF: 33, KeyG: 34, KeyH: 35, KeyJ: 36, KeyK: 37, KeyL: 38,
    Semicolon: 39, Quote: 40, Backquote: 41, ShiftLeft: 42, Backslash: 43, KeyZ: 44,
    KeyX: 45, KeyC: 46, KeyV: 47, KeyB: 48, KeyN: 49, KeyM: 50, Comma: 51, Period: 52,
    Slash: 53, ShiftRight: 54, NumpadMultiply: 55, AltLeft: 56, Space: 57, CapsLock: 58,
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    NumLock: 69, ScrollLock: 70, Numpad7: 71, Numpad8: 72, Numpad9: 73, NumpadSubtract: 74,
    Numpad4: 75, Numpad5: 76, Numpad6: 77, NumpadAdd: 78, Numpad1: 79, Numpad2: 80,
    Numpad3: 81, Numpad0: 82, NumpadDecimal: 83, IntlBackslash: 86, F11: 87, F12: 88,
    NumpadEnter: E0 | 28, ControlRight: E0 | 29, NumpadDivide: E0 | 53, AltRight: E0 | 56,
    Home: E0 | 71, ArrowUp: E0 | 72, PageUp: E0 | 73, ArrowLeft: E0 | 75, ArrowRight: E0 | 77,
    End: E0 | 79, ArrowDown: E0 | 80, PageDown: E0 | 81, Insert: E0 | 82, Delete: E0 | 83,
  };
  // Left to the browser: its full screen and its developer tools.
  const BROWSER_KEYS = new Set(['F11', 'F12']);

  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);

  const web = {
    test: params.has('test'),
    script: null,
    lastTrace: '',
    result: null,
    // Tick times (performance.now) for the frame-rate check.
    frameTimes: new Float64Array(1 << 16),
    frameCount: 0,
    firstFrameAt: 0,
    firstPictureAt: 0,
    next: 0,
  };
  window.pyrahop = web;
  if (web.test && window.pyrahopTestScript) {
    // { keys: [[tick, byte], ...], frames: N }, sorted by tick.
    web.script = window.pyrahopTestScript;
    web.scriptAt = 0;
  }

  // --- Notes on the page -----------------------------------------------
  const notes = new Set();
  web.note = function (text) {
    if (notes.has(text)) return;
    notes.add(text);
    const p = document.createElement('p');
    p.textContent = text;
    $('notes').appendChild(p);
    layout();
  };

  // --- Picture -----------------------------------------------------------
  let canvasContext = null;
  let image = null;
  let picture = false;
  web.draw = function (rgba) {
    if (!canvasContext) canvasContext = $('screen').getContext('2d', { alpha: false });
    // The game's memory never grows, so one view onto it serves every frame.
    if (!image) image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 240 * 240 * 4), 240, 240);
    canvasContext.putImageData(image, 0, 0);
    if (!web.firstFrameAt) web.firstFrameAt = performance.now();
    if (picture && !web.firstPictureAt) web.firstPictureAt = performance.now();
  };
  web.setPictureMode = function (on) {
    picture = !!on;
    document.body.classList.toggle('picture', picture);
    layout();
  };

  // The 240 x 240 picture in a 4:3 frame, scaled by the largest whole number
  // of screen pixels that fits (smaller screens get the best fit).
  function layout() {
    const stage = $('stage');
    const dpr = window.devicePixelRatio || 1;
    const w = stage.clientWidth * dpr;
    const h = stage.clientHeight * dpr;
    const k = Math.floor(Math.min(w / 320, h / 240));
    let side = k >= 1 ? (240 * k) / dpr : Math.max(1, Math.min((w * 3) / 4, h) / dpr);
    const frame = $('frame');
    frame.style.width = (side * 4) / 3 + 'px';
    frame.style.height = side + 'px';
    $('screen').style.width = $('screen').style.height = side + 'px';
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  web.toggleFullscreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => web.note('This browser refused the full screen.'));
    }
  };

  // --- Frame clock ---------------------------------------------------------
  // One tick per animation frame that reaches the next 60 Hz deadline, so a
  // 120 or 144 Hz screen does not run the game fast; after a pause (a hidden
  // tab gets no animation frames) the count starts afresh instead of racing.
  // A scripted test run may ask to go as fast as the machine allows.
  const fastChannel = new MessageChannel();
  let fastResolve = null;
  fastChannel.port1.onmessage = () => fastResolve();
  web.waitFrame = function () {
    if (web.script && web.script.fast) {
      return new Promise((resolve) => {
        fastResolve = resolve;
        fastChannel.port2.postMessage(0);
      });
    }
    return new Promise((resolve) => {
      const step = () => {
        const now = performance.now();
        if (web.next === 0 || now - web.next > 5 * TICK_MS) web.next = now;
        if (now >= web.next - TICK_MS / 4) {
          web.next += TICK_MS;
          web.frameTimes[web.frameCount++ & 0xffff] = now;
          resolve();
        } else {
          window.requestAnimationFrame(step);
        }
      };
      window.requestAnimationFrame(step);
    });
  };

  // --- Keys -----------------------------------------------------------------
  const keyBytes = [];
  const held = new Set();
  let keyWaiter = null;

  function pushScan(scan, down) {
    if (scan & E0) keyBytes.push(0xe0);
    keyBytes.push((scan & 0x7f) | (down ? 0 : 0x80));
    if (keyBytes.length > 4096) keyBytes.splice(0, keyBytes.length - 4096);
  }
  web.press = function (scan, down) {
    if (down) {
      held.add(scan);
    } else {
      if (!held.has(scan)) return;
      held.delete(scan);
    }
    if (keyWaiter) {
      // A key that answers the console is not the game's; nor is its release
      // (it is no longer held).
      if (down) {
        held.delete(scan);
        const done = keyWaiter;
        keyWaiter = null;
        done();
      }
      return;
    }
    pushScan(scan, down);
  };
  function releaseAll() {
    for (const scan of Array.from(held)) web.press(scan, false);
  }

  window.addEventListener('keydown', (e) => {
    if (document.body.classList.contains('ended')) {
      // The game is over: Enter plays again, as the button does.
      if (e.code === 'Enter' || e.code === 'NumpadEnter') location.reload();
      return;
    }
    startAudio();
    if (e.code === 'Enter' && e.altKey) {
      e.preventDefault();
      // Enter is not held, so its release stays in the page too.
      if (!e.repeat) web.toggleFullscreen();
      return;
    }
    const scan = SCAN[e.code];
    if (scan === undefined || e.ctrlKey || e.metaKey) return;
    if (!BROWSER_KEYS.has(e.code)) e.preventDefault();
    if (e.repeat && !held.has(scan)) return;
    // A held key repeats its make code, as the PC's typematic repeat did.
    if (e.repeat) {
      if (!keyWaiter) pushScan(scan, true);
      return;
    }
    web.press(scan, true);
  }, true);
  window.addEventListener('keyup', (e) => {
    const scan = SCAN[e.code];
    if (scan === undefined) return;
    if (!BROWSER_KEYS.has(e.code)) e.preventDefault();
    web.press(scan, false);
  }, true);
  // Keys let go while the page had no focus must not stay down.
  window.addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) releaseAll();
  });

  web.takeKeys = function (out, room, tick) {
    let n = 0;
    if (web.script) {
      const keys = web.script.keys;
      while (web.scriptAt < keys.length && keys[web.scriptAt][0] <= tick && n < room) {
        HEAPU8[out + n++] = keys[web.scriptAt++][1];
      }
      return n;
    }
    while (keyBytes.length && n < room) HEAPU8[out + n++] = keyBytes.shift();
    return n;
  };

  web.waitKey = function () {
    return new Promise((resolve) => {
      keyWaiter = () => {
        keyBytes.length = 0;
        resolve();
      };
    });
  };

  // Touch buttons (and mouse clicks on them) hold their key while pressed.
  function wireButtons() {
    for (const button of document.querySelectorAll('[data-scan]')) {
      const scan = Number(button.dataset.scan);
      const down = (e) => {
        e.preventDefault();
        startAudio();
        if (button.setPointerCapture) button.setPointerCapture(e.pointerId);
        button.classList.add('down');
        web.press(scan, true);
      };
      const up = (e) => {
        e.preventDefault();
        button.classList.remove('down');
        web.press(scan, false);
      };
      button.addEventListener('pointerdown', down);
      button.addEventListener('pointerup', up);
      button.addEventListener('pointercancel', up);
      button.addEventListener('contextmenu', (e) => e.preventDefault());
    }
    const touch = () => document.body.classList.add('touch');
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) touch();
    window.addEventListener('touchstart', touch, { once: true, passive: true });
    window.addEventListener('pointerdown', (e) => {
      startAudio();
      // A tap or click answers the console's wait for a key.
      if (keyWaiter && !e.target.closest('button')) {
        const done = keyWaiter;
        keyWaiter = null;
        done();
      }
    });
    $('fullscreen').addEventListener('click', (e) => {
      e.currentTarget.blur();
      web.toggleFullscreen();
    });
    $('again').addEventListener('click', () => location.reload());
    layout();
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', wireButtons);
  } else {
    wireButtons();
  }

  // --- Gamepad as the joystick --------------------------------------------
  web.joystick = function (out) {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    let pad = null;
    for (const p of pads) {
      if (p && p.connected) {
        pad = p;
        break;
      }
    }
    if (!pad) return 0;
    let x = pad.axes.length > 0 ? pad.axes[0] : 0;
    let y = pad.axes.length > 1 ? pad.axes[1] : 0;
    const pressed = (i) => pad.buttons.length > i && pad.buttons[i].pressed;
    // The standard pad's cross counts as the stick pushed all the way.
    if (pressed(12)) y = -1;
    if (pressed(13)) y = 1;
    if (pressed(14)) x = -1;
    if (pressed(15)) x = 1;
    const count = (v) => Math.max(0, Math.min(65535, Math.round((v + 1) * 32767.5)));
    HEAPU16[out >> 1] = count(x);
    HEAPU16[(out >> 1) + 1] = count(y);
    HEAPU16[(out >> 1) + 2] = pressed(0) ? 1 : 0;
    return 1;
  };

  // --- Sound ------------------------------------------------------------------
  let audio = null;
  let audioAt = 0;
  function showSoundHint() {
    $('sound-hint').hidden = !audio || audio.state === 'running';
  }
  function startAudio() {
    if (!audio || audio.state === 'running' || audio.state === 'closed') return;
    audio.resume().then(showSoundHint, () => {
      web.note('The browser refused to start the sound: the game plays silently.');
      showSoundHint();
    });
  }
  web.audioOpen = function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      web.note('This browser has no WebAudio: the game plays silently.');
      return 0;
    }
    try {
      audio = new Context();
    } catch (e) {
      web.note('The sound could not be opened: the game plays silently.');
      audio = null;
      return 0;
    }
    audio.onstatechange = showSoundHint;
    showSoundHint();
    return 1;
  };
  web.audioState = () => (audio ? audio.state : 'none');
  web.audioClose = function () {
    if (audio) audio.close().catch(() => {});
    audio = null;
    showSoundHint();
  };
  // One tick's blocks, scheduled right after the ones before. A late start
  // (a pause, a slow frame) begins afresh a little ahead; blocks that would
  // pile up more than a fifth of a second ahead are dropped.
  web.audioPlay = function (samples, count) {
    if (!audio || audio.state !== 'running') return;
    const now = audio.currentTime;
    if (audioAt < now) audioAt = now + 0.03;
    if (audioAt > now + 0.2) return;
    let buffer;
    try {
      buffer = audio.createBuffer(1, count, SAMPLE_RATE);
    } catch (e) {
      return;
    }
    const data = buffer.getChannelData(0);
    for (let i = 0; i < count; ++i) data[i] = (HEAPU8[samples + i] - 128) / 128;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(audioAt);
    audioAt += count / SAMPLE_RATE;
  };

  // --- Console (the text screen) -----------------------------------------------
  web.consoleWrite = function (text) {
    $('console').textContent += text;
  };

  // --- Files ------------------------------------------------------------------
  // The samples are fetched into the game's directory in memory; the saved
  // files are copied to SAVED_DIR, kept in the browser's IndexedDB, after
  // every save and brought back at the start.
  let storage = false;
  let syncing = false;
  let syncAgain = false;
  const sampleNames = new Set();

  function sync() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        web.note('The browser would not keep the saved scores and keys (its storage is full or refused): play goes on without saving.');
      }
      if (syncAgain) {
        syncAgain = false;
        sync();
      }
    });
  }
  web.persistFiles = function () {
    if (!storage || web.script) return;
    try {
      for (const name of FS.readdir(GAME_DIR)) {
        if (name === '.' || name === '..' || sampleNames.has(name) || name.endsWith('.tmp')) continue;
        const path = GAME_DIR + '/' + name;
        if (!FS.isFile(FS.stat(path).mode)) continue;
        FS.writeFile(SAVED_DIR + '/' + name, FS.readFile(path));
      }
    } catch (e) {
      web.note('The saved files could not be copied for keeping: play goes on without saving.');
      return;
    }
    sync();
  };

  // Whether this page may keep anything: IndexedDB can be missing, refused
  // (private windows, blocked storage) or fail to open.
  function storageOpens() {
    return new Promise((resolve) => {
      let request;
      try {
        request = window.indexedDB && window.indexedDB.open(SAVED_DIR);
      } catch (e) {
        request = null;
      }
      if (!request) {
        resolve(false);
        return;
      }
      request.onsuccess = () => {
        request.result.close();
        resolve(true);
      };
      request.onerror = (e) => {
        e.preventDefault();
        resolve(false);
      };
      request.onblocked = () => resolve(false);
    });
  }

  async function restoreSaved() {
    if (!(await storageOpens())) return false;
    return new Promise((resolve) => {
      try {
        FS.mkdir(SAVED_DIR);
        FS.mount(IDBFS, {}, SAVED_DIR);
      } catch (e) {
        resolve(false);
        return;
      }
      FS.syncfs(true, (error) => {
        if (error) {
          resolve(false);
          return;
        }
        try {
          if (!web.script) {
            for (const name of FS.readdir(SAVED_DIR)) {
              const path = SAVED_DIR + '/' + name;
              if (name === '.' || name === '..' || !FS.isFile(FS.stat(path).mode)) continue;
              FS.writeFile(GAME_DIR + '/' + name, FS.readFile(path));
            }
          }
        } catch (e) {
          resolve(false);
          return;
        }
        resolve(true);
      });
    });
  }

  async function fetchSamples() {
    let names = [];
    try {
      const list = await fetch('samples/index.txt');
      if (list.ok) names = (await list.text()).split('\n').filter((n) => /^[\w.-]+\.pcm$/.test(n));
    } catch (e) {}
    // A sample that cannot be fetched is simply missing: the game says so
    // itself when it loads it.
    await Promise.all(names.map(async (name) => {
      try {
        const response = await fetch('samples/' + name);
        if (!response.ok) return;
        FS.writeFile(GAME_DIR + '/' + name, new Uint8Array(await response.arrayBuffer()));
        sampleNames.add(name);
      } catch (e) {}
    }));
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(GAME_DIR);
    addRunDependency('pyrahop-files');
    Promise.all([fetchSamples(), restoreSaved()]).then(([, kept]) => {
      storage = kept;
      if (!kept) web.note('This browser keeps no files for this page: the game plays without saving scores and keys.');
      removeRunDependency('pyrahop-files');
    });
  });

  // --- The end ------------------------------------------------------------------
  web.reportHashes = function (screen, trace) {
    web.result = { screen: screen, trace: trace };
  };
  web.showEnd = function () {
    document.body.classList.remove('picture');
    document.body.classList.add('ended');
    $('sound-hint').hidden = true;
  };

  return web;
})();
