// SPDX-License-Identifier: GPL-3.0-or-later
// The title picture as an image, in each graphics protocol the program speaks: what the real
// program sends a terminal of that protocol is decoded back into pixels, which must be the
// picture's own, over the cells of the picture's place. After a resize kitty is only told to
// place the picture again, without its data; sixel and iTerm2 images are sent again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/screen_model.hpp"
#include "harness/key_script.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"
#include "harness/terminal_images.hpp"
#include "terminal/output/layout.hpp"

namespace verdure::e2e {
namespace {

using pty::DecodedImage;
using pty::GraphicsCommand;
using pty::ImageProtocol;
using terminal::CellArea;

struct ProtocolCase {
  const char* name;
  std::vector<std::string> environment;
  ImageProtocol protocol;
};

void PrintTo(const ProtocolCase& c, std::ostream* out) {
  *out << c.name;
}

const ProtocolCase kProtocols[] = {
    {"Kitty", {"KITTY_WINDOW_ID=1"}, ImageProtocol::kKitty},
    {"Iterm2", {"TERM_PROGRAM=iTerm.app"}, ImageProtocol::kIterm2},
    {"Sixel", {"TERM_PROGRAM=WezTerm"}, ImageProtocol::kSixel},
};

// Sixel gives colours in whole percent.
constexpr int kSixelTolerance = 2;

bool Near(console::Rgb a, console::Rgb b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

console::Rgb PictureRgbAt(const console::ScreenModel& model, int x, int y) {
  return console::kPalette[console::PictureColourOf(model.picture_colours,
                                                    console::PixelValueAt(model.picture, x, y))];
}

// Every pixel the picture's own colour, at its own 320x200.
::testing::AssertionResult HasThePicturesPixels(const DecodedImage& image,
                                                const console::ScreenModel& model) {
  if (image.width != console::kPictureWidth || image.height != console::kPictureHeight) {
    return ::testing::AssertionFailure() << "an image of " << image.width << "x" << image.height;
  }
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) != PictureRgbAt(model, x, y)) {
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The picture scaled to `width` x `height` without blending: each pixel shows the colour of
// one of the picture's pixels that it covers.
::testing::AssertionResult IsThePictureScaled(const DecodedImage& image,
                                              const console::ScreenModel& model, int width,
                                              int height) {
  if (image.width != width || image.height != height) {
    return ::testing::AssertionFailure() << "an image of " << image.width << "x" << image.height
                                         << ", not " << width << "x" << height;
  }
  if (image.unpainted > 0) {
    return ::testing::AssertionFailure() << image.unpainted << " pixels left unpainted";
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool covered = false;
      for (int py = y * console::kPictureHeight / height;
           py <= ((y + 1) * console::kPictureHeight - 1) / height; ++py) {
        for (int px = x * console::kPictureWidth / width;
             px <= ((x + 1) * console::kPictureWidth - 1) / width; ++px) {
          covered |= Near(image.At(x, y), PictureRgbAt(model, px, py), kSixelTolerance);
        }
      }
      if (!covered) {
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " shows a colour of no picture pixel under it";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class PictureProtocolsTest : public ::testing::TestWithParam<ProtocolCase> {
 protected:
  PictureProtocolsTest() {
    CopyBundledData(directory_.path());
    picture_ = RunHeadless({}).screens.front();
  }

  ProgramOptions Options() const {
    ProgramOptions options;
    options.working_directory = directory_.path();
    options.environment = GetParam().environment;
    return options;
  }

  // Where the image stands on a terminal of `rows` x `columns`: the picture's 4:3 place,
  // one row short of the bottom.
  static CellArea ImageArea(int rows, int columns) {
    return terminal::PictureArea(rows - 1, columns, kCellWidthPixels, kCellHeightPixels);
  }

  // The image sent to show the picture over `area`, shown whole.
  void ExpectPicture(const GraphicsCommand& command, const CellArea& area) const {
    EXPECT_EQ(command.protocol, GetParam().protocol);
    EXPECT_EQ(command.row, area.top);
    EXPECT_EQ(command.column, area.left);
    ASSERT_TRUE(command.image) << command.problem;
    switch (command.protocol) {
      case ImageProtocol::kKitty:
        EXPECT_EQ(command.Key("a"), "T");
        EXPECT_EQ(command.Key("f"), "100");  // PNG
        EXPECT_EQ(command.Key("c"), std::to_string(area.columns));
        EXPECT_EQ(command.Key("r"), std::to_string(area.rows));
        EXPECT_TRUE(HasThePicturesPixels(*command.image, picture_));
        break;
      case ImageProtocol::kIterm2:
        EXPECT_EQ(command.Key("inline"), "1");
        EXPECT_EQ(command.Key("width"), std::to_string(area.columns));
        EXPECT_EQ(command.Key("height"), std::to_string(area.rows));
        EXPECT_TRUE(HasThePicturesPixels(*command.image, picture_));
        break;
      case ImageProtocol::kSixel:
        EXPECT_LE(command.image->colour_registers, 4);
        EXPECT_TRUE(IsThePictureScaled(*command.image, picture_, area.columns * kCellWidthPixels,
                                       area.rows * kCellHeightPixels));
        break;
    }
  }

  test::TempWorkingDirectory directory_;
  console::ScreenModel picture_;
};

TEST_P(PictureProtocolsTest, SendsThePictureOnceInItsOwnPixels) {
  ProgramInPty program(Options());
  ASSERT_TRUE(program.WaitUntil([&] { return !program.terminal().graphics().empty(); }))
      << program.Dump();
  const std::vector<GraphicsCommand>& sent = program.terminal().graphics();
  ASSERT_EQ(sent.size(), 1u);
  ExpectPicture(sent.front(), ImageArea(console::kRows, console::kColumns));
}

TEST_P(PictureProtocolsTest, ShowsThePictureAgainAfterAResizeAndTakesItAwayAfterAKey) {
  ProgramInPty program(Options());
  const auto sent = [&] { return program.terminal().graphics().size(); };
  ASSERT_TRUE(program.WaitUntil([&] { return sent() == 1; })) << program.Dump();
  // Too small for a while, then larger than at first.
  program.Resize(20, 70);
  ASSERT_TRUE(program.WaitUntil([&] {
    return ScreenWords(program.terminal()).starts_with("Finestra troppo piccola");
  })) << program.Dump();
  program.Resize(30, 100);
  ASSERT_TRUE(program.WaitUntil([&] { return sent() > 1; })) << program.Dump();
  const std::vector<GraphicsCommand> after_resize(program.terminal().graphics().begin() + 1,
                                                  program.terminal().graphics().end());
  const CellArea area = ImageArea(30, 100);
  if (GetParam().protocol == ImageProtocol::kKitty) {
    // The placement deleted while the terminal is too small, and made again of the image the
    // terminal holds: no image data.
    const std::string id = program.terminal().graphics().front().Key("i");
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(after_resize.size(), 2u);
    EXPECT_EQ(after_resize[0].Key("a"), "d");
    EXPECT_EQ(after_resize[0].Key("d"), "i");  // lower case: the image is kept
    EXPECT_EQ(after_resize[0].Key("i"), id);
    const GraphicsCommand& placement = after_resize[1];
    EXPECT_EQ(placement.Key("a"), "p");
    EXPECT_EQ(placement.Key("i"), id);
    EXPECT_EQ(placement.Key("c"), std::to_string(area.columns));
    EXPECT_EQ(placement.Key("r"), std::to_string(area.rows));
    EXPECT_EQ(placement.row, area.top);
    EXPECT_EQ(placement.column, area.left);
    for (const GraphicsCommand& command : after_resize) EXPECT_EQ(command.payload_bytes, 0u);
  } else {
    ASSERT_EQ(after_resize.size(), 1u);
    ExpectPicture(after_resize.front(), area);
  }

  const std::size_t before_key = sent();
  program.Type(" ");
  ASSERT_TRUE(program.WaitUntil([&] {
    return ScreenWords(program.terminal()).find("ATTENZIONE") != std::string::npos;
  })) << program.Dump();
  const std::vector<GraphicsCommand> after_key(
      program.terminal().graphics().begin() + static_cast<std::ptrdiff_t>(before_key),
      program.terminal().graphics().end());
  if (GetParam().protocol == ImageProtocol::kKitty) {
    // Deleted, and its data freed (upper case).
    ASSERT_EQ(after_key.size(), 1u);
    EXPECT_EQ(after_key[0].Key("a"), "d");
    EXPECT_EQ(after_key[0].Key("d"), "I");
  } else {
    // The text screen is drawn over the image's cells.
    EXPECT_TRUE(after_key.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Protocols, PictureProtocolsTest, ::testing::ValuesIn(kProtocols),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::e2e
