// SPDX-License-Identifier: GPL-3.0-or-later
// The emulator of the end-to-end tests takes the graphics commands out of what it is fed,
// however the output is cut into pieces, and shows the rest as a terminal would.
#include <gtest/gtest.h>

#include <string>

#include "harness/pty_harness.hpp"
#include "harness/virtual_terminal.hpp"
#include "terminal/picture/base64.hpp"
#include "terminal/picture/png.hpp"

namespace verdure::e2e {
namespace {

using pty::GraphicsCommand;
using pty::ImageProtocol;
using pty::VirtualTerminal;

std::string Stream() {
  const std::unique_ptr<terminal::PngLibrary> png = terminal::PngLibrary::Load();
  console::ScreenModel model;
  model.picture = BandedPicture();
  model.picture_colours = {console::kWhite, 2};
  const std::string base64 = terminal::Base64(png->PicturePng(model));
  return "\x1b]2;Titolo\x1b\\"                  // a window title: for the emulator
         "prima riga\r\n"                       //
         "\x1b[3;5H\x1b_Ga=T,f=100,i=7,m=1;" +  // kitty, in two chunks, at row 3 column 5
         base64.substr(0, 100) +
         "\x1b\\\x1b_Gm=0;" + base64.substr(100) +
         "\x1b\\"
         "\x1b"
         "7\x1b[10;1Hsotto\x1b"
         "8"  // save, write elsewhere, restore the cursor
         "\x1bP0;1;0q\"1;1;3;7#1;2;100;0;0#1!3~-#1@@@\x1b\\"  // a sixel 3x7 at row 3 column 5
         "\x1b]1337;File=inline=1;width=4:" +
         base64 +
         "\a"                  // iTerm2
         "\x1bP~altro~\x1b\\"  // a control string that is not graphics
         "\x1b[31mfine";
}

void ExpectSameCommands(const VirtualTerminal& a, const VirtualTerminal& b) {
  ASSERT_EQ(a.graphics().size(), b.graphics().size());
  for (std::size_t i = 0; i < a.graphics().size(); ++i) {
    const GraphicsCommand& x = a.graphics()[i];
    const GraphicsCommand& y = b.graphics()[i];
    EXPECT_EQ(x.protocol, y.protocol) << i;
    EXPECT_EQ(x.row, y.row) << i;
    EXPECT_EQ(x.column, y.column) << i;
    EXPECT_EQ(x.keys, y.keys) << i;
    EXPECT_EQ(x.payload_bytes, y.payload_bytes) << i;
    EXPECT_EQ(x.end, y.end) << i;
    EXPECT_EQ(x.image.has_value(), y.image.has_value()) << i;
  }
}

TEST(TerminalImagesTest, TakesOutTheImagesHoweverTheOutputIsCut) {
  const std::string stream = Stream();
  VirtualTerminal whole(25, 80);
  whole.Feed(stream);
  ASSERT_EQ(whole.graphics().size(), 3u);
  const GraphicsCommand& kitty = whole.graphics()[0];
  EXPECT_EQ(kitty.protocol, ImageProtocol::kKitty);
  EXPECT_EQ(kitty.Key("i"), "7");
  EXPECT_EQ(std::pair(kitty.row, kitty.column), std::pair(2, 4));
  ASSERT_TRUE(kitty.image) << kitty.problem;
  EXPECT_EQ(kitty.image->width, console::kPictureWidth);
  EXPECT_EQ(kitty.image->At(0, 199), console::kPalette[console::kBrown]);
  const GraphicsCommand& sixel = whole.graphics()[1];
  EXPECT_EQ(sixel.protocol, ImageProtocol::kSixel);
  EXPECT_EQ(std::pair(sixel.row, sixel.column), std::pair(2, 4));
  EXPECT_EQ(std::pair(sixel.image->width, sixel.image->height), std::pair(3, 7));
  EXPECT_EQ(sixel.image->unpainted, 0);
  EXPECT_EQ(sixel.image->At(2, 6), (console::Rgb{255, 0, 0}));
  const GraphicsCommand& iterm2 = whole.graphics()[2];
  EXPECT_EQ(iterm2.protocol, ImageProtocol::kIterm2);
  EXPECT_EQ(iterm2.Key("width"), "4");
  ASSERT_TRUE(iterm2.image) << iterm2.problem;
  EXPECT_EQ(iterm2.end, stream.find("\x1bP~"));
  // The rest reached the emulator.
  EXPECT_EQ(whole.title(), "Titolo");
  EXPECT_EQ(whole.Text(0, 0, 10), "prima riga");
  EXPECT_EQ(whole.Text(9, 0, 5), "sotto");
  EXPECT_EQ(whole.Text(2, 4, 4), "fine");
  EXPECT_EQ(whole.Cell(2, 4).foreground_index, 1);

  // Cut at every byte, and in pieces that end on an ESC.
  VirtualTerminal bytewise(25, 80);
  for (const char byte : stream) bytewise.Feed(std::string_view(&byte, 1));
  VirtualTerminal at_escapes(25, 80);
  for (std::size_t start = 0; start < stream.size();) {
    const std::size_t end = std::min(stream.find('\x1b', start + 1), stream.size());
    at_escapes.Feed(std::string_view(stream).substr(start, end + 1 - start));
    start = end + 1;
  }
  for (const VirtualTerminal* cut : {&bytewise, &at_escapes}) {
    ExpectSameCommands(whole, *cut);
    EXPECT_EQ(cut->title(), whole.title());
    for (int row = 0; row < 25; ++row) EXPECT_EQ(cut->Text(row), whole.Text(row)) << row;
    EXPECT_EQ(cut->Cell(2, 4).foreground_index, 1);
  }
}

}  // namespace
}  // namespace verdure::e2e
