// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: its screen cell by cell, the choice, the re-prompt and the exit question.
#include <gtest/gtest.h>

#include "console/text.hpp"
#include "shell/main_menu.hpp"
#include "support/screen_test.hpp"
#include "support/temp_dir.hpp"

namespace verdure::shell {
namespace {

using console::Key;
using testing::AttributeIsAt;
using testing::TextIsAt;

constexpr console::Attribute kFrameColours = 0x1F;   // bright white on blue
constexpr console::Attribute kTitleColours = 0x1C;   // light red on blue
constexpr console::Attribute kPromptColours = 0x1B;  // light cyan on blue
// These 39 characters start at row 12, column 19; the colour check of the exit question repeats
// that width.
constexpr const char* kQuestion = "Sei sicuro di voler abbandonare ? (s/n)";

class MainMenuTest : public testing::ScreenTest {
 protected:
  // The menu goes round until the exit is confirmed, so a run ends either with `returned` or, when
  // it waits for a key and none is left, with `script_exhausted`. Tests assert the latter to show
  // that the menu was still waiting.
  testing::RunEnd RunMenu() {
    return Run([&] { ShowMainMenu(console); });
  }
  bool MenuIsShown() const { return Text(5, 33, 15) == "MENU PRINCIPALE"; }
};

TEST_F(MainMenuTest, DrawsTheMenuScreen) {
  // With no keys typed, the run stops at the first wait, which leaves the menu on the screen as
  // first drawn.
  ASSERT_TRUE(RunMenu().script_exhausted);
  const auto& model = screen();
  // The frame: borders on rows 2 and 22, the divider on row 7, sides on every row between.
  const std::string line = [] {
    std::string run;
    // 74 glyphs fill columns 4 to 77, between the corners in columns 3 and 78.
    for (int i = 0; i < 74; ++i) run += "═";
    return run;
  }();
  EXPECT_TRUE(TextIsAt(model, 2, 3, "╔" + line + "╗"));
  EXPECT_TRUE(TextIsAt(model, 7, 3, "╠" + line + "╣"));
  EXPECT_TRUE(TextIsAt(model, 22, 3, "╚" + line + "╝"));
  for (int row = 3; row <= 21; ++row) {
    // The divider's row ends in ╠ and ╣, checked above, not in plain sides.
    if (row == 7) continue;
    EXPECT_TRUE(TextIsAt(model, row, 3, "║")) << row;
    EXPECT_TRUE(TextIsAt(model, row, 78, "║")) << row;
  }
  struct Label {
    int row, column;
    const char* text;
  };
  const Label labels[] = {
      {4, 27, "QUIRSAMBELTOFANIZZERUDOLMAS"},
      {5, 33, "MENU PRINCIPALE"},
      {10, 6, "1) Istruzioni"},
      {10, 42, "5) Preparazioni particolari"},
      {13, 6, "2) Proprietà singole verdure"},
      {13, 42, "6) Elementi contenuti"},
      {16, 6, "3) Caratteristiche delle verdure"},
      {16, 42, "7) Modi di impiego"},
      {19, 6, "4) Affezioni curate"},
      {19, 42, "8) Uscita dal programma"},
      {24, 14, "Batti il numero corrispondente all'opzione desiderata"},
  };
  for (const Label& label : labels)
    EXPECT_TRUE(TextIsAt(model, label.row, label.column, label.text));
  // The focus is where the choice is echoed, with the prompt's words.
  EXPECT_EQ(display.focus(),
            (console::Focus{.kind = console::FocusKind::kEntry,
                            .row = 24,
                            .column = 67,
                            .label = "Batti il numero corrispondente all'opzione desiderata"}));
  // Colours: the whole screen blue; the two title literals light red (columns 5-54 and
  // 5-47), the prompt light cyan, everything else on rows 2-22 bright white.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      console::Attribute expected = kFrameColours;
      // The coloured stretches are wider than the visible titles: on row 4 the letters fill
      // columns 27 to 53, but the blanks around them from 5 to 54 are light red too.
      if ((row == 4 && column >= 5 && column <= 54) || (row == 5 && column >= 5 && column <= 47)) {
        expected = kTitleColours;
      } else if (row == 24 && column >= 14 && column <= 66) {
        // The prompt's 53 characters end in column 66. The echo cell in column 67 therefore still
        // has the frame's colours until something is written there.
        expected = kPromptColours;
      }
      EXPECT_EQ(Attr(row, column), expected) << "row " << row << " column " << column;
    }
  }
  // Everything else is blank.
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(Row(23), std::string(80, ' '));
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_TRUE(TextIsAt(model, 3, 4, std::string(74, ' ')));
  EXPECT_FALSE(model.cursor_visible);
  EXPECT_EQ(console.row(), 24);
  EXPECT_EQ(console.column(), 67);
  // The prompt's colours stay in force while the menu waits, so the echo of the choice is written
  // in them.
  EXPECT_EQ(console.current_attribute(), kPromptColours);
}

TEST_F(MainMenuTest, ChoicesOutsideOneToEightArePromptedForAgainWithoutARedraw) {
  struct Case {
    const char* name;
    Key key;
  };
  const Case cases[] = {
      {"nine", Key::Char('9')},
      {"zero", Key::Char('0')},
      {"a letter", Key::Char('a')},
      {"a blank", Key::Char(' ')},
      {"RETURN", Key::Char(console::code::kReturn)},
      {"ESC", Key::Char(console::code::kEscape)},
  };
  for (const Case& c : cases) {
    // Each case gets its own display and console, so that frames().front() is this case's first
    // menu and no earlier key has touched the screen.
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    local_display.TypeEach({c.key});
    const auto end = testing::RunScript([&] { ShowMainMenu(local_console); });
    ASSERT_TRUE(end.script_exhausted) << c.name;
    // Waiting for the next choice, the screen is the menu exactly as first drawn: the
    // rejected character blanked, the frame untouched, the echo back at row 24 column 67.
    // The blank is written in the prompt's colours.
    console::ScreenModel expected = local_display.frames().front();
    // At() counts from 0, so (23, 66) is row 24, column 67. `expected` is a copy, and the recorded
    // frame stays as it was.
    expected.At(23, 66).attribute = kPromptColours;
    EXPECT_EQ(local_console.model().cells, expected.cells) << c.name << "\n"
                                                           << headless::Dump(local_console.model());
    EXPECT_EQ(local_console.row(), 24) << c.name;
    EXPECT_EQ(local_console.column(), 67) << c.name;
  }
}

TEST_F(MainMenuTest, TheNextChoiceIsEchoedAtTheSamePlace) {
  display.TypeEach({Key::Char('a'), Key::Char('8')});
  ASSERT_TRUE(RunMenu().script_exhausted);
  bool eight_echoed = false;
  for (const auto& frame : display.frames()) {
    // The echo has to be looked for in the recorded frames, because by the end of the run the exit
    // question has replaced the menu.
    eight_echoed |= TextIsAt(frame, 5, 33, "MENU PRINCIPALE") && TextIsAt(frame, 24, 67, "8");
  }
  EXPECT_TRUE(eight_echoed);
  EXPECT_TRUE(TextIsAt(screen(), 12, 19, kQuestion));
}

TEST_F(MainMenuTest, KeysWithoutACharacterDoNothingAtTheChoice) {
  // Unlike RETURN and ESC, which are rejected as choices above, these keys are not even echoed.
  display.TypeEach({Key::Char(console::code::kBackspace), Key::Extended(console::scan::kLeft),
                    Key::Extended(console::scan::kF1)});
  ASSERT_TRUE(RunMenu().script_exhausted);
  EXPECT_EQ(display.frames().size(), 1u);  // the screen never changed
  EXPECT_TRUE(TextIsAt(screen(), 24, 67, " "));
}

TEST_F(MainMenuTest, ACommaTypedAheadCancelsTheChoice) {
  // Both keys are waiting before the menu reads its choice; typed one at a time, the comma would
  // arrive after the 8 had taken effect.
  display.TypeAhead("8,");
  ASSERT_TRUE(RunMenu().script_exhausted);
  EXPECT_TRUE(MenuIsShown());
  EXPECT_TRUE(TextIsAt(screen(), 24, 67, " "));
}

TEST_F(MainMenuTest, AnyOtherKeyTypedAheadIsLost) {
  display.TypeAhead("8s");  // the "s" must not answer the exit question
  // Had the "s" reached the question, the menu would have returned and `script_exhausted` would be
  // false.
  ASSERT_TRUE(RunMenu().script_exhausted);
  EXPECT_TRUE(TextIsAt(screen(), 12, 19, kQuestion));
}

TEST_F(MainMenuTest, TheExitQuestionIsLightCyanOnBlueAndWaitsForAnAnswer) {
  // After the 8, none of the three keys is a yes or a no, so the question must still be waiting
  // when they run out.
  display.TypeEach({Key::Char('8'), Key::Char('x'), Key::Char(console::code::kReturn),
                    Key::Extended(console::scan::kUp)});
  ASSERT_TRUE(RunMenu().script_exhausted);
  EXPECT_TRUE(TextIsAt(screen(), 12, 19, kQuestion));
  EXPECT_TRUE(AttributeIsAt(screen(), 12, 19, 39, kPromptColours));
  // Row 1 and the blank row 24 show that the whole screen was cleared in the prompt's colours; the
  // question is not written over the menu.
  EXPECT_TRUE(AttributeIsAt(screen(), 1, 1, 80, kPromptColours));
  EXPECT_EQ(Row(24), std::string(80, ' '));
  EXPECT_EQ(
      display.focus(),
      (console::Focus{
          .kind = console::FocusKind::kQuestion, .row = 12, .column = 19, .label = kQuestion}));
}

TEST_F(MainMenuTest, ExitAnswers) {
  struct Case {
    char answer;
    bool ends;
  };
  for (const Case c : {Case{'s', true}, Case{'S', true}, Case{'n', false}, Case{'N', false}}) {
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    // TypeText is used here, not TypeAhead: an answer already waiting when the choice is read
    // would be dropped. For the first case the script is "8s".
    local_display.TypeText(std::string("8") + c.answer);
    const auto end = testing::RunScript([&] { ShowMainMenu(local_console); });
    // A no must lead back to the menu, which then runs out of keys, so `returned` is false for it.
    EXPECT_EQ(end.returned, c.ends) << c.answer;
    if (c.ends) {
      EXPECT_TRUE(TextIsAt(local_console.model(), 12, 19, kQuestion)) << "nothing more is drawn";
    } else {
      EXPECT_TRUE(TextIsAt(local_console.model(), 5, 33, "MENU PRINCIPALE")) << c.answer;
    }
  }
}

TEST_F(MainMenuTest, EachChoiceRunsItsOptionAtOnce) {
  testing::TempWorkingDirectory directory;  // the views create their missing data files
  struct Case {
    char choice;
    int row, column;
    const char* first_screen;
  };
  // Choice 8 is not in the table because it asks a question instead of running an option;
  // ExitAnswers covers it.
  const Case cases[] = {
      {'1', 4, 26, "LA VERDURA PER LA NOSTRA SALUTE"},
      {'2', 4, 24, "Un attimo, prima di cominciare..."},
      {'3', 4, 30, "Elenco  Caratteristiche"},
      {'4', 3, 30, "Elenco affezioni curate"},
      {'5', 3, 29, "PREPARATI  PARTICOLARI"},
      {'6', 4, 28, "Una doverosa precisazione"},
      {'7', 4, 34, "Modi di impiego"},
  };
  for (const Case& c : cases) {
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    // One key is enough: the option starts without RETURN, then runs out of keys on its first
    // screen, which is the one compared.
    local_display.TypeText(std::string(1, c.choice));
    ASSERT_TRUE(testing::RunScript([&] { ShowMainMenu(local_console); }).script_exhausted);
    EXPECT_TRUE(TextIsAt(local_console.model(), c.row, c.column, c.first_screen)) << c.choice;
  }
}

TEST_F(MainMenuTest, AnOptionThatEndsLeadsToTheMenuDrawnAfresh) {
  testing::TempWorkingDirectory directory;
  // The 3 opens its option and the "m" leaves it. Equal cells, colours included, mean that neither
  // the option's screen nor the echoed 3 has left a trace.
  display.TypeText("3m");
  ASSERT_TRUE(RunMenu().script_exhausted);
  EXPECT_EQ(screen().cells, display.frames().front().cells);
}

TEST_F(MainMenuTest, AKeyTypedRightAfterTheChoiceNeverReachesTheOption) {
  testing::TempWorkingDirectory directory;
  display.TypeAhead("52");  // the "2" would leave the Notice if it reached it
  ASSERT_TRUE(RunMenu().script_exhausted);
  EXPECT_TRUE(TextIsAt(screen(), 3, 29, "PREPARATI  PARTICOLARI"));
  EXPECT_TRUE(TextIsAt(screen(), 20, 25, "Premi un tasto per proseguire"));
}

TEST(ChoiceNumber, IsTheDigitsValue) {
  EXPECT_EQ(ChoiceNumber("1"), 1);
  EXPECT_EQ(ChoiceNumber("8"), 8);
  // The limit of eight is not applied here: 9 comes back as 9. Empty text and characters that are
  // no digit give 0, which like 9 lies outside the menu's choices.
  EXPECT_EQ(ChoiceNumber("9"), 9);
  EXPECT_EQ(ChoiceNumber(""), 0);
  EXPECT_EQ(ChoiceNumber("A"), 0);
  EXPECT_EQ(ChoiceNumber("-"), 0);
  EXPECT_EQ(ChoiceNumber(" "), 0);
}

}  // namespace
}  // namespace verdure::shell
