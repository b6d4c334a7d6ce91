// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's hidden cursor follows the user's attention, for screen readers and braille
// displays: on every list's highlighted item when the list is entered and after each move of
// the bar (wraps, columns, pages), on the main menu's entry, on the exit question.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/cp437.hpp"
#include "e2e/key_script.hpp"
#include "e2e/pty_harness.hpp"
#include "support/temp_dir.hpp"

namespace verdure::e2e {
namespace {

struct FocusCase {
  const char* name;
  Script keys;  // from the main menu
  console::FocusKind last_kind;
};

void PrintTo(const FocusCase& c, std::ostream* out) {
  *out << c.name;
}

const FocusCase kCases[] = {
    {"Vegetables",
     {"2", " ", kDown, kUp, kUp, kRight, kLeft, kLeft, " ", kRight, kRight},
     console::FocusKind::kItem},
    {"Characteristics",
     {"3", kUp, kRight, "+", kDown, kLeft, "+", kUp, "-", " ", "-"},
     console::FocusKind::kItem},
    {"Ailments", {"4", kLeft, "+", kUp, kRight, "-", kDown}, console::FocusKind::kItem},
    {"Preparations", {"5", " ", kUp, kRight, kRight, " ", kLeft}, console::FocusKind::kItem},
    {"Elements", {"6", " ", kLeft, kRight, kRight, kDown, kUp}, console::FocusKind::kItem},
    {"RecordAndBack", {"2", " ", kDown, kReturn, " "}, console::FocusKind::kItem},
    {"MenuAndExitQuestion", {"9", "8", "n", "8"}, console::FocusKind::kQuestion},
};

class ProgramFocusTest : public ::testing::TestWithParam<FocusCase> {
 protected:
  ProgramFocusTest() { CopyBundledData(directory_.path()); }
  testing::TempWorkingDirectory directory_;
};

TEST_P(ProgramFocusTest, TheCursorStandsOnTheFocusOfEveryScreen) {
  const FocusCase& c = GetParam();
  const Script script = kToMainMenu + c.keys;
  const HeadlessRun expected = RunHeadless(script);
  ASSERT_EQ(expected.focuses.size(), script.size() + 1);
  ASSERT_EQ(expected.focuses.back().kind, c.last_kind);
  ProgramOptions options;
  options.working_directory = directory_.path();
  ProgramInPty program(options);
  ASSERT_TRUE(program.WaitForScreen(expected.screens.front()));
  for (std::size_t step = 0; step < script.size(); ++step) {
    program.TypeStep(script[step]);
    const std::string after = "after " + script[step].Describe();
    ASSERT_TRUE(program.WaitForScreen(expected.screens[step + 1])) << after;
    const console::Focus& focus = expected.focuses[step + 1];
    if (focus.kind == console::FocusKind::kNone) continue;
    ASSERT_TRUE(program.CursorIsOn(expected.screens[step + 1], focus)) << after;
    // An item or a question is read from the cursor on; the entry stands after its prompt.
    if (focus.kind == console::FocusKind::kEntry) continue;
    const std::string label = cp437::ToUtf8(focus.label);
    EXPECT_EQ(program.Text(focus.row, focus.column, static_cast<int>(focus.label.size())), label)
        << after;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramFocusTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::e2e
