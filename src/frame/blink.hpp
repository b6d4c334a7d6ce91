// SPDX-License-Identifier: GPL-3.0-or-later
// The VGA's blink, in time: its counter runs at 70 frames a second; blinking characters are
// shown for 16 frames and hidden for 16 (about 229 ms each), the cursor at twice that rate.
#pragma once

#include <chrono>
#include <cstdint>

#include "frame/frame.hpp"

namespace verdure::window {

inline constexpr std::int64_t kVgaFramesPerSecond = 70;
inline constexpr std::int64_t kCharacterBlinkFrames = 16;  // shown, then as many hidden
inline constexpr std::int64_t kCursorBlinkFrames = 8;

// The phase `elapsed` after the blink started, shown first.
BlinkPhase BlinkPhaseAt(std::chrono::nanoseconds elapsed);

// How long after the blink started the next change comes, of the characters' phase when
// `characters` and of the cursor's when `cursor`; nanoseconds::max() when neither is on the screen.
std::chrono::nanoseconds NextBlinkChange(std::chrono::nanoseconds elapsed, bool characters,
                                         bool cursor);

}  // namespace verdure::window
