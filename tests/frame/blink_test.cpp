// SPDX-License-Identifier: GPL-3.0-or-later
// The blink's timing: 16 VGA frames of 70 a second shown and 16 hidden for characters, 8 and
// 8 for the cursor; and the moment of the next change, the only wake-up a wait needs.
#include "frame/blink.hpp"

#include <gtest/gtest.h>

namespace verdure::window {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// 16 frames at 70 a second.
constexpr nanoseconds kCharacterHalf{228'571'429};
constexpr nanoseconds kCursorHalf{114'285'715};

TEST(BlinkTest, PhasesFollowTheVgaCounter) {
  struct Case {
    nanoseconds at;
    bool characters;
    bool cursor;
  };
  const Case cases[] = {
      {nanoseconds(0), true, true},
      {kCursorHalf - nanoseconds(1), true, true},
      {kCursorHalf, true, false},
      {kCharacterHalf - nanoseconds(1), true, false},
      {kCharacterHalf, false, true},
      {kCharacterHalf + kCursorHalf, false, false},
      {2 * kCharacterHalf, true, true},
      {milliseconds(10'000), (10'000 * 70 / 1000 / 16) % 2 == 0, (10'000 * 70 / 1000 / 8) % 2 == 0},
  };
  for (const Case& c : cases) {
    const BlinkPhase phase = BlinkPhaseAt(c.at);
    EXPECT_EQ(phase.characters_shown, c.characters) << c.at.count();
    EXPECT_EQ(phase.cursor_shown, c.cursor) << c.at.count();
  }
}

TEST(BlinkTest, TheNextChangeIsTheFirstMomentOfTheOtherPhase) {
  for (const nanoseconds at : {nanoseconds(0), nanoseconds(milliseconds(100)), kCharacterHalf,
                               nanoseconds(milliseconds(5000))}) {
    const nanoseconds characters = NextBlinkChange(at, true, false);
    EXPECT_GT(characters, at);
    EXPECT_LE(characters - at, kCharacterHalf);
    EXPECT_NE(BlinkPhaseAt(characters).characters_shown, BlinkPhaseAt(at).characters_shown);
    EXPECT_EQ(BlinkPhaseAt(characters - nanoseconds(1)).characters_shown,
              BlinkPhaseAt(at).characters_shown);
    const nanoseconds cursor = NextBlinkChange(at, true, true);
    EXPECT_LE(cursor - at, kCursorHalf);
    EXPECT_NE(BlinkPhaseAt(cursor).cursor_shown, BlinkPhaseAt(at).cursor_shown);
  }
  EXPECT_EQ(NextBlinkChange(milliseconds(5), false, false), nanoseconds::max());
}

}  // namespace
}  // namespace verdure::window
