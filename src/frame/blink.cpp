// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/blink.hpp"

namespace verdure::window {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// Whole VGA frames since the start.
std::int64_t FramesAt(std::chrono::nanoseconds elapsed) {
  return elapsed.count() * kVgaFramesPerSecond / kNanosecondsPerSecond;
}

// When frame `frame` starts: the first moment at which FramesAt reaches it.
std::chrono::nanoseconds StartOfFrame(std::int64_t frame) {
  return std::chrono::nanoseconds((frame * kNanosecondsPerSecond + kVgaFramesPerSecond - 1) /
                                  kVgaFramesPerSecond);
}

std::chrono::nanoseconds NextMultiple(std::chrono::nanoseconds elapsed, std::int64_t frames) {
  return StartOfFrame((FramesAt(elapsed) / frames + 1) * frames);
}

}  // namespace

BlinkPhase BlinkPhaseAt(std::chrono::nanoseconds elapsed) {
  const std::int64_t frames = FramesAt(elapsed);
  return {.characters_shown = (frames / kCharacterBlinkFrames) % 2 == 0,
          .cursor_shown = (frames / kCursorBlinkFrames) % 2 == 0};
}

std::chrono::nanoseconds NextBlinkChange(std::chrono::nanoseconds elapsed, bool characters,
                                         bool cursor) {
  // The cursor's changes include every change of the characters'.
  if (cursor) return NextMultiple(elapsed, kCursorBlinkFrames);
  if (characters) return NextMultiple(elapsed, kCharacterBlinkFrames);
  return std::chrono::nanoseconds::max();
}

}  // namespace verdure::window
