// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed pages: the instructions and methods pages, the three Notices and the
// DisclaimerScreen, each checked cell by cell on the headless display.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/framed_panel.hpp"
#include "console/key.hpp"
#include "shell/disclaimer.hpp"
#include "shell/info_pages.hpp"
#include "support/screen_test.hpp"
#include "views/notices.hpp"

namespace verdure {
namespace {

using console::Attribute;
using console::Console;
using console::Key;
using console::ScreenModel;
using testing::ScreenTest;
using testing::TextIsAt;

using Screen = void (*)(Console&);

// Every table of cases below names its cases; tests and failure messages use the name.
struct CaseName {
  // The call operator is a template so that one functor can name the parameters of every suite
  // below. GoogleTest appends the result to the test's name, so names must be unique within a
  // suite and made of letters, digits or underscores.
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    return test.param.name;
  }
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it, a failing case would appear as a dump of raw bytes. The constraint keeps it away from types
// that have no `name`.
template <class Case>
requires requires(const Case& c) {
  c.name;
}
void PrintTo(const Case& test_case, std::ostream* out) {
  *out << test_case.name;
}

// A heading, label or prompt, shown byte for byte (UTF-8 here).
struct FixedText {
  // Rows and columns in the case tables are 1-based, as on the screen; CellIndex and IsBlank turn
  // them into 0-based indexes.
  int row;
  int column;
  std::string_view text;
};

// Cells of one row in other colours than the page's.
struct ColouredRun {
  int row;
  int column;
  int width;
  Attribute attribute;
};

// Rows of body text: on each row the text starts at `first_column` (the block's first
// row) or `column` (the others), and reaches `last_column` at most, or exactly.
struct BodyBlock {
  // For example, {6, 20, 10, 6, 76} is a paragraph on rows 6 to 20: row 6 is indented to column
  // 10, rows 7 to 20 start at column 6, and nothing goes past column 76.
  int first_row;
  int last_row;
  int first_column;
  int column;
  int last_column;
  // When false, `last_column` is just a limit, enforced through CellMap; when true, ExpectBody
  // also compares the last written column with it.
  bool ends_exactly = false;
};

// Rows of the top and bottom borders, both included. The sides are not stored: they stand at
// console::kPanelLeft and console::kPanelRight on each framed page.
struct Frame {
  int top;
  int bottom;
};

struct PageCase {
  const char* name;
  Screen show;
  // It serves both as the number of extra keys to type and as the index of this page's entry in
  // the display's recorded frames and focuses.
  int pages_before;  // pages `show` draws before this one, each left with a key
  Attribute attribute;
  std::optional<Frame> frame;
  std::vector<FixedText> texts;
  std::vector<ColouredRun> coloured;
  std::vector<BodyBlock> body;
  // The prompt lines must close `texts` in reading order, because the focus test takes that many
  // entries from the end and joins them.
  int prompt_lines = 1;  // the last of `texts` that say which key leads on
};

// The high hex digit is the background and the low one the foreground, so 0x5F and 0x4F share
// their white and differ in what lies behind it.
constexpr Attribute kYellowOnBlue = 0x1E;
constexpr Attribute kWhiteOnMagenta = 0x5F;
constexpr Attribute kWhiteOnRed = 0x4F;

// Lines of given lengths from row 8, column 1, each with three leading blanks.
std::vector<BodyBlock> PreparationsBody() {
  // Since each line begins in column 1, its length is also the column of its last character: the
  // first entry, 72, means that row 8 ends in column 72, and the tenth, 19, that row 17 ends in
  // column 19.
  constexpr std::array kLengths = {72, 79, 79, 75, 72, 75, 73, 71, 76, 19};
  std::vector<BodyBlock> blocks;
  int row = 8;
  for (int length : kLengths) {
    // Each line needs a block of its own, because a block has one `last_column` and `ends_exactly`
    // would demand it of every row in the block.
    blocks.push_back({row, row, 4, 4, length, true});
    ++row;
  }
  return blocks;
}

// The table is a function-local static, built on the first call, so the instantiation below
// doesn't depend on the order in which globals are set up. A page that follows another has its own
// entry with the same `show` and a higher `pages_before`. Blanks inside a fixed text count: the
// PREPARATI title is 26 cells wide with its padding, the width of its coloured run.
const std::vector<PageCase>& PageCases() {
  static const std::vector<PageCase> cases = {
      {"Instructions1",
       shell::InstructionsPages,
       0,
       kYellowOnBlue,
       Frame{2, 24},
       {{4, 26, "LA VERDURA PER LA NOSTRA SALUTE"},
        {22, 21, "Premi un tasto qualsiasi per proseguire"}},
       {},
       {{6, 20, 10, 6, 76}}},
      {"Instructions2",
       shell::InstructionsPages,
       1,
       kYellowOnBlue,
       Frame{2, 23},
       {{4, 39, "-2-"},
        {6, 25, "LA VERDURA PER LA NOSTRA SALUTE"},
        {21, 24, "Premi un tasto per tornare al menu"}},
       {},
       {{8, 14, 6, 6, 76}, {15, 19, 10, 6, 76}}},
      {"Methods1",
       shell::MethodsPages,
       0,
       kWhiteOnMagenta,
       Frame{2, 23},
       {{4, 34, "Modi di impiego"},
        {16, 7, "DECOTTO   :"},
        {20, 23, "Premere - ENTER - per pagina seguente"},
        {21, 23, "o premi - M - per tornare al menu "}},
       {},
       {{6, 9, 13, 7, 77}, {10, 14, 13, 7, 77}, {16, 18, 19, 19, 77}},
       2},
      {"Methods2",
       shell::MethodsPages,
       1,
       kWhiteOnMagenta,
       Frame{2, 23},
       {{4, 30, "Modi di impiego  (2)"},
        {6, 7, "INFUSO   :"},
        {11, 7, "SCIROPPO :"},
        {15, 7, "SUCCO    :"},
        {21, 24, "Premere - ENTER - per tornare al menu"}},
       {},
       {{6, 9, 18, 18, 77}, {11, 13, 18, 18, 77}, {15, 19, 18, 18, 77}}},
      {"VegetablesNotice",
       views::VegetablesNotice,
       0,
       kYellowOnBlue,
       Frame{2, 23},
       {{4, 24, "Un attimo, prima di cominciare..."}, {21, 25, "Premere - ENTER - per proseguire"}},
       {{4, 24, 33, 0x9C}},
       {{6, 19, 9, 6, 77}}},
      {"PreparationsNotice",
       views::PreparationsNotice,
       0,
       kYellowOnBlue,
       std::nullopt,
       {{3, 27, "  PREPARATI  PARTICOLARI  "}, {20, 25, "Premi un tasto per proseguire"}},
       {{2, 27, 26, 0x47}, {3, 27, 26, 0x47}, {4, 27, 26, 0x47}},
       PreparationsBody()},
      {"ElementsNotice",
       views::ElementsNotice,
       0,
       kWhiteOnRed,
       Frame{2, 23},
       {{4, 28, "Una doverosa precisazione"}, {21, 25, "Premere - ENTER - per proseguire"}},
       {{4, 28, 25, 0xCF}},
       {{6, 11, 13, 7, 77}, {12, 19, 13, 7, 77}}},
      {"DisclaimerScreen",
       shell::ShowDisclaimerScreen,
       0,
       kYellowOnBlue,
       std::nullopt,
       {{4, 25, "          ATTENZIONE          "}, {22, 25, "Premere un tasto per iniziare"}},
       {{4, 25, 30, 0x14}},
       // Lines from column 3 padded to 77 cells, rows 10 and 11 to 75.
       {{6, 7, 8, 6, 79},
        {8, 9, 8, 6, 79},
        {10, 10, 8, 8, 77},
        {11, 11, 6, 6, 77},
        {12, 12, 6, 6, 79}}},
  };
  return cases;
}

// Counts screen cells, not UTF-8 bytes: "à" takes two bytes in UTF-8 but one in code page 437,
// where a byte fills a cell.
int CellsOf(std::string_view utf8) {
  return static_cast<int>(cp437::FromUtf8(utf8).bytes.size());
}

// Character 0 counts as blank too, because it shows nothing in code page 437. Colours are not
// looked at here; ExpectColours covers them.
bool IsBlank(const ScreenModel& model, int row, int column) {
  const std::uint8_t character = model.At(row - 1, column - 1).character;
  return character == ' ' || character == 0;
}

// 0-based index of a 1-based cell in a whole-screen array.
std::size_t CellIndex(int row, int column) {
  // Rows follow one another, so row 2, column 3 on an 80-column screen gives 80 + 2 = 82. Nothing
  // checks the range: column 81 of row 1 would silently name the first cell of row 2, so callers
  // must stay within the screen.
  return static_cast<std::size_t>((row - 1) * console::kColumns + column - 1);
}

using CellFlags = std::array<bool, console::kRows * console::kColumns>;

// Which cells a page may write on: its frame, its fixed texts and its body blocks.
class CellMap {
 public:
  // The page is read during construction and no reference to it is kept. Frame and fixed text get
  // maps of their own besides the combined one, because ExpectBody has to leave those cells out
  // when it measures body text.
  explicit CellMap(const PageCase& page) {
    if (page.frame) {
      for (int row = page.frame->top; row <= page.frame->bottom; ++row) {
        // The top and bottom rows are frame across the full panel width; on the rows between, just
        // the two side columns are.
        const bool border = row == page.frame->top || row == page.frame->bottom;
        for (int column = console::kPanelLeft; column <= console::kPanelRight; ++column) {
          if (border || column == console::kPanelLeft || column == console::kPanelRight) {
            frame_[CellIndex(row, column)] = true;
          }
        }
      }
    }
    for (const FixedText& text : page.texts) {
      // Blanks within the text are marked as well, so a padded title owns all the cells it covers.
      for (int cell = 0; cell < CellsOf(text.text); ++cell) {
        fixed_[CellIndex(text.row, text.column + cell)] = true;
      }
    }
    // This has to come after both loops above, which it merges, and before the body blocks, which
    // add their cells to the result.
    for (std::size_t i = 0; i < allowed_.size(); ++i) allowed_[i] = frame_[i] || fixed_[i];
    for (const BodyBlock& block : page.body) {
      for (int row = block.first_row; row <= block.last_row; ++row) {
        // On the first row the cells left of the indent stay forbidden: with {6, 20, 10, 6, 76}, a
        // letter at row 6, column 8 is reported as out of place.
        const int start = row == block.first_row ? block.first_column : block.column;
        for (int column = start; column <= block.last_column; ++column) {
          allowed_[CellIndex(row, column)] = true;
        }
      }
    }
  }

  bool frame(int row, int column) const { return frame_[CellIndex(row, column)]; }
  bool fixed(int row, int column) const { return fixed_[CellIndex(row, column)]; }
  bool allowed(int row, int column) const { return allowed_[CellIndex(row, column)]; }

 private:
  // The braces matter: they start every flag at false, and the constructor relies on that because
  // its loops over the page only ever set cells to true.
  CellFlags frame_{};
  CellFlags fixed_{};
  CellFlags allowed_{};
};

// Takes a string_view because a box-drawing glyph is several bytes in UTF-8, which std::string's
// fill constructor can't repeat. A count of zero gives an empty string.
std::string Repeat(std::string_view glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

void ExpectFrame(const ScreenModel& model, Frame frame) {
  // The two corners take a cell each, hence the 1 taken off: with sides in columns 3 and 78, the
  // line is 74 glyphs long.
  const std::string line = Repeat("═", console::kPanelRight - console::kPanelLeft - 1);
  EXPECT_TRUE(TextIsAt(model, frame.top, console::kPanelLeft, "╔" + line + "╗"));
  EXPECT_TRUE(TextIsAt(model, frame.bottom, console::kPanelLeft, "╚" + line + "╝"));
  for (int row = frame.top + 1; row < frame.bottom; ++row) {
    EXPECT_TRUE(TextIsAt(model, row, console::kPanelLeft, "║"));
    EXPECT_TRUE(TextIsAt(model, row, console::kPanelRight, "║"));
  }
}

// Builds the colours wanted for the whole screen, then compares every cell, blank ones included,
// so an area left in the previous screen's colours is caught as well.
void ExpectColours(const ScreenModel& model, const PageCase& page) {
  std::array<Attribute, console::kRows * console::kColumns> expected;
  expected.fill(page.attribute);
  // Runs are laid over the page's colour in table order. {4, 24, 33, 0x9C} covers columns 24 to 56
  // of row 4, since the end, 24 + 33 = 57, is excluded.
  for (const ColouredRun& run : page.coloured) {
    for (int column = run.column; column < run.column + run.width; ++column) {
      expected[CellIndex(run.row, column)] = run.attribute;
    }
  }
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      const Attribute want = expected[CellIndex(row, column)];
      if (headless::AttributeAt(model, row, column) != want) {
        ADD_FAILURE() << "first wrong colour at row " << row << " column " << column << ", want "
                      << std::hex << int{want} << "\n"
                      << headless::Dump(model);
        // Stops at the first difference: a page in the wrong colours would otherwise add a failure
        // and a full screen dump for each of its cells.
        return;
      }
    }
  }
}

// Body rows start where their paragraph says and stay within their columns; nothing
// else is written anywhere.
void ExpectBody(const ScreenModel& model, const PageCase& page) {
  // The work is done in two passes. The first looks for characters outside the permitted cells;
  // the second measures where the text of each body row starts and, if asked, ends.
  const CellMap cells(page);
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      if (!IsBlank(model, row, column) && !cells.allowed(row, column)) {
        ADD_FAILURE() << "text out of place at row " << row << " column " << column << "\n"
                      << headless::Dump(model);
        return;
      }
    }
  }
  for (const BodyBlock& block : page.body) {
    for (int row = block.first_row; row <= block.last_row; ++row) {
      // Columns count from 1, so 0 means that nothing was found. A body row left empty keeps
      // `first` at 0 and fails the comparison with `start`, so each row of a block must hold some
      // text.
      int first = 0;
      int last = 0;
      for (int column = 1; column <= console::kColumns; ++column) {
        // Labels can share a row with body text. On the first methods page "DECOTTO   :" fills
        // columns 7 to 17 of row 16; skipping those cells and the frame makes `first` 19, as the
        // block says, instead of 3, the frame's side.
        if (cells.frame(row, column) || cells.fixed(row, column) || IsBlank(model, row, column)) {
          continue;
        }
        if (first == 0) first = column;
        last = column;
      }
      const int start = row == block.first_row ? block.first_column : block.column;
      EXPECT_EQ(first, start) << "where the text of row " << row << " starts\n"
                              << headless::Dump(model);
      // Without this flag a row that ends early passes, while one that runs too far has already
      // failed in the first pass.
      if (block.ends_exactly) {
        EXPECT_EQ(last, block.last_column) << "where the text of row " << row << " ends";
      }
    }
  }
}

class InfoPageLayout : public ScreenTest, public ::testing::WithParamInterface<PageCase> {
 protected:
  // Leaves another screen behind, in other colours, as a caller would.
  void FillScreenWithOtherColours() {
    // Filling every cell with a visible character in colours no page uses makes any cell the page
    // forgets to clear or recolour show up in ExpectBody or ExpectColours.
    console.SetColours(console::kLightCyan, console::kBlack);
    for (int row = 1; row <= console::kRows; ++row) {
      console::PrintAt(console, row, 1, std::string(console::kColumns, 'X'));
    }
  }
};

TEST_P(InfoPageLayout, IsDrawnWholeInItsColoursAndPlaces) {
  const PageCase& page = GetParam();
  FillScreenWithOtherColours();
  // One key for each earlier page and one for the page under test. An "x" is used because "m"
  // would leave the first methods page for good.
  display.TypeText(std::string(static_cast<std::size_t>(page.pages_before + 1), 'x'));
  Run([&] { page.show(console); });
  // Must be an ASSERT: the next line indexes the recorded frames and would read past their end if
  // the page had not been drawn.
  ASSERT_GT(display.frames().size(), static_cast<std::size_t>(page.pages_before));
  // The recorded frame is checked, not the final screen, because the last key may already have
  // brought up a further page, as it does after Instructions1.
  const ScreenModel& shown = display.frames()[static_cast<std::size_t>(page.pages_before)];

  if (page.frame) ExpectFrame(shown, *page.frame);
  for (const FixedText& text : page.texts) {
    EXPECT_TRUE(TextIsAt(shown, text.row, text.column, text.text));
  }
  ExpectColours(shown, page);
  ExpectBody(shown, page);
}

// The focus stands on the prompt's first character and reads its lines as one text.
TEST_P(InfoPageLayout, NotesItsPromptAsTheFocus) {
  const PageCase& page = GetParam();
  for (int i = 0; i <= page.pages_before; ++i) display.TypeText(" ");
  Run([&] { page.show(console); });
  ASSERT_GT(display.focuses().size(), static_cast<std::size_t>(page.pages_before));
  const console::Focus& focus = display.focuses()[static_cast<std::size_t>(page.pages_before)];
  // A view of the last `prompt_lines` texts: two for Methods1, one for the others. It needs at
  // least one entry, since front() is called on it.
  const auto prompt = std::span(page.texts).last(static_cast<std::size_t>(page.prompt_lines));
  const std::string_view first = prompt.front().text;
  std::string label;
  for (const FixedText& line : prompt) {
    const std::string_view text = line.text;
    const std::size_t start = text.find_first_not_of(' ');
    // Lines are trimmed at both ends and joined by one blank. Methods1 gives "Premere - ENTER -
    // per pagina seguente o premi - M - per tornare al menu", without the blank that ends its
    // second line on the screen.
    if (!label.empty()) label += ' ';
    label += text.substr(start, text.find_last_not_of(' ') + 1 - start);
  }
  EXPECT_EQ(focus.kind, console::FocusKind::kQuestion);
  EXPECT_EQ(focus.row, prompt.front().row);
  // Leading blanks of a padded prompt are stepped over, so the focus is expected on the first
  // visible character.
  EXPECT_EQ(focus.column, prompt.front().column + static_cast<int>(first.find_first_not_of(' ')));
  // The focus holds its label in code page 437, so the UTF-8 text is converted before the
  // comparison.
  EXPECT_EQ(focus.label, cp437::FromUtf8(label).bytes);
}

// Each case runs both tests above, under names such as
// AllPages/InfoPageLayout.IsDrawnWholeInItsColoursAndPlaces/Methods1.
INSTANTIATE_TEST_SUITE_P(AllPages, InfoPageLayout, ::testing::ValuesIn(PageCases()), CaseName{});

using InstructionsPagesTest = ScreenTest;

TEST_F(InstructionsPagesTest, BottomBorderOnRow24DoesNotScroll) {
  display.TypeText("x");
  Run([&] { shell::InstructionsPages(console); });
  ASSERT_FALSE(display.frames().empty());
  const ScreenModel& first_page = display.frames().front();
  // A scroll of one line would lift the top border from row 2 to row 1, so a blank row 1 together
  // with corners on rows 2 and 24 shows that the screen stayed put.
  EXPECT_EQ(headless::RowText(first_page, 1), std::string(console::kColumns, ' '));
  EXPECT_TRUE(TextIsAt(first_page, 2, 3, "╔"));
  EXPECT_TRUE(TextIsAt(first_page, 4, 26, "LA VERDURA PER LA NOSTRA SALUTE"));
  EXPECT_TRUE(TextIsAt(first_page, 24, 3, "╚"));
  EXPECT_TRUE(TextIsAt(first_page, 24, 78, "╝"));
  EXPECT_EQ(headless::RowText(first_page, 25), std::string(console::kColumns, ' '));
}

struct MethodsKeyCase {
  const char* name;
  Key key;
  // True if the key on the first page goes straight back to the caller, false if it leads to the
  // second page.
  bool leaves_at_once;
};

class MethodsFirstPageKey : public ScreenTest,
                            public ::testing::WithParamInterface<MethodsKeyCase> {};

TEST_P(MethodsFirstPageKey, LeavesOrShowsTheSecondPage) {
  const MethodsKeyCase& step = GetParam();
  // The "q" is a probe: it must still be waiting if the first key left the pages, and must have
  // been used up by the second page if it did not.
  display.TypeEach({step.key, Key::Char('q')});
  const testing::RunEnd end = Run([&] { shell::MethodsPages(console); });
  EXPECT_TRUE(end.returned);
  if (step.leaves_at_once) {
    EXPECT_EQ(display.frames().size(), 1u) << "a second page was drawn";
    EXPECT_EQ(display.batches_left(), 1u) << "the key after the leaving one was taken";
  } else {
    // ASSERT protects the frames()[1] below; in the other branch nothing is indexed, so EXPECT is
    // enough.
    ASSERT_EQ(display.frames().size(), 2u);
    EXPECT_TRUE(TextIsAt(display.frames()[1], 4, 30, "Modi di impiego  (2)"));
    EXPECT_EQ(display.batches_left(), 0u);
  }
}

// Right is character 0 and scan code 77, the code of "M": it is no "M" key.
INSTANTIATE_TEST_SUITE_P(
    Keys, MethodsFirstPageKey,
    ::testing::Values(MethodsKeyCase{"UpperM", Key::Char('M'), true},
                      MethodsKeyCase{"LowerM", Key::Char('m'), true},
                      MethodsKeyCase{"Enter", Key::Char(console::code::kReturn), false},
                      MethodsKeyCase{"LetterX", Key::Char('x'), false},
                      MethodsKeyCase{"Digit", Key::Char('7'), false},
                      MethodsKeyCase{"RightArrow", Key::Extended(console::scan::kRight), false},
                      MethodsKeyCase{"DownArrow", Key::Extended(console::scan::kDown), false}),
    CaseName{});

struct ScreenCase {
  const char* name;
  Screen show;
  // Also the number of keys `show` must take before it returns: one for each page.
  int pages;
};

class PageKeys : public ScreenTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // One key for each page, of varied kinds, an arrow first.
  std::vector<Key> PageKeysFor(int pages) const {
    // The page number indexes this array unchecked, so `pages` can be 3 at most; a longer screen
    // needs more kinds here. Two pages get the down arrow, then RETURN.
    constexpr std::array kKinds = {Key::Extended(console::scan::kDown),
                                   Key::Char(console::code::kReturn), Key::Char('x')};
    std::vector<Key> keys;
    for (int page = 0; page < pages; ++page) keys.push_back(kKinds[static_cast<std::size_t>(page)]);
    return keys;
  }
};

TEST_P(PageKeys, EachPageTakesOneKeyAndLeavesTheNext) {
  const ScreenCase& screen_case = GetParam();
  // Each key goes into a batch of its own, so the count of batches left tells how many keys were
  // taken: after the pages' keys, just the "q" remains.
  for (Key key : PageKeysFor(screen_case.pages)) display.Type({key});
  display.Type({Key::Char('q')});
  const testing::RunEnd end = Run([&] { screen_case.show(console); });
  EXPECT_TRUE(end.returned);
  EXPECT_EQ(display.frames().size(), static_cast<std::size_t>(screen_case.pages));
  EXPECT_EQ(display.batches_left(), 1u);
}

TEST_P(PageKeys, TypedAheadKeysGoOnePerPage) {
  const ScreenCase& screen_case = GetParam();
  // Here all keys are waiting before the first page is drawn, "xxq" for two pages. A page that
  // emptied the keyboard buffer would swallow the keys of the next page or the "q".
  display.TypeAhead(std::string(static_cast<std::size_t>(screen_case.pages), 'x') + "q");
  const testing::RunEnd end = Run([&] { screen_case.show(console); });
  EXPECT_TRUE(end.returned);
  // The order of the two polls matters: the first must return the untouched "q", the second must
  // find nothing behind it.
  EXPECT_EQ(console.PollKey(), Key::Char('q'));
  EXPECT_EQ(console.PollKey(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    AllScreens, PageKeys,
    ::testing::Values(ScreenCase{"InstructionsPages", shell::InstructionsPages, 2},
                      ScreenCase{"MethodsPages", shell::MethodsPages, 2},
                      ScreenCase{"VegetablesNotice", views::VegetablesNotice, 1},
                      ScreenCase{"PreparationsNotice", views::PreparationsNotice, 1},
                      ScreenCase{"ElementsNotice", views::ElementsNotice, 1},
                      ScreenCase{"DisclaimerScreen", shell::ShowDisclaimerScreen, 1}),
    CaseName{});

struct NoticeCase {
  const char* name;
  Screen show;
  // The colours in force when the Notice returns, which may differ from its own:
  // PreparationsNotice is drawn yellow on blue but leaves white on red.
  Attribute attribute_left;
};

class NoticeColours : public ScreenTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeColours, CallerDrawsInTheColoursLeft) {
  display.TypeText("x");
  ASSERT_TRUE(Run([&] { GetParam().show(console); }).returned);
  // Clearing and printing stand in for the caller's next screen. The five cells of "Aglio" show
  // the colours used for text, and the bottom right cell those used for clearing.
  console.ClearScreen();
  console.Print("Aglio");
  EXPECT_TRUE(testing::AttributeIsAt(screen(), 1, 1, 5, GetParam().attribute_left));
  EXPECT_TRUE(testing::AttributeIsAt(screen(), 25, 80, 1, GetParam().attribute_left));
}

INSTANTIATE_TEST_SUITE_P(
    AllNotices, NoticeColours,
    ::testing::Values(NoticeCase{"VegetablesNotice", views::VegetablesNotice, kYellowOnBlue},
                      NoticeCase{"PreparationsNotice", views::PreparationsNotice, kWhiteOnRed},
                      NoticeCase{"ElementsNotice", views::ElementsNotice, kWhiteOnRed}),
    CaseName{});

}  // namespace
}  // namespace verdure
