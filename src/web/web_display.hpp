// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's back end: shows the screen model on the page's canvas, as the PC's VGA did,
// and takes the keys that the page hands over.
//
// Each screen is rendered into the frame renderer's frame (ScreenFrame: 720x400 in text
// mode, 640x400 in picture mode); only the pixel rows that changed are turned into the
// canvas's RGBA bytes and put on it, and the page scales the canvas (page.js). Nothing is
// drawn when nothing changed, two rows of cells for a bar move.
//
// Waits block the program as on any display: through Asyncify the program's stack is put
// aside while it waits, and the page's event loop runs. A key press that the page hands over
// while the program waits for a key wakes it; one that comes during a pause stays queued.
// Blinking characters and the cursor blink by a timer of the display's own, which redraws
// the rows that blink without waking the program; while nothing blinks no timer is set.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "console/display.hpp"
#include "frame/frame.hpp"
#include "frame/physical_keys.hpp"
#include "frame/psf_font.hpp"
#include "frame/screen_frame.hpp"

namespace verdure::web {

// What the page does with the browser's key event.
struct PressOutcome {
  bool taken = false;  // the program had a use for it: the browser's own action is prevented
  bool toggles_full_screen = false;
};

class WebDisplay final : public console::Display {
 public:
  explicit WebDisplay(const window::Font& font);
  ~WebDisplay() override;
  WebDisplay(const WebDisplay&) = delete;
  WebDisplay& operator=(const WebDisplay&) = delete;

  // The display that the page's key presses go to, while one exists.
  static WebDisplay* Current();

  void Show(const console::ScreenModel& model) override;
  void ReadKeys(console::KeyQueue& queue, bool wait) override;
  void Bell() override;
  void Pause(std::chrono::milliseconds duration) override;
  bool HasColour() const override { return true; }

  // One key press on the page: the physical key, the character the browser gives it (or 0)
  // and the modifiers held.
  PressOutcome Press(const window::KeyPress& press);

  // After the program ended: the page says so and offers to start it again;
  // returns when the visitor asks for it.
  void AwaitRestart();

 private:
  void Paint(const window::FrameChange& change);
  void ScheduleBlink();
  static void TurnBlink(void* display);

  window::ScreenFrame screen_;
  std::vector<std::uint32_t> canvas_;  // the frame as the canvas takes it: R, G, B, A bytes
  console::KeyQueue typed_;
  bool waiting_for_key_ = false;
  long blink_timer_ = 0;  // while one is set
  std::chrono::steady_clock::time_point blink_start_;
};

}  // namespace verdure::web
