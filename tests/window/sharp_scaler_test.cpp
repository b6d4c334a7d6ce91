// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's place in the window (4:3, centred) and its sharp scaling: whole multiples
// repeat pixels exactly, the smooth step blends only at the edges between pixels, and a
// partial update gives what a whole one would.
#include "window/sharp_scaler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "window/scaled_frame.hpp"

namespace verdure::window {
namespace {

TEST(PlacementTest, TheFrameFillsTheLargestCentredFourByThreeRectangle) {
  struct Case {
    int width, height;
    Placement expected;
  };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},     {640, 480, {0, 0, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: black left and right
      {1000, 600, {100, 0, 800, 600}},    {800, 800, {0, 100, 800, 600}},  // tall: above and below
      {321, 240, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceFrame(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

TEST(PlacementTest, TheWindowStartsAtTwice640x480OrWhatFits) {
  struct Case {
    int usable_width, usable_height;
    WindowSize expected;
  };
  const Case cases[] = {
      {3840, 2160, {1280, 960}},  // never more than twice
      {1920, 1050, {1280, 960}}, {1280, 1000, {1280, 960}}, {1366, 740, {640, 480}},
      {1024, 768, {640, 480}},   {600, 400, {533, 400}},  // not even 640x480: the largest 4:3 that
                                                          // fits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitialWindowSize(c.usable_width, c.usable_height), c.expected)
        << c.usable_width << "x" << c.usable_height;
  }
}

// A frame of random colours, every pixel different from its neighbours most of the time.
Frame RandomFrame(int width, unsigned seed) {
  Frame frame;
  frame.width = width;
  frame.pixels.resize(static_cast<std::size_t>(width * kFrameHeight));
  std::mt19937 random(seed);
  for (Pixel& pixel : frame.pixels) pixel = ColourPixel(static_cast<int>(random() % 16));
  return frame;
}

std::vector<Pixel> ScaleWhole(const Frame& frame, int width, int height) {
  SharpScaler scaler(frame.width, width, height);
  std::vector<Pixel> target(static_cast<std::size_t>(width * height));
  std::bitset<kFrameHeight> all;
  all.set();
  const std::vector<RowSpan> spans = scaler.Scale(frame, all, target.data(), width);
  EXPECT_EQ(spans, std::vector<RowSpan>({{0, height}}));
  return target;
}

// The cell of the focus, where input methods open: whole cells of the placed frame, which
// tile it without gaps however its size divides.
TEST(PlacementTest, ACellsPlaceIsItsShareOfThePlacedFrame) {
  struct Case {
    Placement frame;
    int row, column;
    Placement cell;
  };
  const Case cases[] = {
      {{0, 0, 720, 400}, 1, 1, {0, 0, 9, 16}},
      {{0, 0, 720, 400}, 25, 80, {711, 384, 9, 16}},
      {{40, 30, 1440, 800}, 24, 67, {1228, 766, 18, 32}},
      {{0, 0, 1000, 750}, 25, 80, {987, 720, 13, 30}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellPlace(c.frame, c.row, c.column), c.cell) << c.row << "," << c.column;
  }
  const Placement odd{7, 5, 1001, 751};
  int x = odd.x;
  for (int column = 1; column <= console::kColumns; ++column) {
    const Placement cell = CellPlace(odd, 1, column);
    EXPECT_EQ(cell.x, x) << column;
    x += cell.width;
  }
  EXPECT_EQ(x, odd.x + odd.width);
  int y = odd.y;
  for (int row = 1; row <= console::kRows; ++row) {
    const Placement cell = CellPlace(odd, row, 1);
    EXPECT_EQ(cell.y, y) << row;
    y += cell.height;
  }
  EXPECT_EQ(y, odd.y + odd.height);
}

TEST(SharpScalerTest, WholeMultiplesRepeatEachPixel) {
  const Frame frame = RandomFrame(kTextFrameWidth, 1);
  const std::vector<Pixel> target = ScaleWhole(frame, 1440, 1200);  // 2 across, 3 down
  for (int y = 0; y < 1200; ++y) {
    for (int x = 0; x < 1440; ++x) {
      ASSERT_EQ(target[static_cast<std::size_t>(y * 1440 + x)], frame.At(x / 2, y / 3))
          << x << "," << y;
    }
  }
}

// Each channel of a target pixel lies between those of the two nearest frame pixels across
// and down, and blended pixels stand only where the frame changes, fewer than two in a row.
TEST(SharpScalerTest, TheSmoothStepBlendsOnlyBetweenNeighbouringPixels) {
  struct Case {
    int frame_width, width, height;
  };
  const Case cases[] = {{kTextFrameWidth, 1280, 960},
                        {kPictureFrameWidth, 1280, 960},
                        {kTextFrameWidth, 640, 480},
                        {kTextFrameWidth, 1000, 750},
                        {kPictureFrameWidth, 2000, 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frame_width) + " to " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    // Vertical stripes of two colours, four pixels wide, to count the blended columns.
    Frame stripes;
    stripes.width = c.frame_width;
    stripes.pixels.resize(static_cast<std::size_t>(c.frame_width * kFrameHeight));
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < c.frame_width; ++x) {
        stripes.pixels[static_cast<std::size_t>(y * c.frame_width + x)] =
            ColourPixel((x / 4) % 2 == 0 ? console::kBlack : console::kBrightWhite);
      }
    }
    const std::vector<Pixel> scaled = ScaleWhole(stripes, c.width, c.height);
    int blended_run = 0;
    int longest_run = 0;
    for (int x = 0; x < c.width; ++x) {
      const Pixel pixel = scaled[static_cast<std::size_t>(x)];
      const bool blended =
          pixel != ColourPixel(console::kBlack) && pixel != ColourPixel(console::kBrightWhite);
      blended_run = blended ? blended_run + 1 : 0;
      longest_run = std::max(longest_run, blended_run);
    }
    EXPECT_LE(longest_run, 2);

    const Frame frame = RandomFrame(c.frame_width, 7);
    const std::vector<Pixel> target = ScaleWhole(frame, c.width, c.height);
    const Placement whole{.x = 0, .y = 0, .width = c.width, .height = c.height};
    for (int y = 0; y < c.height; y += 3) {
      for (int x = 0; x < c.width; x += 3) {
        const Pixel shown = target[static_cast<std::size_t>(y * c.width + x)];
        ASSERT_TRUE(testing::FitsScaledFrame(frame, whole, x, y, shown)) << x << "," << y;
      }
    }
  }
}

TEST(SharpScalerTest, ScalingTheChangedLinesGivesWhatScalingEverythingWould) {
  constexpr int kWidth = 1280;
  constexpr int kHeight = 960;
  Frame frame = RandomFrame(kTextFrameWidth, 3);
  std::vector<Pixel> target = ScaleWhole(frame, kWidth, kHeight);
  const std::vector<Pixel> before = target;
  std::bitset<kFrameHeight> lines;
  for (int line = 80; line < 96; ++line) {
    lines.set(static_cast<std::size_t>(line));
    for (int x = 0; x < kTextFrameWidth; ++x) {
      frame.pixels[static_cast<std::size_t>(line * kTextFrameWidth + x)] ^= 0x00FFFFFF;
    }
  }
  SharpScaler scaler(kTextFrameWidth, kWidth, kHeight);
  const std::vector<RowSpan> spans = scaler.Scale(frame, lines, target.data(), kWidth);
  EXPECT_EQ(target, ScaleWhole(frame, kWidth, kHeight));
  // One span, about the changed lines' share of the height, and nothing outside it written.
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_LE(spans[0].first, 80 * kHeight / kFrameHeight);
  EXPECT_GE(spans[0].first + spans[0].count, 96 * kHeight / kFrameHeight);
  EXPECT_LE(spans[0].count, 16 * kHeight / kFrameHeight + 2);
  for (int y = 0; y < kHeight; ++y) {
    if (y >= spans[0].first && y < spans[0].first + spans[0].count) continue;
    ASSERT_TRUE(std::equal(before.begin() + y * kWidth, before.begin() + (y + 1) * kWidth,
                           target.begin() + y * kWidth))
        << "row " << y;
  }
}

}  // namespace
}  // namespace verdure::window
