// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program (index.html): the canvas and how large it is shown, the keys
// typed on it or on the on-screen row, and the line shown when the program has ended. It runs
// before the program starts; the web back end reaches it as Module.page.
'use strict';

Module.page = (() => {
  // The 4:3 screen of the text frame, in pixels: its 720 columns, 540 lines high.
  const screenWidth = 720;
  const screenHeight = 540;
  const canvas = document.getElementById('screen');
  const area = document.getElementById('area');
  const end = document.getElementById('end');
  const restart = document.getElementById('restart');
  const context = canvas.getContext('2d', {alpha: false});

  // The modifier bits and the answer's bits of verdure_web_key_down (web_display.cpp), and the
  // size of its buffer for the key's code.
  const shift = 1, ctrl = 2, alt = 4, numLock = 8;
  const taken = 1, fullScreen = 2;
  const keyCodeSize = 32;

  let keyWaiter = null;
  let restartWaiter = null;
  let audio = null;

  // What the web back end calls, and what the browser test and the benchmark read.
  const page = {
    frames: 0,         // frames put on the canvas so far
    lastPaintAt: 0,    // performance.now() when the last one was
    waitingForKey: false,
    paint,
    waitForKey,
    wakeForKey,
    bell,
    showEnd,
  };

  // The canvas is shown on the 4:3 screen that the frame was made for, at the largest whole
  // multiple of 720x540 device pixels that fits: each column of the text frame is then the
  // same whole number of pixels wide, and no column or line of either frame is lost. Where not
  // even one multiple fits, the largest 4:3 rectangle that does, smoothed.
  function place() {
    const ratio = window.devicePixelRatio || 1;
    const roomWidth = area.clientWidth * ratio;
    const roomHeight = area.clientHeight * ratio;
    const multiple = Math.floor(Math.min(roomWidth / screenWidth, roomHeight / screenHeight));
    const width = multiple >= 1 ? multiple * screenWidth : Math.min(roomWidth, roomHeight * 4 / 3);
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${(width * 3) / 4 / ratio}px`;
    canvas.style.imageRendering = multiple >= 1 ? 'pixelated' : 'auto';
  }

  function paint(bytes, width, firstLine, lineCount) {
    if (canvas.width !== width) canvas.width = width;
    context.putImageData(new ImageData(bytes, width, lineCount), 0, firstLine);
    page.lastPaintAt = performance.now();
    if (page.frames++ === 0) performance.mark('verdure-first-frame');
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
    canvas.focus();
    wakeUp();
  });

  // One key press, from the keyboard or the on-screen row; true when the program took it.
  function press(code, key, modifiers) {
    if (!Module.calledRun) return false;
    const characters = [...key];
    const character = characters.length === 1 ? characters[0].codePointAt(0) : 0;
    Module.stringToUTF8(code, Module._verdure_web_key_code(), keyCodeSize);
    const outcome = Module._verdure_web_key_down(character, modifiers);
    if (outcome & fullScreen) {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else {
        document.documentElement.requestFullscreen();
      }
    }
    return (outcome & taken) !== 0;
  }

  function modifiersOf(event) {
    // AltGr makes text, on layouts that report it as Ctrl and Alt too.
    const altGraph = event.getModifierState('AltGraph');
    return (event.shiftKey ? shift : 0) | (event.ctrlKey && !altGraph ? ctrl : 0) |
           (event.altKey && !altGraph ? alt : 0) |
           (event.getModifierState('NumLock') ? numLock : 0);
  }

  canvas.addEventListener('keydown', (event) => {
    // The system's own shortcuts (Command on a Mac) and text being composed stay the browser's.
    if (event.metaKey || event.isComposing) return;
    if (press(event.code, event.key, modifiersOf(event))) event.preventDefault();
  });
  canvas.addEventListener('pointerdown', () => canvas.focus());

  // The on-screen row, for a screen without a keyboard: each button is a key press of its own
  // and leaves the focus where it was.
  for (const button of document.querySelectorAll('#pad button')) {
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      press(button.dataset.code, button.dataset.key, 0);
    });
  }

  window.addEventListener('resize', place);
  place();
  canvas.focus();
  return page;
})();
