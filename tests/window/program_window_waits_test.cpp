// SPDX-License-Identifier: GPL-3.0-or-later
// How the real program in its window waits, counted, never timed: on a screen where nothing
// blinks it draws no frame and its threads never wake; where a heading blinks, each blink
// costs a few wake-ups (the wait's own and the X server's answers), not the hundreds that a
// wait that polls would. Frames are the bursts of drawing the X server reports (XDamage);
// wake-ups are the process's voluntary context switches, which a busy machine does not add
// to (it adds involuntary ones).
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "frame/psf_font.hpp"
#include "harness/key_script.hpp"
#include "harness/temp_dir.hpp"
#include "harness/x_probe.hpp"
#include "harness/x_session.hpp"
#include "window/psf_font_file.hpp"

namespace verdure::window {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough for every frame of a screen to be drawn, short of a blink's 229 ms.
constexpr auto kScreenQuiet = 150ms;
// A frame's pieces come closer together than this.
constexpr auto kFrameQuiet = 3ms;
// How long the frames and the wake-ups are counted: several blinks.
constexpr auto kCounted = 2s;
// A blink frame: the wait's wake-up, the X server's answer to the drawing, and now and then
// one for the X server's own messages.
constexpr long kWakeUpsPerBlinkFrame = 3;

// The voluntary context switches of all the process's threads so far.
long WakeUpsOf(pid_t pid) {
  long wakeups = 0;
  const std::string field = "voluntary_ctxt_switches:";
  for (const fs::directory_entry& task :
       fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with(field)) wakeups += std::stol(line.substr(field.size()));
    }
  }
  return wakeups;
}

struct Counted {
  int frames;
  long wakeups;
};

class ProgramWindowWaitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::Installed("/usr/bin/Xvfb")) {
      GTEST_SKIP() << "/usr/bin/Xvfb is not installed (scripts/install-deps.sh window-test)";
    }
    if (!std::holds_alternative<Font>(LoadFont(VERDURE_DEFAULT_FONT))) {
      GTEST_SKIP() << VERDURE_DEFAULT_FONT << " is not installed (console-data)";
    }
    e2e::CopyBundledData(directory_.path());
    server_.emplace(1280, 1024);
    probe_.emplace(server_->display());
    program_.emplace(
        *server_, std::vector<std::string>{VERDURE_BINARY, "--window"}, directory_.path(),
        std::vector<std::string>{"LSAN_OPTIONS=suppressions=" VERDURE_LSAN_SUPPRESSIONS});
    x_.emplace(server_->display());
    window_ = x_->WindowOf(program_->pid());
    ASSERT_TRUE(probe_->Settle(kScreenQuiet, test::kXPatience)) << "no title picture";
    probe_->Focus(window_);
  }

  void TearDown() override {
    if (!program_) return;
    x_->Close(window_);
    EXPECT_EQ(program_->WaitForExit(), 0) << program_->ErrorOutput();
  }

  // Types `key` and waits until its screen is drawn.
  ::testing::AssertionResult Type(KeySym key) {
    probe_->Press(key);
    if (probe_->Settle(kScreenQuiet, test::kXPatience)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "nothing drawn after key " << key;
  }

  Counted Count() {
    const long before = WakeUpsOf(program_->pid());
    const int frames = probe_->CountFrames(kCounted, kFrameQuiet);
    return {frames, WakeUpsOf(program_->pid()) - before};
  }

  ::verdure::test::TempWorkingDirectory directory_;
  std::optional<test::XvfbServer> server_;
  std::optional<test::XProbe> probe_;
  std::optional<test::WindowProgram> program_;
  std::optional<test::XConnection> x_;
  Window window_ = 0;
};

TEST_F(ProgramWindowWaitsTest, AScreenWithNothingBlinkingDrawsNothingAndNeverWakes) {
  // The title picture, the disclaimer, the main menu's option 2, the vegetables' notice: the
  // list, where nothing blinks.
  for (const KeySym key : std::vector<KeySym>{XK_space, XK_space, XK_2, XK_space})
    ASSERT_TRUE(Type(key));
  const Counted idle = Count();
  EXPECT_EQ(idle.frames, 0);
  EXPECT_EQ(idle.wakeups, 0);
}

TEST_F(ProgramWindowWaitsTest, ABlinkingHeadingCostsAFewWakeUpsABlink) {
  // The title picture, the disclaimer, the main menu's option 2: the notice, whose heading
  // blinks.
  for (const KeySym key : std::vector<KeySym>{XK_space, XK_space, XK_2}) ASSERT_TRUE(Type(key));
  const Counted blinking = Count();
  EXPECT_GE(blinking.frames, 2) << "the heading does not blink";
  EXPECT_LE(blinking.wakeups, kWakeUpsPerBlinkFrame * blinking.frames)
      << blinking.frames << " frames";
}

}  // namespace
}  // namespace verdure::window
