// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program (index.html): loading the program and saying how far it got or
// why it failed, the screen and how large it is shown, the words of the screen for screen
// readers, the keys typed on it or on the on-screen row, the visitor's settings (contrast,
// motion) and the line shown when the program has ended. It runs before the program starts;
// the web back end reaches it as Module.page.
'use strict';

Module.page = (() => {
  const frameHeight = 400;
  const screen = document.getElementById('screen');
  const canvas = document.getElementById('canvas');
  const area = document.getElementById('area');
  const status = document.getElementById('status');
  const end = document.getElementById('end');
  const restart = document.getElementById('restart');
  const contrast = document.getElementById('contrast');
  const mirror = document.getElementById('mirror');
  const announcer = document.getElementById('announcer');
  const context = canvas.getContext('2d', {alpha: false});
  // The program's frame as it draws it (720x400 or 640x400), which the canvas shows scaled.
  const frame = document.createElement('canvas');
  frame.height = frameHeight;
  const frameContext = frame.getContext('2d', {alpha: false});

  // The modifier bits of verdure_web_key_down (web_display.cpp) and the size of its buffer
  // for the key's code.
  const shift = 1, ctrl = 2, alt = 4, numLock = 8;
  const keyCodeSize = 32;
  // The contrast ratio the high-contrast setting asks of every text/background pair.
  const highContrastRatio = 4.5;
  const contrastKey = 'verdure-contrasto';

  let keyWaiter = null;
  let restartWaiter = null;
  let audio = null;
  let across = 1;  // canvas pixels per frame pixel, along and down
  let down = 1;

  // What the web back end calls, and what the browser test and the benchmark read.
  const page = {
    frames: 0,         // frames put on the canvas so far
    lastPaintAt: 0,    // performance.now() when the last one was
    waitingForKey: false,
    frame,
    paint,
    mirrorRow,
    announce,
    waitForKey,
    wakeForKey,
    bell,
    showEnd,
  };

  // The screen fills the largest 4:3 box that its area holds (less room for the focus ring),
  // in whole device pixels. The canvas holds the frame scaled by the largest whole multiple
  // of its pixels that fits that box, along and down, so every column and every text row is
  // the same number of pixels; the browser then takes it to the box in one smooth step.
  function place() {
    const ratio = window.devicePixelRatio || 1;
    const ring = 5;
    const room = Math.min(area.clientWidth - 2 * ring, (area.clientHeight - 2 * ring) * 4 / 3);
    const width = Math.max(4, Math.floor(Math.max(room, 0) * ratio / 4) * 4);
    const height = width * 3 / 4;
    screen.style.width = `${width / ratio}px`;
    screen.style.height = `${height / ratio}px`;
    across = Math.max(1, Math.floor(width / frame.width));
    down = Math.max(1, Math.floor(height / frameHeight));
    if (canvas.width !== across * frame.width || canvas.height !== down * frameHeight) {
      canvas.width = across * frame.width;
      canvas.height = down * frameHeight;
      show(0, frameHeight);
    }
  }

  // Frame lines `first` to `first + count` onto the canvas, each pixel repeated.
  function show(first, count) {
    context.imageSmoothingEnabled = false;
    context.drawImage(frame, 0, first, frame.width, count, 0, first * down, canvas.width,
                      count * down);
  }

  function paint(bytes, width, firstLine, lineCount) {
    if (frame.width !== width) {
      frame.width = width;
      place();
    }
    frameContext.putImageData(new ImageData(bytes, width, lineCount), 0, firstLine);
    show(firstLine, lineCount);
    page.lastPaintAt = performance.now();
    if (page.frames++ === 0) performance.mark('verdure-first-frame');
  }

  // The screen's rows as text, out of sight; a screen reader reads them in its reading mode.
  const rows = Array.from({length: 25}, () => mirror.appendChild(document.createElement('p')));
  function mirrorRow(row, text) {
    rows[row].textContent = text;
  }

  // Said once by a screen reader, as it finishes what it was saying. The same words twice
  // in a row are changed by a blank, or the second time would not be said.
  function announce(text) {
    announcer.textContent = announcer.textContent === text ? `${text}\u00a0` : text;
  }

  function waitForKey(wakeUp) {
    keyWaiter = wakeUp;
    page.waitingForKey = true;
  }

  // Called from the program's own code: the program goes on once that code has returned.
  function wakeForKey() {
    const wakeUp = keyWaiter;
    keyWaiter = null;
    page.waitingForKey = false;
    if (wakeUp) queueMicrotask(wakeUp);
  }

  // The PC's beep: a square wave.
  function bell(hertz, seconds) {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = audio || new AudioContext();
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = hertz;
    volume.gain.value = 0.1;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + seconds);
  }

  function showEnd(wakeUp) {
    restartWaiter = wakeUp;
    end.hidden = false;
    restart.focus();
  }

  restart.addEventListener('click', () => {
    const wakeUp = restartWaiter;
    if (!wakeUp) return;
    restartWaiter = null;
    end.hidden = true;
    screen.focus();
    wakeUp();
  });

  // One key press, from the keyboard or the on-screen row; true when the program took it
  // (the web back end leaves the browser's own keys to it: LeftToBrowser).
  function press(code, key, modifiers) {
    if (!Module.calledRun) return false;
    const characters = [...key];
    const character = characters.length === 1 ? characters[0].codePointAt(0) : 0;
    Module.stringToUTF8(code, Module._verdure_web_key_code(), keyCodeSize);
    return Module._verdure_web_key_down(character, modifiers) !== 0;
  }

  function modifiersOf(event) {
    // AltGr makes text, on layouts that report it as Ctrl and Alt too.
    const altGraph = event.getModifierState('AltGraph');
    return (event.shiftKey ? shift : 0) | (event.ctrlKey && !altGraph ? ctrl : 0) |
           (event.altKey && !altGraph ? alt : 0) |
           (event.getModifierState('NumLock') ? numLock : 0);
  }

  // Keys typed on the screen, or while nothing has the focus (it went to the page itself).
  document.addEventListener('keydown', (event) => {
    if (event.target !== screen && event.target !== document.body) return;
    // The system's own shortcuts (Command on a Mac) and text being composed stay the browser's.
    if (event.metaKey || event.isComposing) return;
    if (press(event.code, event.key, modifiersOf(event))) event.preventDefault();
  });

  // A click anywhere but on a control gives the screen the focus.
  document.addEventListener('click', (event) => {
    if (!event.target.closest('button, a, input, select, textarea, summary')) screen.focus();
  });

  // The on-screen row, for a screen without a keyboard: each button is a key press on `click`,
  // which pointers, touch, the keyboard and assistive technology all make; a pointer pressing
  // one leaves the focus on the screen.
  for (const button of document.querySelectorAll('#pad button')) {
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => press(button.dataset.code, button.dataset.key, 0));
  }

  // The visitor's settings: the contrast they chose on the page (remembered) or else asked of
  // every page, less motion, and whether the page is seen at all.
  const contrastQuery = window.matchMedia('(prefers-contrast: more)');
  const motionQuery = window.matchMedia('(prefers-reduced-motion: reduce)');
  // The choice made on the page, 'alto' or 'normale', or null: the browser's setting holds.
  let chosenContrast = null;
  try {
    chosenContrast = window.localStorage.getItem(contrastKey);
  } catch {
    // Storage refused (a private window, file://): the choice lasts as long as the page.
  }
  function highContrast() {
    return chosenContrast === null ? contrastQuery.matches : chosenContrast === 'alto';
  }
  function applySettings() {
    contrast.setAttribute('aria-pressed', String(highContrast()));
    if (!Module.runtimeReady) return;
    Module._verdure_web_settings(highContrast() ? highContrastRatio : 0,
                                 motionQuery.matches ? 1 : 0, document.hidden ? 1 : 0);
  }
  // A pointer leaves the focus on the screen; the keyboard keeps it on the button.
  contrast.addEventListener('pointerdown', (event) => event.preventDefault());
  contrast.addEventListener('click', () => {
    chosenContrast = highContrast() ? 'normale' : 'alto';
    try {
      window.localStorage.setItem(contrastKey, chosenContrast);
    } catch {
      // Not remembered past this page.
    }
    applySettings();
  });
  contrastQuery.addEventListener('change', applySettings);
  motionQuery.addEventListener('change', applySettings);
  document.addEventListener('visibilitychange', applySettings);

  // Loading: the program's file with its progress, and what to do when it cannot be had.
  // Only a failure is announced; the progress is for the eye.
  function say(text, failed = false) {
    status.hidden = false;
    status.textContent = text;
    status.classList.toggle('failed', failed);
    if (failed) status.setAttribute('role', 'alert');
  }
  const oldBrowser = 'Questo browser è troppo vecchio per verdure: non esegue WebAssembly. ' +
                     'Aprite la pagina con un browser recente.';
  const serveHint = 'Servite la cartella della pagina con un qualsiasi server statico ' +
                    '(per esempio: python3 -m http.server) e apritela da lì.';
  function failure(error, response) {
    if (typeof WebAssembly !== 'object') return oldBrowser;
    if (location.protocol === 'file:') {
      return 'Il browser non permette a una pagina aperta come file (file://) di caricare ' +
             `il programma verdure.wasm. ${serveHint}`;
    }
    if (response && !response.ok) {
      return `Il programma verdure.wasm non si è potuto scaricare (errore ${response.status} ` +
             `del server): manca dalla cartella della pagina? ${serveHint}`;
    }
    if (error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError) {
      return `Il programma verdure.wasm è danneggiato o di un'altra versione della pagina ` +
             `(${error.message}). Ricaricate la pagina; se resta così, copiate di nuovo i file.`;
    }
    return `Il programma verdure.wasm non si è potuto scaricare (${error.message}): ` +
           `controllate la connessione e ricaricate la pagina.`;
  }
  async function fetchProgram() {
    const response = await fetch('verdure.wasm');
    if (!response.ok) throw Object.assign(new Error(response.statusText), {response});
    const total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      const kilobytes = Math.round(received / 1024);
      say(total > 0 && received <= total
              ? `Caricamento di verdure: ${Math.floor(received * 100 / total)} %`
              : `Caricamento di verdure: ${kilobytes} KB`);
    }
    return new Blob(parts).arrayBuffer();
  }
  Module.instantiateWasm = (imports, done) => {
    (async () => {
      if (typeof WebAssembly !== 'object') throw new Error('WebAssembly');
      const bytes = await fetchProgram();
      say('Avvio di verdure…');
      const {instance, module} = await WebAssembly.instantiate(bytes, imports);
      done(instance, module);
    })().catch((error) => say(failure(error, error.response), true));
    return {};
  };
  Module.onRuntimeInitialized = () => {
    Module.runtimeReady = true;
    applySettings();
    status.hidden = true;
  };
  // Emscripten's own start-up stops here too where the browser has no WebAssembly.
  Module.onAbort = (reason) => {
    say(typeof WebAssembly !== 'object'
            ? oldBrowser
            : `verdure si è fermato per un errore interno (${reason}). Ricaricate la pagina.`,
        true);
  };

  // Offline and installable: the page's files kept by the service worker (sw.js), where the
  // browser allows one.
  if ('serviceWorker' in navigator && window.isSecureContext && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // On a page about as wide as the screen is, the help stays one line until asked for: every
  // line under the screen takes its height from the screen.
  if (window.matchMedia('(min-aspect-ratio: 1/1) and (max-aspect-ratio: 3/2)').matches) {
    document.getElementById('help').open = false;
  }

  // The screen's room changes with the window, the zoom and the lines beside it (the end
  // line, the loading line), and its pixels with the zoom.
  new ResizeObserver(place).observe(area);
  window.addEventListener('resize', place);
  frame.width = 720;
  place();
  applySettings();
  screen.focus();
  return page;
})();
