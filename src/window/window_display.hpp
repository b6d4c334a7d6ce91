// SPDX-License-Identifier: GPL-3.0-or-later
// The window back end: shows the screen model in a window of its own, as the PC's VGA did.
//
// Each screen is rendered into a frame of its own pixels (ScreenFrame: 720x400 in text mode,
// 640x400 in picture mode), scaled sharply into the largest 4:3 rectangle of the window,
// centred on black (SharpScaler), and written into the window's surface in software. Only
// the pixel rows that changed are scaled and presented: nothing at all when nothing changed,
// two rows of cells for a bar move. The window is resizable; F11 and Alt+Enter switch full
// screen. Its title is "verdure"; its icon is the first picture it shows, the title picture.
//
// Keys come from SDL's key and text events through the PC key table (pc_keys.hpp). Waits
// block in SDL_WaitEventTimeout, using no processor: with no blinking character and no
// cursor on the screen the program sleeps until an event comes; with them it wakes only when
// the blink phase turns. Closing the window ends the program as leaving it from the main
// menu does: ReadKeys and Pause throw ProgramEnd{0}. Signals keep their usual effect (SDL
// installs no handlers): there is nothing to give back.
#pragma once

#include <memory>

#include "console/display.hpp"
#include "window/psf_font.hpp"
#include "window/sdl_library.hpp"

namespace verdure::window {

class WindowDisplay final : public console::Display {
 public:
  // Loads SDL and opens the window; throws WindowUnavailable, having shown nothing, where it
  // cannot.
  explicit WindowDisplay(const Font& font);
  ~WindowDisplay() override;
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  void Show(const console::ScreenModel& model) override;
  void ReadKeys(console::KeyQueue& queue, bool wait) override;
  void Bell() override;
  void Pause(std::chrono::milliseconds duration) override;
  bool HasColour() const override { return true; }
  // Input methods place their windows at the focus (SDL's text-input rectangle).
  void NoteFocus(const console::Focus& focus) override;

  // The SDL window, for tests that look at what it shows.
  SDL_Window* sdl_window() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace verdure::window
