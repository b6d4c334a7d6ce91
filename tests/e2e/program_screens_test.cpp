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

#include "harness/key_script.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"
#include "headless/headless_display.hpp"

namespace verdure::e2e {
namespace {

struct OptionCase {
  const char* name;
  Script keys;  // from the main menu
  // Texts that the screens on the way show, in this order: where the keys lead.
  std::vector<std::string> sights;
};

void PrintTo(const OptionCase& c, std::ostream* out) {
  *out << c.name;
}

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

  test::TempWorkingDirectory directory_;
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

constexpr const char* kMenu = "MENU PRINCIPALE";

const OptionCase kOptions[] = {
    {"Instructions", {"1", " ", " "}, {"LA VERDURA PER LA NOSTRA SALUTE", "-2-", kMenu}},
    {"Methods",
     {"7", "\r", " ", "7", "M"},
     {"per pagina seguente", "Modi di impiego  (2)", kMenu, "per tornare al menu", kMenu}},
    {"Vegetables",
     {"2", " ", kDown, kDown, kReturn, " ", "M"},
     {"Un attimo, prima di cominciare...", "Elenco verdure", "Verdura : Asparagi", "Elenco verdure",
      kMenu}},
    {"Characteristics",
     {"3", "+", "+", "-", kDown, kReturn, " ", "M"},
     {"Caratteristiche (2)", "Caratteristiche (3)", "Caratteristiche (2)",
      "Caratteristica : Emolliente", "prossima pagina.", kMenu}},
    {"Ailments",
     {"4", "+", kDown, kReturn, " ", "M"},
     {"Elenco affezioni   (2)", "Affezione : Disturbi della circolazione",
      "Elenco affezioni curate", kMenu}},
    // A record of each of the three files: Carota (PRECOR.DAT), Cavolo (PRECOR2.DAT) and
    // Crescione (PRECOR1.DAT), items 7, 8 and 12.
    {"Preparations",
     Script{"5", " "} + Repeat(kDown, 6) + Script{kReturn, " "} + Repeat(kDown, 7) +
         Script{kReturn, " ", kRight} + Repeat(kUp, 3) + Script{kReturn, " ", "M"},
     {"PREPARATI  PARTICOLARI", "Verdura : Carota", "Verdura : Cavolo",
      "Preparato : Sciroppo di cavolo rosso", "Verdura : Crescione", kMenu}},
    // Vitamina C, item 33: the fourth column, third row.
    {"Elements",
     Script{"6", " "} + Repeat(kRight, 3) + Script{kDown, kDown, kReturn, " ", "M"},
     {"Una doverosa precisazione", "Elemento :  Vitamina C", "elementi contenuti", kMenu}},
    {"Exit",
     {"8", "n", "8", "s"},
     {"Sei sicuro di voler abbandonare ? (s/n)", kMenu, "Sei sicuro"}},
};

INSTANTIATE_TEST_SUITE_P(Options, ProgramOptionsTest,
                         ::testing::Combine(::testing::ValuesIn(kOptions),
                                            ::testing::ValuesIn(kTerminals)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_" +
                                  std::get<1>(test.param).name;
                         });

}  // namespace
}  // namespace verdure::e2e
