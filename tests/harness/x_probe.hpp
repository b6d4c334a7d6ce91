// SPDX-License-Identifier: GPL-3.0-or-later
// What a user of an X server sees and does, timed: keys typed through XTest, and the drawing
// on the screen as XDamage reports it, rectangle by rectangle, the moment it arrives; for the
// window's tests, which count frames, and its benchmark, which times them.
//
//   XProbe probe(server.display());
//   const Clock::time_point typed = probe.Press(XK_Down);
//   const Clock::time_point drawn = probe.Settle(3ms);   // the last drawing of the frame
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>

namespace verdure::window::test {

class XProbe {
 public:
  using Clock = std::chrono::steady_clock;

  explicit XProbe(const std::string& display);
  ~XProbe();
  XProbe(const XProbe&) = delete;
  XProbe& operator=(const XProbe&) = delete;

  // Gives `window` the keyboard.
  void Focus(Window window);
  // Presses and releases the key of `keysym`; the moment just before the press was sent.
  Clock::time_point Press(KeySym keysym);
  // Presses the key alone; Release lets it go.
  Clock::time_point PressOnly(KeySym keysym);
  void Release(KeySym keysym);

  // The moment the first drawing came that shows anything but black, within `timeout`.
  std::optional<Clock::time_point> FirstVisibleDrawing(std::chrono::milliseconds timeout);
  // Reads drawing until none came for `quiet` (or `timeout` has passed); the moment the last
  // came, or nothing when none came at all.
  std::optional<Clock::time_point> Settle(std::chrono::milliseconds quiet,
                                          std::chrono::milliseconds timeout);
  // The bursts of drawing (each a frame: no gap of `quiet` within it) during `duration`.
  int CountFrames(std::chrono::milliseconds duration, std::chrono::milliseconds quiet);
  // Forgets every drawing reported so far.
  void Forget();

 private:
  struct Drawing {
    Clock::time_point at;
    XRectangle area;
  };
  // The next drawing reported before `deadline`.
  std::optional<Drawing> NextDrawing(Clock::time_point deadline);
  bool ShowsAnything(const XRectangle& area);

  ::Display* display_;
  int damage_event_ = 0;
  unsigned long damage_ = 0;
};

}  // namespace verdure::window::test
