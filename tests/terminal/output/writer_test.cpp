// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal back end's writer sends for cells, read from a pipe, with the terminfo
// entries of real terminals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/attribute.hpp"
#include "terminal/output/colours.hpp"
#include "terminal/output/writer.hpp"
#include "terminal/session/terminfo.hpp"

// terminfo last: its macros must not reach the other headers.
#include "terminal/session/curses_library.hpp"

namespace verdure::terminal {
namespace {

class TerminalWriterTest : public ::testing::Test {
 protected:
  ~TerminalWriterTest() override {
    writer_.reset();
    if (Curses().terminal() != nullptr) Curses().del_curterm(Curses().terminal());
    close(pipe_[0]);
    close(pipe_[1]);
  }

  // A writer for a terminal of type `term`, 80x25, writing into the pipe.
  TerminalWriter& Start(const char* term, ColourTier tier, GlyphSet glyphs) {
    tier_ = tier;
    EXPECT_EQ(pipe2(pipe_, O_NONBLOCK), 0);
    int error = 0;
    EXPECT_EQ(Curses().setupterm(term, pipe_[1], &error), 0) << term;
    writer_.emplace(pipe_[1], tier, glyphs);
    writer_->SetSize(25, 80);
    return *writer_;
  }

  // What the writer sent since the last call.
  std::string Sent() {
    std::string sent;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(pipe_[0], buffer, sizeof buffer)) > 0) {
      sent.append(buffer, static_cast<std::size_t>(count));
    }
    return sent;
  }

  CellLook Look(console::Attribute attribute) const { return LookOf(attribute, tier_); }

  void Put(int row, int column, std::string_view cp437_text, console::Attribute attribute) {
    for (char byte : cp437_text) {
      writer_->PutGlyph(row, column++, static_cast<std::uint8_t>(byte), Look(attribute));
    }
  }

  std::string Capability(const char* name, int first, int second = 0) const {
    return Curses().tiparm(Curses().tigetstr(name), first, second);
  }

  int pipe_[2] = {-1, -1};
  ColourTier tier_ = ColourTier::kMonochrome;
  std::optional<TerminalWriter> writer_;
};

TEST_F(TerminalWriterTest, MovesAndColoursOnceForCellsSideBySideAndLeavesTheColoursInForce) {
  TerminalWriter& writer = Start("xterm-256color", ColourTier::k256, GlyphSet::kUnicode);
  Put(4, 4, "Aglio", 0x1E);
  writer.Flush();
  const std::string reset = Curses().tigetstr("sgr0");
  EXPECT_FALSE(Sent().ends_with(reset)) << "a frame ends in the colours it set";

  // The bar over the item: one cursor address, one change of colours, the glyphs.
  Put(4, 4, "Aglio", 0x61);
  writer.Flush();
  EXPECT_EQ(Sent(), Capability("cup", 4, 4) + Capability("setaf", TerminalColourOf(1, tier_)) +
                        Capability("setab", TerminalColourOf(6, tier_)) + "Aglio");
}

TEST_F(TerminalWriterTest, ErasesARunOfPlainBlanksButSendsBlinkingOnesCellByCell) {
  TerminalWriter& writer = Start("xterm-256color", ColourTier::k256, GlyphSet::kUnicode);
  const std::string blanks(30, ' ');
  Put(2, 10, blanks, 0x1E);
  Put(2, 40, "x", 0x1E);
  writer.Flush();
  const std::string plain = Sent();
  EXPECT_NE(plain.find(Capability("ech", 30)), std::string::npos) << plain;
  EXPECT_NE(plain.find(Capability("cup", 2, 40) + "x"), std::string::npos) << plain;

  // An erase would give the blanks the colours but not the blinking.
  Put(3, 10, blanks, 0x9E);
  writer.Flush();
  EXPECT_NE(Sent().find(blanks), std::string::npos);
}

TEST_F(TerminalWriterTest, SendsNoPaddingMarksOfTheTerminfoEntry) {
  // vt100's cursor address and attributes carry padding ("$<5>").
  TerminalWriter& writer = Start("vt100", ColourTier::kMonochrome, GlyphSet::kUnicode);
  writer.Clear(Look(0x07));
  Put(10, 10, "Testo", 0x0F);
  Put(11, 10, "Testo", 0x07);
  writer.Restore();
  const std::string sent = Sent();
  EXPECT_NE(sent.find("Testo"), std::string::npos);
  EXPECT_EQ(sent.find("$<"), std::string::npos) << sent;
}

TEST_F(TerminalWriterTest, DrawsBoxesInTheLineDrawingSetWithoutUnicode) {
  // In the C locale the test runs in, which has ASCII alone.
  TerminalWriter& writer = Start("xterm-256color", ColourTier::k256, GlyphSet::kLocale);
  Put(0, 0,
      "\xC9\xCD\xBB"
      "A\x85",
      0x1F);  // ╔═╗, then A and à
  writer.Flush();
  const std::string on = Curses().tigetstr("smacs");
  const std::string off = Curses().tigetstr("rmacs");
  EXPECT_NE(Sent().find(on + "lqk" + off + "Aa"), std::string::npos);
}

TEST_F(TerminalWriterTest, AStringCapabilityIsNothingWhereTheEntryHasNone) {
  Start("vt100", ColourTier::kMonochrome, GlyphSet::kUnicode);
  ASSERT_NE(StringCapability("cup"), nullptr);
  EXPECT_STREQ(StringCapability("cup"), Curses().tigetstr("cup"));
  EXPECT_EQ(StringCapability("setaf"), nullptr) << "vt100 has no colours";
  EXPECT_EQ(StringCapability("colors"), nullptr) << "a number, not a string";
  EXPECT_EQ(StringCapability("no-such-capability"), nullptr);
}

}  // namespace
}  // namespace verdure::terminal
