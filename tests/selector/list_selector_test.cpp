// SPDX-License-Identifier: GPL-3.0-or-later
// The ListSelector on drawn pages: the bar on entry and after each move, the wrap at
// the page's ends, the four outcomes, the keys it ignores, and that it only ever
// recolours the bar's cells.
#include "selector/list_selector.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "headless/keys.hpp"
#include "list_pages.hpp"
#include "support/screen_test.hpp"

namespace verdure::selector {
namespace {

using console::Key;
using Kind = Selection::Kind;

using keys::kDown;
using keys::kLeft;
using keys::kMinus;
using keys::kPlus;
using keys::kReturn;
using keys::kRight;
using keys::kSpace;
using keys::kUp;

// Keys without a meaning on any page: function and editing keys, extended keys whose
// scan codes are the codes of meaningful characters ("M" is not one of them: 77 is the
// scan code of Right), and characters that are the scan codes of the arrows.
const std::vector<Key> kIgnoredKeys = {
    Key::Extended(console::scan::kF1),
    Key::Extended(console::scan::kHome),
    Key::Extended(console::scan::kPageDown),
    Key::Extended(console::scan::kPageUp),
    Key::Extended(console::scan::kEnd),
    Key::Extended(console::scan::kDelete),
    Key::Extended(console::scan::kF12),
    Key::Extended(console::code::kReturn),
    Key::Extended('m'),
    Key::Extended(' '),
    Key::Extended('+'),
    Key::Extended('-'),
    Key::Char('a'),
    Key::Char('z'),
    Key::Char('H'),
    Key::Char('P'),
    Key::Char('K'),
    Key::Char('1'),
    Key::Char('0'),
    Key::Char(console::code::kEscape),
    Key::Char(console::code::kTab),
    Key::Char(console::code::kBackspace),
    Key::Char(3),
    Key::Char(0x85),  // Ctrl-C, "à"
};

std::vector<Key> Repeat(Key key, int count) {
  return std::vector<Key>(static_cast<std::size_t>(count), key);
}

std::vector<Key> operator+(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

const ListPage& Page(std::string_view name) {
  for (const ListPage& page : ListPages()) {
    if (page.name == name) return page;
  }
  throw std::invalid_argument(std::string(name));
}

// One run of the selector on a freshly drawn page, each key typed on its own.
struct SelectorRun {
  console::ScreenModel drawn;          // the page before the selector started
  console::ScreenModel after;          // when it returned or waited after the last key
  std::optional<Selection> selection;  // empty when it was still waiting
  std::size_t keys_left = 0;
  console::Focus focus;  // the last focus the selector noted
};

SelectorRun RunSelector(const ListPage& page, const std::vector<Key>& keys) {
  headless::HeadlessDisplay display;
  console::Console console{display};
  DrawListPage(console, page);
  SelectorRun run;
  run.drawn = console.model();
  for (Key key : keys) display.Type({key});
  testing::RunScript([&] { run.selection = RunListSelector(console, *page.layout); });
  run.after = console.model();
  run.keys_left = display.batches_left();
  run.focus = display.focus();
  return run;
}

// The focus on the item at 0-based `index`: on its number's first digit, its number, ")" and
// its name as the bar covers them.
console::Focus ExpectedFocus(const ListPage& page, int index) {
  const Bar bar = ExpectedBar(page, index);
  const int number = page.first_item_number + index;
  const std::string digits = std::to_string(number);
  const int parenthesis =
      page.parenthesis_columns[static_cast<std::size_t>(index / page.rows_per_column)];
  const int column = parenthesis - static_cast<int>(digits.size());
  std::string label = digits + ") " + std::string(page.item_names[static_cast<std::size_t>(index)]);
  label.resize(std::min(label.size(), static_cast<std::size_t>(bar.x + bar.width + 1 - column)));
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return {.kind = console::FocusKind::kItem,
          .row = bar.y + 1,
          .column = column,
          .label = label,
          .position = index + 1,
          .count = page.item_count};
}

// Passes when the item at 0-based `index` is the one highlighted: its bar's cells hold
// the highlight Attribute, every other cell of the screen the normal one, no cell's
// character differs from the page as drawn, and the display was told the item has the focus.
::testing::AssertionResult OnlyItemIsHighlighted(const ListPage& page, const SelectorRun& run,
                                                 int index) {
  const console::Focus expected_focus = ExpectedFocus(page, index);
  if (run.focus != expected_focus) {
    return ::testing::AssertionFailure()
           << page.name << ": focus noted at " << run.focus.row << "," << run.focus.column << " \""
           << run.focus.label << "\" " << run.focus.position << "/" << run.focus.count
           << ", expected " << expected_focus.row << "," << expected_focus.column << " \""
           << expected_focus.label << "\" " << expected_focus.position << "/"
           << expected_focus.count;
  }
  const Bar bar = ExpectedBar(page, index);
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const bool in_bar = row == bar.y && column >= bar.x && column < bar.x + bar.width;
      const console::Cell& cell = run.after.At(row, column);
      const console::Attribute expected = in_bar ? page.highlight : page.normal;
      if (cell.character != run.drawn.At(row, column).character || cell.attribute != expected) {
        return ::testing::AssertionFailure()
               << page.name << ": expected item " << index + 1 << " alone highlighted; cell at row "
               << row + 1 << ", column " << column + 1 << " differs\n"
               << headless::Dump(run.after);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ListSelectorTest, TheBarLiesOnTheFirstAndLastItemOfEveryColumn) {
  for (const ListPage& page : ListPages()) {
    const int rows = page.rows_per_column;
    EXPECT_TRUE(OnlyItemIsHighlighted(page, RunSelector(page, {}), 0)) << "on entry";
    for (int column = 0; column < static_cast<int>(page.columns.size()); ++column) {
      EXPECT_TRUE(
          OnlyItemIsHighlighted(page, RunSelector(page, Repeat(kRight, column)), column * rows));
      // One column further right, then up: the bottom of this column (the last item of
      // the page from the first item of the first column).
      EXPECT_TRUE(OnlyItemIsHighlighted(
          page, RunSelector(page, Repeat(kRight, column + 1) + std::vector{kUp}),
          (column + 1) * rows - 1));
    }
  }
}

TEST(ListSelectorTest, MovesWrapAtTheEndsOfThePageAndOfItsColumns) {
  struct Case {
    const char* name;
    std::string_view page;
    std::vector<Key> keys;
    int item;  // 1-based position on the page
  };
  const Case cases[] = {
      {"Up on item 1 goes to the last item", "Vegetables", {kUp}, 45},
      {"Down on the last item goes to item 1", "Vegetables", {kUp, kDown}, 1},
      {"space on the last item goes to item 1", "Characteristics 2", {kUp, kSpace}, 1},
      {"space moves down", "Ailments 1", {kSpace, kSpace}, 3},
      {"Left on item 3 goes to the same row of the last column",
       "Vegetables",
       {kDown, kDown, kLeft},
       33},
      {"Right on item 33 goes to the same row of the first column",
       "Vegetables",
       {kDown, kDown, kLeft, kRight},
       3},
      {"Down on the bottom of a column goes to the top of the next", "Vegetables",
       Repeat(kDown, 15), 16},
      {"Up on the top of a column goes to the bottom of the one before",
       "Vegetables",
       {kRight, kUp},
       15},
      {"Right on item 31 goes to item 1", "Elements", {kLeft, kRight}, 1},
      {"Left on item 1 goes to item 31", "Elements", {kLeft}, 31},
      {"Right steps one column", "Elements", {kRight, kRight, kDown}, 22},
      {"Left from the first column of two", "Characteristics 1", {kDown, kLeft}, 15},
      {"Right from the last column of two", "Ailments 2", {kRight, kDown, kRight}, 2},
      {"a whole lap of Down", "Preparations", Repeat(kDown, 28), 1},
      {"a whole lap of space and one more", "Characteristics 3", Repeat(kSpace, 27), 2},
  };
  for (const Case& c : cases) {
    const ListPage& page = Page(c.page);
    const SelectorRun run = RunSelector(page, c.keys);
    EXPECT_FALSE(run.selection.has_value()) << c.name;
    EXPECT_TRUE(OnlyItemIsHighlighted(page, run, c.item - 1)) << c.name;
  }
}

TEST(ListSelectorTest, ReturnConfirmsTheItemsNumberWithinTheWholeList) {
  for (const ListPage& page : ListPages()) {
    const int last = page.first_item_number + page.item_count - 1;
    struct Case {
      std::vector<Key> keys;
      int index;
      int item_number;
    };
    const Case cases[] = {
        {{kReturn}, 0, page.first_item_number},
        {{kUp, kReturn}, page.item_count - 1, last},
        {{kRight, kDown, kReturn},
         page.rows_per_column + 1,
         page.first_item_number + page.rows_per_column + 1},
    };
    for (const Case& c : cases) {
      const SelectorRun run = RunSelector(page, c.keys);
      ASSERT_TRUE(run.selection.has_value()) << page.name;
      EXPECT_EQ(run.selection->kind, Kind::kConfirmed) << page.name;
      EXPECT_EQ(run.selection->item_number, c.item_number) << page.name;
      EXPECT_TRUE(OnlyItemIsHighlighted(page, run, c.index)) << "the bar stays painted";
    }
  }
  // The numbers of the later pages, as the views use them.
  EXPECT_EQ(RunSelector(Page("Characteristics 2"), {kReturn}).selection->item_number, 27);
  EXPECT_EQ(RunSelector(Page("Characteristics 2"), {kUp, kReturn}).selection->item_number, 52);
  EXPECT_EQ(RunSelector(Page("Ailments 2"), {kReturn}).selection->item_number, 29);
}

TEST(ListSelectorTest, PageKeysActOnlyWhereThePageHasThatPage) {
  for (const ListPage& page : ListPages()) {
    struct Case {
      Key key;
      std::optional<Kind> outcome;  // empty: the key is ignored
    };
    const Case cases[] = {
        {Key::Char('m'), Kind::kLeave},
        {Key::Char('M'), Kind::kLeave},
        {kPlus, page.has_next_page ? std::optional(Kind::kNextPage) : std::nullopt},
        {kMinus, page.has_previous_page ? std::optional(Kind::kPreviousPage) : std::nullopt},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(page.name) + ", key " + static_cast<char>(c.key.character));
      // After a move, so that the key acts on a bar that is not on the first item.
      const SelectorRun run = RunSelector(page, {kDown, c.key, kDown});
      if (c.outcome) {
        ASSERT_TRUE(run.selection.has_value());
        EXPECT_EQ(run.selection->kind, *c.outcome);
        EXPECT_EQ(run.keys_left, 1u) << "the selector read past its outcome";
        EXPECT_TRUE(OnlyItemIsHighlighted(page, run, 1));
      } else {
        EXPECT_FALSE(run.selection.has_value());
        EXPECT_TRUE(OnlyItemIsHighlighted(page, run, 2));
      }
    }
  }
}

TEST(ListSelectorTest, KeysWithoutMeaningLeaveTheBarWhereItIs) {
  for (const ListPage& page : ListPages()) {
    for (Key key : kIgnoredKeys) {
      SCOPED_TRACE(std::string(page.name) + ", key " + std::to_string(key.character) + "/" +
                   std::to_string(key.scan_code));
      const SelectorRun first = RunSelector(page, {key});
      EXPECT_FALSE(first.selection.has_value());
      EXPECT_TRUE(OnlyItemIsHighlighted(page, first, 0));
      const SelectorRun later = RunSelector(page, {kDown, key, key, kDown});
      EXPECT_FALSE(later.selection.has_value());
      EXPECT_TRUE(OnlyItemIsHighlighted(page, later, 2)) << "the next arrow moves normally";
    }
  }
}

// Random typing on random pages: whatever the keys, exactly the item that the moves
// reach is highlighted, every other cell is in the normal colours, and no character on
// the screen changes. Some runs end with RETURN, which must confirm that item.
TEST(ListSelectorTest, AnyTypingLeavesExactlyTheReachedItemHighlighted) {
  std::mt19937 random(20240611);
  const std::vector<Key> moves = {kUp, kDown, kLeft, kRight, kSpace};
  for (int sequence = 0; sequence < 300; ++sequence) {
    const ListPage& page = ListPages()[random() % ListPages().size()];
    std::vector<Key> keys;
    int index = 0;
    const int length = static_cast<int>(random() % 60);
    for (int k = 0; k < length; ++k) {
      if (random() % 4 == 0) {
        std::vector<Key> ignored = kIgnoredKeys;
        if (!page.has_next_page) ignored.push_back(kPlus);
        if (!page.has_previous_page) ignored.push_back(kMinus);
        keys.push_back(ignored[random() % ignored.size()]);
        continue;
      }
      const Key key = moves[random() % moves.size()];
      keys.push_back(key);
      const int step = key == kUp      ? -1
                       : key == kLeft  ? -page.rows_per_column
                       : key == kRight ? page.rows_per_column
                                       : 1;
      index = (index + step + page.item_count) % page.item_count;
    }
    const bool confirm = random() % 4 == 0;
    if (confirm) keys.push_back(kReturn);
    const SelectorRun run = RunSelector(page, keys);
    SCOPED_TRACE("sequence " + std::to_string(sequence));
    ASSERT_TRUE(OnlyItemIsHighlighted(page, run, index));
    ASSERT_EQ(run.selection.has_value(), confirm);
    if (confirm) {
      EXPECT_EQ(run.selection->item_number, page.first_item_number + index);
    }
  }
}

}  // namespace
}  // namespace verdure::selector
