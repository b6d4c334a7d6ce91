// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the screen model and whatever shows it.
//
// A Display shows a ScreenModel and hands out the keys typed. The Console calls Show
// only when it is about to wait (or found no key), so typed-ahead keys are all handled
// before anything is drawn. The terminal back end and the headless one of the tests are
// the two implementations.
#pragma once

#include <chrono>
#include <deque>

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
};

}  // namespace verdure::console
