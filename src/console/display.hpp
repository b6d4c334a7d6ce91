// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the screen model and whatever shows it.
//
// A Display shows a ScreenModel and hands out the keys typed. The Console calls Show
// only when it is about to wait (or found no key), so typed-ahead keys are all handled
// before anything is drawn. The terminal, the window, the web page and the headless display
// of the tests implement it.
#pragma once

#include <chrono>
#include <deque>

#include "console/focus.hpp"
#include "console/key.hpp"
#include "console/screen_model.hpp"

namespace verdure::console {

using KeyQueue = std::deque<Key>;

class Display {
 public:
  virtual ~Display() = default;

  // Brings what is shown up to date with `model`.
  virtual void Show(const ScreenModel& model) = 0;

  // Appends the keys typed so far to `queue`. With `wait`, and nothing typed, blocks
  // (without using the processor) until at least one key arrives.
  virtual void ReadKeys(KeyQueue& queue, bool wait) = 0;

  virtual void Bell() = 0;

  // Leaves what is shown on the screen for `duration`; keys typed meanwhile stay queued.
  virtual void Pause(std::chrono::milliseconds duration) = 0;

  // False on a display that cannot show colours.
  virtual bool HasColour() const = 0;

  // Where the user's attention now is; it holds for the frames shown after it until the
  // next note. A display that has no use for it ignores it.
  virtual void NoteFocus(const Focus& focus) { (void)focus; }
};

}  // namespace verdure::console
