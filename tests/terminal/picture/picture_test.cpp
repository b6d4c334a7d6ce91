// SPDX-License-Identifier: GPL-3.0-or-later
// The picture's images as the terminal back end makes them, read back by the end-to-end
// tests' decoders: base64, sixel at sizes that do not fall on its six-row bands, and kitty's
// commands, which send a picture once in chunks and then only place it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_model.hpp"
#include "harness/terminal_images.hpp"
#include "terminal/picture/base64.hpp"
#include "terminal/picture/kitty.hpp"
#include "terminal/picture/picture_pixels.hpp"
#include "terminal/picture/png.hpp"
#include "terminal/picture/sixel.hpp"

namespace verdure::terminal {
namespace {

using console::DisplayMode;
using console::PictureColours;
using console::Rgb;
using console::ScreenModel;
using pty::GraphicsCommand;
using pty::GraphicsReader;

// Runs of every length from 1 to 7 pixels, in all four values, changing from row to row.
ScreenModel RunsPicture(PictureColours colours) {
  ScreenModel model;
  model.mode = DisplayMode::kPicture;
  model.picture_colours = colours;
  for (int y = 0; y < console::kPictureHeight; ++y) {
    for (int x = 0; x < console::kPictureWidth; ++x) {
      // Row y holds runs of 1 + y % 7 pixels, cut at the right edge, and y / 3 moves the starting
      // value on every third row. Row 8, for example, begins 2 2 3 3 0 0 1 1.
      console::SetPixelValue(model.picture, x, y, (x / (1 + y % 7) + y / 3) % 4);
    }
  }
  return model;
}

// Pixels with no order, which compress badly: a PNG of many kilobytes.
ScreenModel NoisePicture(PictureColours colours) {
  ScreenModel model;
  model.mode = DisplayMode::kPicture;
  model.picture_colours = colours;
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : model.picture) {
    state = state * 1103515245u + 12345u;
    // Bits 16 to 23 are taken because the low bits of such a generator repeat quickly: the lowest
    // one just alternates between 0 and 1. The seed is fixed, so each run gets the same noise.
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  return model;
}

// Goes from the pixel's value through the picture's colours to a palette entry, so the expected
// colour owes nothing to an encoder.
Rgb ColourAt(const ScreenModel& model, int x, int y) {
  return console::kPalette[PictureColourOf(model.picture_colours,
                                           console::PixelValueAt(model.picture, x, y))];
}

std::vector<GraphicsCommand> Read(std::string_view output) {
  GraphicsReader reader;
  std::string passed;
  reader.Read(
      output, [&](std::string_view text) { passed += text; },
      [] {
        return std::pair{0, 0};
      });
  // An EXPECT, because GoogleTest's ASSERT macros return no value and cannot stand in a function
  // that returns one.
  EXPECT_EQ(passed, "") << "bytes outside the graphics commands";
  return reader.commands();
}

TEST(TerminalBase64Test, EncodesTheStandardsExamplesAndEveryByte) {
  // Lengths 0 to 6 meet each padding case twice. The last case has bytes above 0x7F: FF FE 80
  // splits into the six-bit values 63, 63, 58 and 0, which are "/", "/", "6" and "A".
  constexpr struct {
    std::string_view bytes;
    std::string_view text;
  } kCases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFF\xFE\x80", "//6A"},
  };
  for (const auto& c : kCases) {
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(Base64(bytes), c.text) << c.bytes;
  }
  // 256 bytes are 85 groups of three and one byte over, so this round trip ends in padding too.
  std::vector<std::uint8_t> all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<std::uint8_t>(byte));
  EXPECT_EQ(pty::DecodeBase64(Base64(all)), std::string(all.begin(), all.end()));
}

TEST(TerminalSixelTest, PaintsEveryPixelInItsValuesColourAtAnySize) {
  const ScreenModel model = RunsPicture({console::kBlue, 1});
  // Against bands of six rows: 5 is less than one band, 6 exactly one, 13 two and a row, 200
  // leaves two rows over, 384 is 64 whole bands, and 481 leaves one row.
  constexpr struct {
    int width;
    int height;
  } kSizes[] = {{1, 1}, {7, 5}, {13, 6}, {31, 13}, {320, 200}, {512, 384}, {641, 481}};
  for (const auto& size : kSizes) {
    const std::vector<GraphicsCommand> commands =
        Read(PictureSixel(model, size.width, size.height));
    ASSERT_EQ(commands.size(), 1u);
    const pty::DecodedImage& image = *commands.front().image;
    ASSERT_EQ(image.width, size.width);
    ASSERT_EQ(image.height, size.height);
    EXPECT_EQ(image.unpainted, 0);
    // Four registers are expected even at 1x1, where a single value can appear, so the count does
    // not depend on which values are used.
    EXPECT_EQ(image.colour_registers, 4);
    // The wanted values come from ScaledPixelValues, so this test judges the encoding and the
    // colours, not which pixels the scaling picks.
    const std::vector<std::uint8_t> values =
        ScaledPixelValues(model.picture, size.width, size.height);
    const std::array<Rgb, 4> colours = PictureRgbs(model.picture_colours);
    int wrong = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const Rgb wanted = colours[values[static_cast<std::size_t>(y * size.width + x)]];
        // One percent is 2.55 steps of a 0 to 255 channel, hence the tolerance of 2: a channel of
        // 170 is sent as 67 percent and reads back as 170 or 171.
        const Rgb shown = image.At(x, y);
        // Sixel colours are whole percent.
        wrong += std::abs(shown.red - wanted.red) > 2 || std::abs(shown.green - wanted.green) > 2 ||
                 std::abs(shown.blue - wanted.blue) > 2;
      }
    }
    EXPECT_EQ(wrong, 0) << size.width << "x" << size.height;
  }
}

class KittyPictureTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
  // dereference png_ without checking it.
  void SetUp() override {
    png_ = PngLibrary::Load();
    ASSERT_TRUE(png_) << "libpng16.so.16 is not installed";
  }
  std::unique_ptr<PngLibrary> png_;
};

TEST_F(KittyPictureTest, SendsALargePictureInChunksOfAtMost4096) {
  const ScreenModel model = NoisePicture({console::kLightRed, 3});
  KittyPicture kitty;
  const std::string output = kitty.Show(model, 24, 64, *png_);
  // Every command but the last says more follows (m=1), and carries at most 4096 bytes.
  std::vector<std::string_view> chunks;
  for (std::size_t start = output.find("\x1b_G"); start != std::string::npos;) {
    const std::size_t end = output.find("\x1b\\", start);
    chunks.push_back(std::string_view(output).substr(start, end - start));
    start = output.find("\x1b_G", end);
  }
  ASSERT_GT(chunks.size(), 2u);
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const std::string_view chunk = chunks[i];
    const std::size_t semicolon = chunk.find(';');
    EXPECT_LE(chunk.size() - semicolon - 1, 4096u);
    const bool more = chunk.substr(0, semicolon).find("m=1") != std::string_view::npos;
    EXPECT_EQ(more, i + 1 < chunks.size()) << "chunk " << i;
  }
  // The reader joins the chunks again: several on the wire, but one command with one image.
  const std::vector<GraphicsCommand> commands = Read(output);
  ASSERT_EQ(commands.size(), 1u);
  ASSERT_TRUE(commands.front().image) << commands.front().problem;
  const pty::DecodedImage& image = *commands.front().image;
  ASSERT_EQ(image.width, console::kPictureWidth);
  ASSERT_EQ(image.height, console::kPictureHeight);
  int wrong = 0;
  for (int y = 0; y < console::kPictureHeight; ++y) {
    // Compared exactly, with no tolerance as for sixel, because PNG loses nothing.
    for (int x = 0; x < console::kPictureWidth; ++x)
      wrong += image.At(x, y) != ColourAt(model, x, y);
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(KittyPictureTest, SendsThePictureOnlyWhileTheTerminalDoesNotHoldIt) {
  const ScreenModel title = RunsPicture({console::kWhite, 2});
  // The pixels stay the same and the colours alone differ, which must be enough to count as
  // another picture.
  ScreenModel other = title;
  other.picture_colours = {console::kWhite, 3};
  KittyPicture kitty;
  EXPECT_EQ(kitty.Hide(), "");
  EXPECT_EQ(kitty.Release(), "");

  // What each step sends: "T" for the picture with its data, "p" for a placement, "d=" and the
  // deletion's kind; nothing where nothing is sent.
  const auto actions = [](const std::string& output) {
    std::string described;
    for (const GraphicsCommand& command : Read(output)) {
      // A deletion gives its action and its kind, as in "d=i"; a command without the key "d" gives
      // its action alone.
      described += command.Key("a") + (command.Key("d").empty() ? "" : "=" + command.Key("d"));
      if (command.Key("a") != "T") {
        EXPECT_EQ(command.payload_bytes, 0u);
      }
      described += " ";
    }
    return described;
  };
  EXPECT_EQ(actions(kitty.Show(title, 24, 64, *png_)), "T ");
  EXPECT_EQ(actions(kitty.Hide()), "d=i ");
  EXPECT_EQ(actions(kitty.Hide()), "");
  // The size differs from the first Show, yet the data is still held, so a placement is enough.
  EXPECT_EQ(actions(kitty.Show(title, 29, 77, *png_)), "p ");
  EXPECT_EQ(actions(kitty.Show(other, 29, 77, *png_)), "T ");  // another picture
  EXPECT_EQ(actions(kitty.Release()), "d=I ");
  EXPECT_EQ(actions(kitty.Release()), "");
  EXPECT_EQ(actions(kitty.Show(other, 24, 64, *png_)), "T ");  // freed: sent again
}

}  // namespace
}  // namespace verdure::terminal
