// SPDX-License-Identifier: GPL-3.0-or-later
// The Console drawing on the terminal back end, in a pseudo-terminal read back through a
// terminal emulator: the entry field at the end of its row, and PaintAttributes given a
// rectangle that leaves the screen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "console/console.hpp"
#include "console/entry_field.hpp"
#include "console/program_end.hpp"
#include "harness/display_pty.hpp"
#include "harness/pty_harness.hpp"
#include "harness/virtual_terminal.hpp"

namespace verdure::e2e {
namespace {

using pty::DisplayInPty;
using pty::VirtualTerminal;

class ConsoleOnTerminalTest : public ::testing::Test {
 protected:
  // Shows the model and reads what the terminal shows.
  void Show() {
    pty_.display().Show(console_.model());
    terminal_.Feed(pty_.TakeOutput());
  }

  DisplayInPty pty_;
  console::Console console_{pty_.display()};
  VirtualTerminal terminal_{console::kRows, console::kColumns};
};

TEST_F(ConsoleOnTerminalTest, EntryFieldDeletesWithinItsRowAtColumnsSeventyNineAndEighty) {
  console_.SetColours(console::kLightCyan, console::kBlue);
  console_.ClearScreen();
  console_.Position(23, 1);
  console_.Print("riga 23");
  console_.Position(24, 78, 0);
  // "1" and "2" in columns 78 and 79, BACKSPACE on column 80, "5", RETURN.
  pty_.Type(
      "12\x7f"
      "5\r");
  EXPECT_EQ(console::RunEntryField(console_, "", 3), "15");
  Show();
  EXPECT_EQ(terminal_.Text(23, 77, 3), "15 ") << terminal_.Dump();
  EXPECT_EQ(terminal_.Text(22, 0, 7), "riga 23");  // nothing scrolled
  EXPECT_EQ(terminal_.Text(24), std::string(console::kColumns, ' '));
}

struct RectangleCase {
  const char* name;
  int x, y, width, height;
};

void PrintTo(const RectangleCase& c, std::ostream* out) {
  *out << c.name;
}

class PaintAttributesOnTerminalTest : public ConsoleOnTerminalTest,
                                      public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(PaintAttributesOnTerminalTest, ReportsAnIllegalFunctionCallAndRecoloursNothing) {
  const RectangleCase& c = GetParam();
  console_.SetColours(console::kYellow, console::kBlue);
  console_.ClearScreen();
  for (int row = 1; row <= 19; ++row) {
    console_.Position(row, 1);
    console_.Print(std::string(console::kColumns - 1, 'x'));
  }
  console_.Position(20, 1);
  // The report waits for a key typed after its pause: one is typed every 100 ms.
  std::atomic<bool> reported{false};
  std::thread typist([&] {
    while (!reported) {
      pty_.Type(" ");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  int status = -1;
  try {
    console_.PaintAttributes(c.x, c.y, c.width, c.height, 0x61);
  } catch (const console::ProgramEnd& end) {
    status = end.status;
  }
  reported = true;
  typist.join();
  EXPECT_EQ(status, 1);
  Show();
  EXPECT_EQ(terminal_.Text(20, 0, 21), "Illegal function call") << terminal_.Dump();
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      ASSERT_TRUE(
          NearColour(terminal_.Cell(row, column).background, console::kPalette[console::kBlue]))
          << "row " << row << " column " << column << "\n"
          << terminal_.Dump();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, PaintAttributesOnTerminalTest,
                         ::testing::Values(RectangleCase{"PastColumn80", 75, 2, 10, 1},
                                           RectangleCase{"BelowRow25", 0, 24, 80, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::e2e
