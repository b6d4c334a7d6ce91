// SPDX-License-Identifier: GPL-3.0-or-later
// What the web back end (web_display.cpp) asks of the page; the page itself is page.js.
// The two waits put the program's stack aside (Asyncify) until the page wakes it.
mergeInto(LibraryManager.library, {
  verdure_web_paint: function (pixels, width, firstLine, lineCount) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * lineCount * 4);
    Module.page.paint(bytes, width, firstLine, lineCount);
  },
  verdure_web_mirror_row: function (row, text, size) {
    Module.page.mirrorRow(row, UTF8ToString(text, size));
  },
  verdure_web_announce: function (text, size) {
    Module.page.announce(UTF8ToString(text, size));
  },
  verdure_web_wait_for_key: function () {
    return Asyncify.handleSleep((wakeUp) => Module.page.waitForKey(wakeUp));
  },
  verdure_web_wake_for_key: function () {
    Module.page.wakeForKey();
  },
  verdure_web_bell: function (hertz, seconds) {
    Module.page.bell(hertz, seconds);
  },
  verdure_web_await_restart: function () {
    return Asyncify.handleSleep((wakeUp) => Module.page.showEnd(wakeUp));
  },
});
