// SPDX-License-Identifier: GPL-3.0-or-later
// The bell: the PC's beep, 896 Hz for 31/64 of a second, on the sound device.
//
// The device is opened for each beep and closed once it has played, so that no sound thread
// runs while the program waits for a key. Where no sound device opens, the bell is silent.
#pragma once

#include <chrono>
#include <optional>

#include "window/sdl_library.hpp"

namespace verdure::window {

class Bell {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Bell(const SdlLibrary& sdl) : sdl_(sdl) {}
  ~Bell() { Close(); }
  Bell(const Bell&) = delete;
  Bell& operator=(const Bell&) = delete;

  void Ring();
  // When the beep has played and the device is to be closed; nothing while none plays.
  std::optional<Clock::time_point> ends_at() const { return ends_at_; }
  // Closes the device if the beep has played by `now`.
  void CloseIfPlayed(Clock::time_point now);

 private:
  void Close();

  const SdlLibrary& sdl_;
  SDL_AudioDeviceID device_ = 0;
  std::optional<Clock::time_point> ends_at_;
};

}  // namespace verdure::window
