// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in its window, on an X server of its own (Xvfb): the keys typed with
// xdotool lead through the title picture, the main menu and a notice to a list with its bar,
// and each screen, shot with xwd, is the frame the renderer makes of the screen model that the
// headless run of the same keys gives, scaled into the window within the scaling's tolerance;
// so is the list after the window is resized. Closing the window ends the program with status
// 0. And the window's errors: a font that cannot serve, no display to open the window on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "frame/frame.hpp"
#include "frame/psf_font.hpp"
#include "frame/sharp_scaler.hpp"
#include "harness/key_script.hpp"
#include "harness/pty_harness.hpp"
#include "harness/scaled_frame.hpp"
#include "harness/temp_dir.hpp"
#include "harness/x_session.hpp"
#include "window/psf_font_file.hpp"

namespace verdure::window {
namespace {

using Clock = std::chrono::steady_clock;
using test::Installed;
using test::Screenshot;

constexpr const char* kXdotool = "/usr/bin/xdotool";

// Whether every pixel of the shot is what the frame scaled into the window can make of it:
// black around the frame's 4:3 rectangle, and inside it within the scaling's tolerance.
::testing::AssertionResult ShowsFrame(const Screenshot& shot, const Frame& frame) {
  const Placement placed = PlaceFrame(shot.width, shot.height);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const Pixel shown = shot.At(x, y);
      const bool inside = x >= placed.x && x < placed.x + placed.width && y >= placed.y &&
                          y < placed.y + placed.height;
      const bool fits = inside ? test::FitsScaledFrame(frame, placed, x, y, shown)
                               : shown == ColourPixel(console::kBlack);
      if (!fits && wrong++ == 0) {
        first = std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels of the " << shot.width << "x"
                                       << shot.height << " window are off, the first at " << first;
}

class ProgramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xwd", kXdotool}) {
      if (!Installed(tool))
        GTEST_SKIP() << tool << " is not installed (scripts/test.sh installs it)";
    }
    const FontResult loaded = LoadFont(VERDURE_DEFAULT_FONT);
    if (!std::holds_alternative<Font>(loaded)) {
      GTEST_SKIP() << VERDURE_DEFAULT_FONT << " is not installed (console-data)";
    }
    font_ = std::get<Font>(loaded);
    e2e::CopyBundledData(directory_.path());
    server_.emplace(1280, 1024);
  }

  // The frames that the screen model can show: both blink phases where it blinks.
  std::vector<Frame> FramesOf(const console::ScreenModel& model) const {
    std::vector<Frame> frames(2);
    RenderFrame(model, font_, {.characters_shown = true, .cursor_shown = true}, frames[0],
                colours_);
    RenderFrame(model, font_, {.characters_shown = false, .cursor_shown = false}, frames[1],
                colours_);
    return frames;
  }

  // Shoots the window until it shows one of the model's frames; on timeout, how it differs.
  ::testing::AssertionResult WaitForScreen(Window window, const console::ScreenModel& model) {
    const std::vector<Frame> frames = FramesOf(model);
    const Clock::time_point end = Clock::now() + test::kXPatience;
    ::testing::AssertionResult result = ::testing::AssertionFailure() << "no screenshot";
    do {
      const Screenshot shot = test::TakeScreenshot(server_->display(), window);
      for (const Frame& frame : frames) {
        result = ShowsFrame(shot, frame);
        if (result) return result;
      }
    } while (Clock::now() < end);
    return result;
  }

  // Gives the window the keyboard and types `key` (an X key name) on it.
  void Press(Window window, const std::string& key) {
    const std::string command = std::string("DISPLAY=") + server_->display() + " " + kXdotool +
                                " windowfocus --sync " + std::to_string(window) + " key " + key;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The program with `arguments` after --window, through the screens on the way to a list.
  void ShowsTheScreensOnTheWayToAList(const std::vector<std::string>& arguments);

  ::verdure::test::TempWorkingDirectory directory_;
  std::optional<test::XvfbServer> server_;
  Font font_;
  TextColours colours_ = kExactTextColours;  // those the program is asked to draw text in
};

void ProgramWindowTest::ShowsTheScreensOnTheWayToAList(const std::vector<std::string>& arguments) {
  struct Step {
    e2e::Step keys;   // for the headless run
    const char* key;  // the X key name xdotool types
  };
  const Step steps[] = {{" ", "space"},        {" ", "space"},       {"2", "2"},
                        {" ", "space"},        {e2e::kDown, "Down"}, {e2e::kDown, "Down"},
                        {e2e::kRight, "Right"}};
  e2e::Script script;
  for (const Step& step : steps) script.push_back(step.keys);
  const e2e::HeadlessRun expected = e2e::RunHeadless(script);
  ASSERT_EQ(expected.screens.size(), std::size(steps) + 1);
  ASSERT_EQ(expected.screens.front().mode, console::DisplayMode::kPicture);

  std::vector<std::string> command = {VERDURE_BINARY, "--window"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  test::WindowProgram program(*server_, command, directory_.path(),
                              {"LSAN_OPTIONS=suppressions=" VERDURE_LSAN_SUPPRESSIONS});
  test::XConnection x(server_->display());
  const Window window = x.WindowOf(program.pid());
  EXPECT_EQ(x.SizeOf(window), std::pair(1280, 960)) << "twice 640x480, which fits the screen";
  ASSERT_TRUE(WaitForScreen(window, expected.screens[0])) << "the title picture";
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    Press(window, steps[i].key);
    ASSERT_TRUE(WaitForScreen(window, expected.screens[i + 1])) << "after " << steps[i].key;
  }

  x.Resize(window, 1000, 600);
  ASSERT_TRUE(WaitForScreen(window, expected.screens.back())) << "resized";
  EXPECT_EQ(x.SizeOf(window), std::pair(1000, 600));

  x.Close(window);
  EXPECT_EQ(program.WaitForExit(), 0) << program.ErrorOutput();
}

TEST_F(ProgramWindowTest, ShowsEveryScreenOnTheWayToAListAsTheRendererDrawsIt) {
  ShowsTheScreensOnTheWayToAList({});
}

// The renderer's frames with the contrast asked for, whose every text reaches the ratio
// (frame_contrast_test), are what the window shows.
TEST_F(ProgramWindowTest, ShowsEveryScreenInTheContrastAskedFor) {
  colours_ = TextColoursWith(7.0);
  ShowsTheScreensOnTheWayToAList({"--contrast=7"});
}

// With no D-Bus session, the D-Bus library that SDL uses would start one with the first
// `dbus-launch` on PATH; the program starts no other program.
TEST_F(ProgramWindowTest, StartsNoSessionBusWhereThereIsNone) {
  const std::filesystem::path launched = directory_.path() / "launched";
  const std::filesystem::path tools = directory_.path() / "tools";
  std::filesystem::create_directory(tools);
  ::verdure::test::WriteFile(tools / "dbus-launch",
                             "#!/bin/sh\necho \"$@\" >> '" + launched.string() + "'\nexit 1\n");
  std::filesystem::permissions(tools / "dbus-launch", std::filesystem::perms::owner_all);
  const e2e::HeadlessRun expected = e2e::RunHeadless({});
  test::WindowProgram program(*server_, {VERDURE_BINARY, "--window"}, directory_.path(),
                              {"PATH=" + tools.string() + ":/usr/bin:/bin",
                               "LSAN_OPTIONS=suppressions=" VERDURE_LSAN_SUPPRESSIONS});
  test::XConnection x(server_->display());
  const Window window = x.WindowOf(program.pid());
  ASSERT_TRUE(WaitForScreen(window, expected.screens.front())) << "the title picture";
  x.Close(window);
  EXPECT_EQ(program.WaitForExit(), 0) << program.ErrorOutput();
  EXPECT_FALSE(std::filesystem::exists(launched))
      << "started: dbus-launch " << ::verdure::test::ReadFile(launched);
}

TEST(ProgramWindowErrors, AFontThatCannotServeIsReportedBeforeAnyWindow) {
  const ::verdure::test::TempWorkingDirectory directory;
  ::verdure::test::WriteFile(directory.path() / "not-a-font.psf", "hello");
  struct Case {
    std::string font;
    const char* reason;
  };
  const Case cases[] = {{(directory.path() / "missing.psf").string(), "non esiste"},
                        {(directory.path() / "not-a-font.psf").string(), "non è un carattere PSF"}};
  for (const Case& c : cases) {
    const e2e::PlainRun run = e2e::RunWithoutTerminal({"--window", "--font", c.font});
    EXPECT_EQ(run.status, e2e::ExitedWith(1));
    EXPECT_EQ(run.output, "verdure: il carattere " + c.font + " " + c.reason + ".\n");
  }
}

TEST(ProgramWindowErrors, WithoutADisplayTheWindowSaysWhyItCannotOpen) {
  if (!std::holds_alternative<Font>(LoadFont(VERDURE_DEFAULT_FONT))) {
    GTEST_SKIP() << VERDURE_DEFAULT_FONT << " is not installed (console-data)";
  }
  const ::verdure::test::TempWorkingDirectory directory;
  e2e::CopyBundledData(directory.path());
  const e2e::PlainRun run = e2e::RunWithoutTerminal({"--window", "-d", directory.path().string()});
  EXPECT_EQ(run.status, e2e::ExitedWith(1));
  EXPECT_EQ(run.output.rfind("verdure: la finestra non si può aprire: ", 0), 0u) << run.output;
  // A display where no server answers is named, and nothing but the program's own message
  // reaches standard error (no line of the libraries that tried it).
  const e2e::PlainRun silent = e2e::RunWithoutTerminal(
      {"--window", "-d", directory.path().string()},
      {"DISPLAY=:97", "WAYLAND_DISPLAY=",
       "LSAN_OPTIONS=print_suppressions=0:suppressions=" VERDURE_LSAN_SUPPRESSIONS});
  EXPECT_EQ(silent.status, e2e::ExitedWith(1));
  EXPECT_EQ(silent.output,
            "verdure: la finestra non si può aprire: lo schermo grafico non risponde\n"
            "(DISPLAY=:97).\n");
  EXPECT_EQ(e2e::RunWithoutTerminal({"--window", "--terminal"}).status, e2e::ExitedWith(2));
  EXPECT_EQ(e2e::RunWithoutTerminal({"--font"}).status, e2e::ExitedWith(2));
}

}  // namespace
}  // namespace verdure::window
