// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on the bundled data, on a terminal: every screen of every main-menu
// option, as the terminal shows it, equals the screen model the program drew (the headless
// run of the same keys), glyph by glyph and colour by colour; on terminals of 24 and 23 lines
// too (without the rows they drop),
// and in locales that are not UTF-8, which get only the bytes they can show.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "e2e/key_script.hpp"
#include "e2e/option_tours.hpp"
#include "e2e/pty_harness.hpp"
#include "headless/headless_display.hpp"
#include "support/temp_dir.hpp"

namespace verdure::e2e {
namespace {

using OptionCase = OptionTour;

// The terminal the program runs on.
struct TerminalCase {
  const char* name;
  int rows;
  const char* locale;   // LC_ALL; nullptr: the harness's UTF-8 one
  const char* charset;  // the locale's, that the terminal reads the output in
};

const TerminalCase kTerminals[] = {
    {"Utf8", 25, nullptr, ""},
    {"Utf8With24Rows", 24, nullptr, ""},
    // tmux's status line takes one line of 24.
    {"Utf8With23Rows", 23, nullptr, ""},
    {"Ascii", 25, "C", "ASCII"},
    {"Latin1With24Rows", 24, "it_IT.ISO-8859-1", "ISO-8859-1"},
};

// Passes when each text stands on one of the screens, each on the same screen as the text
// before it or a later one.
::testing::AssertionResult ShowsInOrder(const std::vector<console::ScreenModel>& screens,
                                        const std::vector<std::string>& sights) {
  std::size_t screen = 0;
  for (const std::string& sight : sights) {
    const auto shows = [&](const console::ScreenModel& model) {
      for (int row = 1; row <= console::kRows; ++row) {
        if (headless::RowText(model, row).find(sight) != std::string::npos) return true;
      }
      return false;
    };
    while (screen < screens.size() && !shows(screens[screen])) ++screen;
    if (screen == screens.size()) {
      return ::testing::AssertionFailure() << "no screen shows \"" << sight << "\" after the last";
    }
  }
  return ::testing::AssertionSuccess();
}

class ProgramScreensTest : public ::testing::Test {
 protected:
  ProgramScreensTest() { CopyBundledData(directory_.path()); }

  ProgramOptions Options() const {
    ProgramOptions options;
    options.working_directory = directory_.path();
    return options;
  }

  testing::TempWorkingDirectory directory_;
};

class ProgramOptionsTest
    : public ProgramScreensTest,
      public ::testing::WithParamInterface<std::tuple<OptionCase, TerminalCase>> {};

TEST_P(ProgramOptionsTest, ShowsEveryScreenAsTheModelHasIt) {
  const auto& [option, terminal] = GetParam();
  const Script script = kToMainMenu + option.keys;
  const HeadlessRun expected = RunHeadless(script);
  ASSERT_TRUE(ShowsInOrder(expected.screens, option.sights));
  ProgramOptions options = Options();
  options.rows = terminal.rows;
  if (terminal.locale != nullptr) {
    ASSERT_TRUE(LocaleInstalled(terminal.locale)) << "run scripts/install-test-locales.sh";
    options.environment = {std::string("LC_ALL=") + terminal.locale};
  }
  options.charset = terminal.charset;
  ProgramInPty program(options);
  ASSERT_TRUE(program.PlayScript(script, expected));
  if (expected.exit_status) {
    EXPECT_EQ(program.WaitForExit(), ExitedWith(*expected.exit_status));
  } else {
    EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(0)).has_value());
  }
  EXPECT_EQ(program.output_charset().unshowable_count(), 0u)
      << program.output_charset().unshowable();
}

// Where the terminal has no graphics the picture is drawn in block symbols; the first key
// leaves the disclaimer alone on the screen, which ScreenMatches checks cell by cell.
TEST_F(ProgramScreensTest, DrawsTheTitlePictureInBlockSymbolsAndLeavesNoTraceOfIt) {
  const Script script = {" "};
  const HeadlessRun expected = RunHeadless(script);
  ASSERT_EQ(expected.screens.front().mode, console::DisplayMode::kPicture);
  ProgramInPty program(Options());
  ASSERT_TRUE(program.WaitForScreen(expected.screens.front()));
  int symbols = 0;
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      const char32_t shown = program.Cell(row, column).character;
      if (shown >= U'\u2580' && shown <= U'\u259F') ++symbols;
    }
  }
  EXPECT_GT(symbols, 100) << program.Dump();
  EXPECT_TRUE(program.PlayScript(script, expected));
}

INSTANTIATE_TEST_SUITE_P(Options, ProgramOptionsTest,
                         ::testing::Combine(::testing::ValuesIn(OptionTours()),
                                            ::testing::ValuesIn(kTerminals)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_" +
                                  std::get<1>(test.param).name;
                         });

}  // namespace
}  // namespace verdure::e2e
