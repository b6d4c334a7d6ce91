// SPDX-License-Identifier: GPL-3.0-or-later
// The EntryField: echo, upper case, deletion, cancel, confirm and the end at the maximum.
#include <gtest/gtest.h>

#include <vector>

#include "console/entry_field.hpp"
#include "harness/case_name.hpp"
#include "harness/screen_test.hpp"
#include "headless/named_keys.hpp"

namespace verdure::console {
namespace {

using test::TextIsAt;

using keys::kBackspace;
using keys::kDown;
using keys::kEscape;
using keys::kLeft;
using keys::kReturn;
using keys::kRight;
using keys::kTab;
using keys::kUp;

// Types scripted keys at RunEntryField on row 24 and checks the text returned, the echo, the keys
// left unread and the final print position. The table-driven test types each key as a batch of its
// own, so the batches left count the unread keys. The plain tests cover what the table does not: a
// field caught in mid-entry, fields that end at the screen's right edge, and the bell.
struct EntryCase {
  const char* name;
  int max_length;
  std::vector<Key> keys;
  std::string result;  // CP437 bytes
  std::string screen;  // UTF-8, from the field's first cell
  int keys_left;       // keys typed but not read by the field
  int column_after;    // print position after the call
};

class EntryFieldTest : public test::ScreenTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryFieldTest, ReadsTheEntry) {
  const EntryCase& c = GetParam();
  for (Key key : c.keys) display.Type({key});
  console.Position(24, 67, 0);
  std::string result;
  const auto end = Run([&] { result = RunEntryField(console, "", c.max_length); });
  // If the keys run out while the field still waits, there is no result to compare, so the test
  // stops here.
  ASSERT_TRUE(end.returned) << "the field kept waiting";
  EXPECT_EQ(result, c.result);
  EXPECT_TRUE(TextIsAt(screen(), 24, 67, c.screen));
  EXPECT_EQ(display.batches_left(), static_cast<std::size_t>(c.keys_left));
  EXPECT_EQ(console.column(), c.column_after);
  EXPECT_FALSE(screen().cursor_visible);
}

// RETURN pads the echo to the maximum length: "15" in a field of 3 ends at 67 + 3 = 70. ESC adds
// that many blanks after whatever was echoed: 67 + 2 + 3 = 72. Reaching the maximum ends the entry
// by itself, so a RETURN typed after it stays unread.
const EntryCase kCases[] = {
    {"a digit ends a one-character entry", 1, {Key::Char('3'), Key::Char('4')}, "3", "3 ", 1, 68},
    {"a letter comes back in upper case", 1, {Key::Char('a')}, "A", "A", 0, 68},
    {"an accented letter stays as typed", 1, {Key::Char(133)}, "\x85", "à", 0, 68},
    {"ESC gives an empty entry and one blank", 1, {kEscape}, "", " ", 0, 68},
    {"RETURN gives an empty entry and one blank", 1, {kReturn}, "", " ", 0, 68},
    {"deleting and the other keys are ignored",
     1,
     {kBackspace, kLeft, kUp, kDown, kRight, kTab, Key::Char('7')},
     "7",
     "7",
     0,
     68},
    {"Ctrl-G sounds the bell and is the entry", 1, {Key::Char(7)}, "\x07", " ", 0, 67},
    {"a deleted character is overwritten by the next",
     3,
     {Key::Char('1'), Key::Char('2'), kBackspace, Key::Char('5'), kReturn},
     "15",
     "15 ",
     0,
     70},
    {"Left deletes like BACKSPACE",
     3,
     {Key::Char('1'), Key::Char('2'), kLeft, kReturn},
     "1",
     "1  ",
     0,
     70},
    {"the maximum length ends the entry",
     3,
     {Key::Char('1'), Key::Char('2'), Key::Char('3'), kReturn},
     "123",
     "123",
     1,
     70},
    {"ESC keeps the echo and blanks after it",
     3,
     {Key::Char('1'), Key::Char('2'), kEscape},
     "",
     "12   ",
     0,
     72},
};

INSTANTIATE_TEST_SUITE_P(Cases, EntryFieldTest, ::testing::ValuesIn(kCases), test::CaseName{});

// This shares the parameterised fixture but has no parameter, so GetParam must not be called in
// it.
TEST_F(EntryFieldTest, DeletingLeavesAShadeBlockWhereTheCharacterWas) {
  display.TypeEach({Key::Char('1'), Key::Char('2'), kBackspace});
  console.Position(24, 67, 0);
  const auto end = Run([&] { RunEntryField(console, "", 3); });
  // No key ends the entry, so the script runs out and the screen is seen as it stands between two
  // keys.
  EXPECT_TRUE(end.script_exhausted);
  EXPECT_TRUE(TextIsAt(screen(), 24, 67, "1░"));
  // The position is back on the shade block, so the next character typed replaces it.
  EXPECT_EQ(console.column(), 68);
}

TEST_F(EntryFieldTest, DeletesWithinItsRowAtTheLastColumns) {
  struct Case {
    int column;  // of the field's first cell, on row 24
    int max_length;
    std::vector<Key> keys;
    std::string result;
    std::string screen;  // from the field's first cell to column 80
  };
  // Each field ends exactly at column 80: 78 + 3 and 79 + 2 are both 81. On row 24 one more
  // character would scroll the screen.
  const Case cases[] = {
      {78, 3, {Key::Char('1'), Key::Char('2'), kBackspace, Key::Char('5'), kReturn}, "15", "15 "},
      {79, 2, {Key::Char('1'), kBackspace, Key::Char('7'), kReturn}, "7", "7 "},
      {78, 3, {Key::Char('1'), Key::Char('2'), kLeft, kBackspace, kReturn}, "", "   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column);
    console.ClearScreen();
    console.Position(23, 1);
    // A marker just above the field: a scroll would carry it up to row 22.
    console.Print("riga 23");
    for (Key key : c.keys) display.Type({key});
    console.Position(24, c.column, 0);
    std::string result;
    ASSERT_TRUE(Run([&] { result = RunEntryField(console, "", c.max_length); }).returned);
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(TextIsAt(screen(), 24, c.column, c.screen));
    // Nothing scrolled.
    EXPECT_TRUE(TextIsAt(screen(), 23, 1, "riga 23"));
  }
}

TEST_F(EntryFieldTest, CtrlGSoundsTheBell) {
  display.TypeEach({Key::Char(7)});
  Run([&] { RunEntryField(console, "", 1); });
  EXPECT_EQ(display.bells(), 1);
}

}  // namespace
}  // namespace verdure::console
