// The page around the game: canvas, touch and mouse, sound unlock, back gesture, offline
// cache, and a read-only hook for the browser tests. The build writes it into index.html,
// so that it runs as soon as the page is parsed, before three-spells.js.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  let ready = false;  // the game has been built and takes input

  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
  }

  // Sound. Browsers start audio only after a gesture, so every audio context the game
  // creates is remembered, resumed on the first touch and suspended while the page is
  // hidden.
  const contexts = [];
  let unlocked = false;
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    class TrackedAudioContext extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        contexts.push(this);
        syncAudio();
      }
    }
    window.AudioContext = TrackedAudioContext;
    window.webkitAudioContext = TrackedAudioContext;
  }
  function syncAudio() {
    const play = unlocked && document.visibilityState === 'visible';
    for (const c of contexts) {
      if (play && c.state === 'suspended') c.resume().catch(() => {});
      if (!play && c.state === 'running') c.suspend().catch(() => {});
    }
  }
  document.addEventListener('visibilitychange', syncAudio);

  // The back gesture. A guard entry in the session history takes it: it closes the
  // topmost open panel, else the top view, and otherwise does nothing, so the game is
  // never left by accident. Chromium skips history entries made without a gesture, so
  // the guard is laid during one and laid again after each use at the next gesture.
  let guardLaidByGesture = false;
  let guardDepth = 0;
  function layGuard(byGesture) {
    if (guardDepth > 0 && (guardLaidByGesture || !byGesture)) return;
    history.pushState({threeSpells: 'guard'}, '');
    guardDepth++;
    guardLaidByGesture = byGesture;
  }
  window.addEventListener('popstate', () => {
    guardDepth = Math.max(0, guardDepth - 1);
    if (ready) Module._ts_back();
    guardLaidByGesture = false;
    layGuard(false);
  });

  function onGesture() {
    if (!unlocked) {
      unlocked = true;
      syncAudio();
    }
    layGuard(true);
  }

  // Input. Touches come straight from the canvas: the first finger down is the one touch
  // the game sees until it lifts; preventing the default stops the browser from adding a
  // mouse click, zooming on a double tap, scrolling or pulling to refresh.
  function toCanvas(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [(clientX - r.left) * canvas.width / r.width,
            (clientY - r.top) * canvas.height / r.height];
  }
  function send(press, clientX, clientY) {
    if (!ready) return;
    const [x, y] = toCanvas(clientX, clientY);
    Module._ts_touch(press ? 1 : 0, x, y);
  }
  let touchId = null;
  const opts = {passive: false};
  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    onGesture();
    if (touchId !== null) return;
    const t = e.changedTouches[0];
    touchId = t.identifier;
    send(true, t.clientX, t.clientY);
  }, opts);
  function endTouch(e, cancelled) {
    e.preventDefault();
    for (const t of e.changedTouches) {
      if (t.identifier !== touchId) continue;
      touchId = null;
      // A cancelled touch is released off the canvas, where it reaches nothing.
      if (cancelled) send(false, -1e6, -1e6);
      else send(false, t.clientX, t.clientY);
    }
  }
  canvas.addEventListener('touchend', (e) => endTouch(e, false), opts);
  canvas.addEventListener('touchcancel', (e) => endTouch(e, true), opts);
  canvas.addEventListener('touchmove', (e) => e.preventDefault(), opts);

  let mouseDown = false;
  canvas.addEventListener('mousedown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    onGesture();
    mouseDown = true;
    send(true, e.clientX, e.clientY);
  });
  window.addEventListener('mouseup', (e) => {
    if (e.button !== 0 || !mouseDown) return;
    mouseDown = false;
    send(false, e.clientX, e.clientY);
  });
  // Keys, for a desktop browser: the game reads a few (Escape is also the back gesture).
  function key(e, down) {
    if (!ready || (down && e.repeat)) return;
    if (e.keyCode === 8 || e.keyCode === 9) e.preventDefault();  // no focus moves
    Module._ts_key(e.keyCode, e.location, down ? 1 : 0);
  }
  window.addEventListener('keydown', (e) => {
    onGesture();
    key(e, true);
  });
  window.addEventListener('keyup', (e) => key(e, false));
  for (const type of ['contextmenu', 'dblclick', 'gesturestart', 'selectstart']) {
    document.addEventListener(type, (e) => e.preventDefault(), opts);
  }

  // The game's files, fetched while its code downloads: the scene, the texts of the
  // player's language and the picture atlas, whose image the browser decodes.
  // The language chosen in the game's settings (1 ja, 2 en) before the browser's.
  let lang = String(navigator.language || 'en').toLowerCase().startsWith('ja') ? 'ja' : 'en';
  try {
    const chosen = JSON.parse(window.localStorage.getItem('three-spells.settings')).ints.language;
    if (chosen === 1 || chosen === 2) lang = chosen === 1 ? 'ja' : 'en';
  } catch {}
  // The loading indicator, in the page from the start and gone with the first frame: a bar
  // and, after a second, the figures of the bytes of the page's fetches that have arrived,
  // of their total (the build writes the sizes in).
  const loading = document.getElementById('loading');
  const kSizes = @TS_FETCHED_SIZES@;
  // The picture atlas comes as this many images, strips of its rows (fetchImages).
  const kPictureStrips = @TS_PICTURE_STRIPS@;
  const expected = new Set(['three-spells.wasm', 'assets/pictures.csv', 'content/Title.json',
                            'content/GameScene.json', `content/strings/${lang}.json`]);
  for (let i = 0; i < kPictureStrips; ++i) expected.add(`assets/pictures-${i}.webp`);
  let total = 0, arrived = 0, shownAt = -1e9, pending = 0;
  for (const name of expected) total += kSizes[name] || 0;
  // At most every 100 ms: the page has more to do meanwhile.
  function showProgress() {
    if (!loading.isConnected || pending) return;
    const wait = shownAt + 100 - performance.now();
    if (wait > 0) {
      pending = setTimeout(() => {
        pending = 0;
        showProgress();
      }, wait);
      return;
    }
    shownAt = performance.now();
    const kb = (n) => Math.round(n / 1024);
    loading.firstChild.textContent = `${kb(arrived)} / ${kb(total)} KB`;
    loading.lastChild.firstChild.style.width = `${Math.min(100, 100 * arrived / total)}%`;
  }
  showProgress();
  // The figures join the bar once the load takes a while: laying out the first text of a
  // page costs a fast load more than the figures are worth to it.
  setTimeout(() => loading.classList.add('slow'), 1000);
  // The response with its body counted as it arrives.
  function counted(r) {
    if (!r.body || !loading.isConnected) return r;
    const counter = new TransformStream({
      transform(chunk, out) {
        arrived += chunk.byteLength;
        showProgress();
        out.enqueue(chunk);
      },
    });
    return new Response(r.body.pipeThrough(counter), {status: r.status, headers: r.headers});
  }

  async function get(name, optional) {
    const r = counted(await fetch(name));
    if (r.ok) return r;
    if (optional && r.status === 404) return null;
    throw new Error(name + ': ' + r.status);
  }
  // Texts go to the game as their bytes, as the files hold them.
  async function fetchTexts() {
    const out = {};
    const text = async (name, optional) => {
      const r = await get(name, optional);
      if (r) out[name] = new Uint8Array(await r.arrayBuffer());
    };
    await Promise.all([text('content/Title.json'), text('content/GameScene.json'),
                       text(`content/strings/${lang}.json`, true), text('assets/pictures.csv')]);
    return out;
  }

  // The glyph atlas, drawn from the browser's own font rather than downloaded (a Japanese
  // atlas of the whole game would be most of a first visit), while the game's code
  // compiles: every character of the language's string table (the build writes them in,
  // by language), ASCII and the few the game draws itself, each in a cell of its own, with
  // its index in the form the build writes (render/AtlasIndex.h). The renderer reads the
  // drawn coverage as it reads a distance field, taking its half level as the outline: at
  // the sizes the game draws text (up to about twice the 64 px drawn here) that edge is as
  // sharp as a baked field's, and a blur to make a field of it took most of the drawing
  // time. Drawn here, not in a worker: a worker's canvas drew only once the game's start
  // had let the main thread go, and the first frame waited for it. The measuring, most of
  // the work, goes in slices that let the page paint and take input between them; they
  // resume ahead of other tasks (scheduler.yield), so the glyphs are done as soon as
  // possible: the first frame needs them as much as it needs the game's start.
  const kGlyphText = @TS_GLYPH_TEXT@;
  const nextTask = () => (window.scheduler && scheduler.yield ? scheduler.yield()
                                                             : new Promise((go) => setTimeout(go, 0)));
  async function drawGlyphs(language) {
    await nextTask();  // after the rest of this script, which starts the downloads
    const kSize = 64, kPad = 4, kWidth = 2048, kSliceMs = 4;
    const font = `${kSize}px "Noto Sans CJK JP", "Hiragino Sans", sans-serif`;
    const measure = new OffscreenCanvas(1, 1).getContext('2d');
    measure.font = font;
    const codes = new Set();
    for (let c = 32; c < 127; ++c) codes.add(c);
    for (const ch of '\u00d7\u2026' + (kGlyphText[language] || '')) {
      const c = ch.codePointAt(0);
      if (c >= 32 && c !== 0x200b) codes.add(c);
    }
    const cells = [];
    let x = 0, y = 0, shelf = 0, sliceEnd = performance.now() + kSliceMs;
    for (const c of [...codes].sort((p, q) => p - q)) {
      if (performance.now() > sliceEnd) {
        await nextTask();
        sliceEnd = performance.now() + kSliceMs;
      }
      const m = measure.measureText(String.fromCodePoint(c));
      const left = Math.ceil(m.actualBoundingBoxLeft), right = Math.ceil(m.actualBoundingBoxRight);
      const up = Math.ceil(m.actualBoundingBoxAscent), down = Math.ceil(m.actualBoundingBoxDescent);
      const inked = left + right > 0 && up + down > 0;
      const w = inked ? left + right + 2 * kPad : 0, h = inked ? up + down + 2 * kPad : 0;
      if (x + w > kWidth) {
        x = 0;
        y += shelf;
        shelf = 0;
      }
      cells.push({c, x, y, w, h, left, up, advance: m.width});
      x += w;
      shelf = Math.max(shelf, h);
    }
    const height = Math.max(4, Math.ceil((y + shelf) / 4) * 4);
    const em = measure.measureText('M');
    const lines = [`font,${kSize},${kPad},${em.fontBoundingBoxAscent.toFixed(2)},` +
                   `${em.fontBoundingBoxDescent.toFixed(2)},${kWidth},${height}`];
    const atlas = new OffscreenCanvas(kWidth, height);
    const g = atlas.getContext('2d', {willReadFrequently: true});
    g.fillStyle = '#000';
    g.fillRect(0, 0, kWidth, height);
    g.font = font;
    g.fillStyle = '#fff';
    const inked = new Set();
    for (const e of cells) {
      if (e.w) {
        g.fillText(String.fromCodePoint(e.c), e.x + kPad + e.left, e.y + kPad + e.up);
        inked.add(e.c);
      }
      lines.push(`${e.c},${e.x},${e.y},${e.w},${e.h},${-e.left - kPad},${e.up + kPad},` +
                 e.advance.toFixed(2));
    }
    inkedGlyphs = inked;
    return {'glyphs.csv': new TextEncoder().encode(lines.join('\n') + '\n'),
            'glyphs.image': atlas.transferToImageBitmap()};
  }
  let inkedGlyphs = new Set();
  const glyphsDrawn = drawGlyphs(lang);

  // The picture atlas, decoded by the browser exactly as stored; the game has WebGL upload
  // the decoded frames themselves. The build cuts it into strips of rows, one image each,
  // decoded side by side: one lossless image of the whole atlas decodes on one thread, and
  // the first frame waited for it. An ImageDecoder decodes off the main thread once it has
  // the bytes, while createImageBitmap (where there is no ImageDecoder) keeps needing the
  // main thread, which the game's start holds for a while. `started` is when every decode
  // is under way: the game's code waits for that.
  const kExact = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
  function fetchImages() {
    const strips = [];
    const started = [], decoded = [];
    for (let i = 0; i < kPictureStrips; ++i) {
      const name = `assets/pictures-${i}.webp`;
      let decoding;
      if (typeof ImageDecoder === 'function') {
        // Given the response's stream, the decoder takes the bytes as they come, without
        // waiting for the main thread; they count once decoded, as the code's do.
        decoding = fetch(name).then((r) => {
          if (!r.ok) throw new Error(name + ': ' + r.status);
          return new ImageDecoder({data: r.body, type: 'image/webp', ...kExact});
        });
        decoded.push(decoding.then((d) => d.decode()).then((r) => {
          arrived += kSizes[name] || 0;
          showProgress();
          strips[i] = r.image;
        }));
      } else {
        decoding = get(name).then((r) => r.blob());
        decoded.push(decoding.then((b) => createImageBitmap(b, kExact)).then((bitmap) => {
          strips[i] = bitmap;
        }));
      }
      started.push(decoding);
    }
    return {started: Promise.all(started),
            decoded: Promise.all(decoded).then(() => ({'pictures.image': strips}))};
  }
  // The decoded images as the game reads them (WebMain.cpp): one image, or the strips of
  // one, top first.
  const stripsOf = (name) => {
    const img = Module.tsFiles[name];
    return Array.isArray(img) ? img : img ? [img] : [];
  };
  const widthOf = (img) => img.displayWidth || img.width;
  const heightOf = (img) => img.displayHeight || img.height;
  const texts = fetchTexts();
  const images = fetchImages();

  // The canvas stays hidden until the game draws its first frame: the page never shows,
  // nor has the compositor copy, an empty one.
  canvas.style.visibility = 'hidden';
  const fail = (e) => Module.onFatal('Three Spells cannot load its files: ' + e.message);

  // The game's code, compiled while its script loads. The compiler reads the network's
  // stream off the main thread; a counted copy would pass every chunk through it, so the
  // code's bytes count as they are compiled, all at once.
  const wasm = WebAssembly.compileStreaming &&
               WebAssembly.compileStreaming(fetch('three-spells.wasm')).then((m) => {
                 arrived += kSizes['three-spells.wasm'];
                 showProgress();
                 return m;
               });

  // The WebGL context takes tens of milliseconds to make: it is made now, while the
  // downloads above run and the code compiles, at the backing store size the game will
  // ask for. The game's request for one (WebMain.cpp, with the same attributes) is handed
  // this one. So are the UI program (render/UiShaders.h), linked now, and the picture
  // atlas's texture (as WebMain.cpp's AtlasTexture makes it), of the size the build writes
  // in: made while the GPU process has nothing else to do. Made as the game starts, they
  // held up the first frame.
  const kUiShaders = @TS_UI_SHADERS@;  // [vertex, fragment]
  const kPictureAtlas = @TS_PICTURE_ATLAS@;  // [width, height]
  let uiProgram = null, atlasTexture = null;
  {
    const r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(r.width * dpr));
    canvas.height = Math.max(1, Math.round(r.height * dpr));
    const gl = canvas.getContext('webgl2', {alpha: false, stencil: false, antialias: false});
    if (gl) {
      const program = gl.createProgram();
      const shaders = [gl.VERTEX_SHADER, gl.FRAGMENT_SHADER].map((type, i) => {
        const shader = gl.createShader(type);
        gl.shaderSource(shader, kUiShaders[i]);
        gl.compileShader(shader);
        gl.attachShader(program, shader);
        return shader;
      });
      gl.linkProgram(program);
      uiProgram = [program, ...shaders];
      const [w, h] = kPictureAtlas;
      const texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      for (const wrap of [gl.TEXTURE_WRAP_S, gl.TEXTURE_WRAP_T])
        gl.texParameteri(gl.TEXTURE_2D, wrap, gl.CLAMP_TO_EDGE);
      for (const filter of [gl.TEXTURE_MAG_FILTER, gl.TEXTURE_MIN_FILTER])
        gl.texParameteri(gl.TEXTURE_2D, filter, gl.LINEAR);
      gl.texStorage2D(gl.TEXTURE_2D, Math.floor(Math.log2(Math.max(w, h))) + 1, gl.RGBA8, w, h);
      gl.bindTexture(gl.TEXTURE_2D, null);
      gl.flush();
      atlasTexture = [texture, w, h];
    }
  }
  // The first use of localStorage opens it (a few milliseconds): done now too, so that
  // the game's read of its saved data, on the way to its first frame, is quick.
  try {
    window.localStorage.length;
  } catch {}

  // One tab at a time owns the saved game: a second tab (same browser, same storage) plays
  // without saving and says so, rather than both overwriting each other's progress. The
  // lock is held for as long as the page lives.
  const saveOwned = new Promise((resolve) => {
    if (!navigator.locks) return resolve(true);
    navigator.locks.request('three-spells.save', {ifAvailable: true}, (lock) => {
      resolve(lock !== null);
      return lock && new Promise(() => {});
    }).catch(() => resolve(true));
  });

  // The game.
  window.Module = {
    instantiateWasm: wasm && ((imports, done) => {
      wasm.then((m) => WebAssembly.instantiate(m, imports).then((instance) => done(instance, m)))
          .catch(fail);
      return {};
    }),
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    tsLang: lang,
    // "?noads" in the address turns the adverts off, as --no-ads does on the desktop.
    tsNoAds: new URLSearchParams(location.search).has('noads'),
    // "?record" writes the session as a play script, as --record does on the desktop; the
    // page offers it to save (the runner plays it back: three-spells --headless --script).
    tsRecord: new URLSearchParams(location.search).has('record'),
    tsRecording: [],
    tsFiles: {},
    tsImagesReady: false,
    // The UI program with its two shaders, and the picture atlas's texture with its size,
    // for the game to take (once).
    tsUiProgram: uiProgram,
    tsAtlasTexture: atlasTexture,
    // An image's size: [width, height], null when the page has none (or its strips differ
    // in width).
    tsImageSize(name) {
      const strips = stripsOf(name);
      if (!strips.length || strips.some((s) => widthOf(s) !== widthOf(strips[0]))) return null;
      return [widthOf(strips[0]), strips.reduce((h, s) => h + heightOf(s), 0)];
    },
    // Fills a rectangle of level 0 of the bound texture from the same rectangle of the image
    // (only its first channel for a grey texture), straight from the browser's decoded
    // frames. The calls that give the size take Chromium's quicker path.
    tsFillRect(gl, name, x, y, width, height, grey) {
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
      gl.pixelStorei(gl.UNPACK_SKIP_PIXELS, x);
      let top = 0;
      for (const strip of stripsOf(name)) {
        const h = heightOf(strip);
        const from = Math.max(y, top), to = Math.min(y + height, top + h);
        if (from < to) {
          gl.pixelStorei(gl.UNPACK_SKIP_ROWS, from - top);
          gl.texSubImage2D(gl.TEXTURE_2D, 0, x, from, width, to - from, grey ? gl.RED : gl.RGBA,
                           gl.UNSIGNED_BYTE, strip);
        }
        top += h;
      }
      gl.pixelStorei(gl.UNPACK_SKIP_PIXELS, 0);
      gl.pixelStorei(gl.UNPACK_SKIP_ROWS, 0);
    },
    // Lets an image go.
    tsDropImage(name) {
      for (const strip of stripsOf(name)) if (strip.close) strip.close();
      Module.tsFiles[name] = null;
    },
    preRun: [() => {
      Module.addRunDependency('files');
      Promise.all([texts, images.started, saveOwned]).then(([t, , owned]) => {
        Module.tsSaveInUse = !owned;
        Object.assign(Module.tsFiles, t);
        Module.removeRunDependency('files');
      }, fail);
      Promise.all([images.decoded, glyphsDrawn]).then(([i, g]) => {
        Object.assign(Module.tsFiles, i, g);
        Module.tsImagesReady = true;
        if (ready) Module._ts_images_ready();
      }, fail);
    }],
    onRuntimeInitialized() {
      ready = true;
      if (Module.tsRecord) {
        const save = document.createElement('button');
        save.id = 'save-recording';
        save.textContent = '\u23fa';
        save.title = 'Save the recording of this session';
        save.style.cssText = 'position:fixed;right:4px;bottom:4px;z-index:9;opacity:.6';
        save.addEventListener('click', () => {
          const a = document.createElement('a');
          a.href = URL.createObjectURL(new Blob([Module.tsRecording.join('\n') + '\n'],
                                                {type: 'text/plain'}));
          a.download = 'three-spells-session.txt';
          a.click();
        });
        document.body.appendChild(save);
      }
    },
    // The settings switch the language: the other string table and its glyphs, drawn as at
    // the start, then the game sets every text again.
    tsSwitchLanguage(to) {
      const strings = `content/strings/${to}.json`;
      get(strings).then((r) => r.arrayBuffer()).then(async (bytes) => {
        const t = new Uint8Array(bytes);
        Object.assign(Module.tsFiles, {[strings]: t}, await drawGlyphs(to));
        lang = to;
        withString(Module._ts_language_loaded, to);
      }).catch((e) => {
        // The game's own throws arrive as the address of what it threw.
        const why = typeof e == 'number' ? Module.UTF8ToString(Module._ts_thrown_what(e)) : e.message;
        console.warn(`Three Spells cannot switch to ${to}: ${why}`);
      });
    },
    onFirstFrame() {
      canvas.style.visibility = '';
      loading.remove();
      window.__ts.firstFrame = performance.now();
      setTimeout(keepOfflineCopy, 0);
    },
    onFatal(text) {
      ready = false;
      showMessage(text);
    },
    onAbort(what) {
      ready = false;
      showMessage('Three Spells stopped: ' + what);
    },
  };

  // Calls an exported function that takes one string and returns a number.
  function withString(fn, text) {
    const n = Module.lengthBytesUTF8(text) + 1;
    const p = Module._malloc(n);
    Module.stringToUTF8(text, p, n);
    try {
      return fn(p);
    } finally {
      Module._free(p);
    }
  }

  // Read-only view of the game for the browser tests; rectangles in CSS pixels.
  window.__ts = {
    firstFrame: null,
    state() {
      if (!ready || !Module._ts_state) return null;
      return JSON.parse(Module.UTF8ToString(Module._ts_state()));
    },
    rect(target) {
      if (!ready) return null;
      const r = JSON.parse(Module.UTF8ToString(withString(Module._ts_rect, target)));
      if (!r) return null;
      const box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width, sy = box.height / canvas.height;
      return {x: box.left + r.x * sx, y: box.top + r.y * sy, width: r.width * sx,
              height: r.height * sy};
    },
    // Where a finger reaches a target now, as the script runner's taps find it: {x, y} in
    // CSS pixels, or {failure} saying why nothing does.
    reach(target) {
      if (!ready || !Module._ts_reach) return null;
      const r = JSON.parse(Module.UTF8ToString(withString(Module._ts_reach, target)));
      if (!r || r.failure) return r;
      const box = canvas.getBoundingClientRect();
      return {x: box.left + r.x * box.width / canvas.width,
              y: box.top + r.y * box.height / canvas.height};
    },
    // Reference layout coordinates (1080 x 1920) to CSS pixels, through the letterbox.
    reference(x, y) {
      if (!ready) return null;
      const box = canvas.getBoundingClientRect();
      const scale = Math.min(box.width / 1080, box.height / 1920);
      return {x: box.left + (box.width - 1080 * scale) / 2 + x * scale,
              y: box.top + (box.height - 1920 * scale) / 2 + y * scale};
    },
    // True or false for an object's active state; null when there is no such object.
    shown(target) {
      if (!ready) return null;
      const r = withString(Module._ts_shown, target);
      return r < 0 ? null : r === 1;
    },
    // Whether the drawn glyph atlas holds every character of `text` but spaces.
    hasGlyphs(text) {
      return [...text].every((ch) => ch === ' ' || inkedGlyphs.has(ch.codePointAt(0)));
    },
    audioStates() {
      return contexts.map((c) => c.state);
    },
  };

  // A second visit works with the network off. The service worker, which fetches the
  // site's files again (of the string tables, this language's), is registered once the
  // game shows, not while it starts.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register(`sw.js?lang=${lang}`).catch((e) => {
      console.warn('three-spells: no offline copy (' + e + ')');
    });
  }
})();
