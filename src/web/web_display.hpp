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
// the rows that blink without waking the program; while nothing blinks no timer is set, nor
// while the page is hidden, and where the visitor asked for less motion what blinks is shown
// steadily, in the blink's shown phase.
//
// Beside the canvas the page keeps the screen as words for screen readers: each Show sends
// the rows whose words changed and what to announce (ScreenReading), from the model and the
// focus note the screens give, never from the pixels.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/display.hpp"
#include "frame/frame.hpp"
#include "frame/physical_keys.hpp"
#include "frame/psf_font.hpp"
#include "frame/screen_frame.hpp"
#include "web/screen_text.hpp"

namespace verdure::web {

// How the visitor asked the page to be shown; the page sets it (page.js) at any time.
struct PageSettings {
  std::optional<double> minimum_contrast;  // nullopt: the VGA's exact colours
  bool steady = false;                     // less motion: nothing blinks
  bool hidden = false;                     // the page is not seen: no timer runs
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
  void NoteFocus(const console::Focus& focus) override { focus_ = focus; }

  // One key press on the page: the physical key, the character the browser gives it (or 0)
  // and the modifiers held. True when the program took it: the browser's own action is then
  // prevented.
  bool Press(const window::KeyPress& press);

  // Shows the screen as `settings` ask from now on.
  void Apply(const PageSettings& settings);

  // After the program ended: the page says so and offers to start it again;
  // returns when the visitor asks for it.
  void AwaitRestart();

 private:
  void Paint(const window::FrameChange& change);
  void Mirror(const console::ScreenModel& model);
  window::BlinkPhase Phase() const;
  void StopBlink();
  void ScheduleBlink();
  static void TurnBlink(void* display);

  PageSettings settings_;
  window::ScreenFrame screen_;
  ScreenReading reading_;
  console::Focus focus_;
  std::vector<std::uint32_t> canvas_;  // the frame as the canvas takes it: R, G, B, A bytes
  console::KeyQueue typed_;
  bool waiting_for_key_ = false;
  bool ended_ = false;    // the program ended: the page waits to start it again
  long blink_timer_ = 0;  // while one is set
  std::chrono::steady_clock::time_point blink_start_;
};

}  // namespace verdure::web
