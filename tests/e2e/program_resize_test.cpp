// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal changes size under the program: on 24 lines it shows rows 1-24, on 23 the rows
// that hold something; while it is too small the program says so in place of its screen, and the keys that leave a terminal program
// end it; once it is large enough again the screen comes back whole, centred on a larger
// terminal, and the program goes on where it was.
#include <gtest/gtest.h>

#include <string>

#include "e2e/key_script.hpp"
#include "e2e/pty_harness.hpp"
#include "support/temp_dir.hpp"

namespace verdure::e2e {
namespace {

struct ResizeCase {
  const char* name;
  Script keys;  // to the screen the terminal is resized on
  Step next;    // a key there, after the resizing
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
  *out << c.name;
}

std::string TooSmallMessage(int rows, int columns) {
  return "Finestra troppo piccola: servono almeno 80 colonne e 20 righe (ora " +
         std::to_string(columns) + "x" + std::to_string(rows) + "). Per uscire premi q, Esc o " +
         "Ctrl-C.";
}

::testing::AssertionResult ShowsOnly(ProgramInPty& program, const std::string& message) {
  if (program.WaitUntil([&] { return ScreenWords(program.terminal()) == message; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected only: " << message << "\n" << program.Dump();
}

class ProgramResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ProgramResizeTest, AsksForRoomWhileSmallAndComesBackWhole) {
  const ResizeCase& c = GetParam();
  testing::TempWorkingDirectory directory;
  CopyBundledData(directory.path());
  const HeadlessRun expected = RunHeadless(c.keys + Script{c.next});
  ASSERT_EQ(expected.screens.size(), c.keys.size() + 2);
  const console::ScreenModel& resized_on = expected.screens[c.keys.size()];
  ProgramOptions options;
  options.working_directory = directory.path();
  ProgramInPty program(options);
  ASSERT_TRUE(program.PlayScript(c.keys, expected));

  // Down to 24 and 23 lines and up again, and between 23 lines and too small, both ways.
  program.Resize(24, 80);
  ASSERT_TRUE(program.WaitForScreen(resized_on));
  program.Resize(23, 80);
  ASSERT_TRUE(program.WaitForScreen(resized_on));
  for (const auto& [rows, columns] : {std::pair{25, 79}, std::pair{20, 70}}) {
    program.Resize(rows, columns);
    EXPECT_TRUE(ShowsOnly(program, TooSmallMessage(rows, columns)));
  }
  program.Resize(24, 100);
  ASSERT_TRUE(program.WaitForScreen(resized_on));
  program.Resize(25, 80);
  ASSERT_TRUE(program.WaitForScreen(resized_on));
  program.Resize(30, 100);
  ASSERT_TRUE(program.WaitForScreen(resized_on));
  program.TypeStep(c.next);
  EXPECT_TRUE(program.WaitForScreen(expected.screens.back()));
}

const ResizeCase kScreens[] = {
    {"TitlePicture", {}, " "},
    {"List", kToMainMenu + Script{"2", " ", kDown}, kDown},
    {"Record", kToMainMenu + Script{"2", " ", kDown, kReturn}, " "},
};

INSTANTIATE_TEST_SUITE_P(Screens, ProgramResizeTest, ::testing::ValuesIn(kScreens),
                         [](const auto& test) { return std::string(test.param.name); });

// The keys by which one leaves a terminal program, on a terminal too small for the screen.
struct WayOutCase {
  const char* name;
  Script keys;  // on a terminal large enough, before it shrinks
  const char* key;
};

void PrintTo(const WayOutCase& c, std::ostream* out) {
  *out << c.name;
}

class ProgramWayOutTest : public ::testing::TestWithParam<WayOutCase> {};

TEST_P(ProgramWayOutTest, EndsAtOnceOnATooSmallTerminalAndGivesItBack) {
  const WayOutCase& c = GetParam();
  testing::TempWorkingDirectory directory;
  CopyBundledData(directory.path());
  const HeadlessRun expected = RunHeadless(c.keys);
  ProgramOptions options;
  options.working_directory = directory.path();
  options.banner = "utente@macchina:~$ verdure\n";
  ProgramInPty program(options);
  ASSERT_TRUE(program.PlayScript(c.keys, expected));
  program.Resize(20, 70);
  ASSERT_TRUE(ShowsOnly(program, TooSmallMessage(20, 70)));
  // Other keys act on nothing: not even the exit confirmation's "s" ends the program.
  program.Type("8s 2\r");
  program.Settle();
  ASSERT_FALSE(program.WaitForExit(0ms).has_value());
  EXPECT_TRUE(ShowsOnly(program, TooSmallMessage(20, 70)));

  program.Type(c.key);
  EXPECT_EQ(program.WaitForExit(), ExitedWith(0));
  EXPECT_TRUE(SameModes(FreshTerminalModes(), program.Modes()));
  EXPECT_TRUE(program.terminal().cursor_visible());
  EXPECT_FALSE(program.terminal().alternate_screen());
  EXPECT_EQ(ScreenWords(program.terminal()), "utente@macchina:~$ verdure") << program.Dump();
}

const WayOutCase kWaysOut[] = {
    {"CtrlC_OnTheTitlePicture", {}, "\x03"},
    {"q_OnAList", kToMainMenu + Script{"2", " "}, "q"},
    {"Esc_OnARecord", kToMainMenu + Script{"2", " ", kReturn}, "\x1b"},
};

INSTANTIATE_TEST_SUITE_P(Keys, ProgramWayOutTest, ::testing::ValuesIn(kWaysOut),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::e2e
