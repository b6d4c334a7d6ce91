// SPDX-License-Identifier: GPL-3.0-or-later
// The frame renderer's minimum contrast: with it, the text of every attribute and of every
// screen the program shows reaches the ratio, measured on the rendered pixels; without it, or
// once it is taken back, the frame is the VGA's exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "console/contrast.hpp"
#include "e2e/key_script.hpp"
#include "e2e/option_tours.hpp"
#include "support/temp_dir.hpp"
#include "window/frame.hpp"
#include "window/psf_fixture.hpp"
#include "window/screen_frame.hpp"

namespace verdure::window {
namespace {

using console::MakeAttribute;
using console::Rgb;
using console::ScreenModel;

constexpr BlinkPhase kAllShown = {.characters_shown = true, .cursor_shown = true};

// A font in which every character has ink, so that every cell shows its foreground.
Font InkEverywhereFont() {
  Font font;
  font.glyphs.fill(testing::kLetterRows);
  return font;
}

Rgb RgbOf(Pixel pixel) {
  return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
          static_cast<std::uint8_t>(pixel)};
}

// The most any text can reach on `background`: black or white on it.
double BestOn(Rgb background) {
  return std::max(console::ContrastRatio({0, 0, 0}, background),
                  console::ContrastRatio({0xFF, 0xFF, 0xFF}, background));
}

// Passes when every text cell of the frame that shows two colours shows them at `ratio` or
// more (or, where no colour reaches it on the background, as far apart as black or white
// on it); says which cell does not.
::testing::AssertionResult EveryCellReaches(const Frame& frame, double ratio) {
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      std::set<Pixel> colours;
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          colours.insert(frame.At(column * kCellWidth + x, row * kCellHeight + y));
        }
      }
      if (colours.size() > 2) {
        return ::testing::AssertionFailure()
               << "cell " << row << "," << column << " shows " << colours.size() << " colours";
      }
      if (colours.size() < 2) continue;
      // The letter's first row is blank, and the cursor stays at the bottom.
      const Rgb background = RgbOf(frame.At(column * kCellWidth, row * kCellHeight));
      const Rgb foreground = RgbOf(*colours.begin()) == background ? RgbOf(*colours.rbegin())
                                                                   : RgbOf(*colours.begin());
      const double measured = console::ContrastRatio(foreground, background);
      if (measured < std::min(ratio, BestOn(background))) {
        return ::testing::AssertionFailure() << "cell " << row << "," << column << " measures "
                                             << measured << ":1, under " << ratio << ":1";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Every one of the 128 colour pairs, blinking or not, in the first rows of a text screen.
ScreenModel EveryAttribute() {
  ScreenModel model;
  for (int attribute = 0; attribute < 256; ++attribute) {
    model.At(attribute / console::kColumns, attribute % console::kColumns) = {
        'A', static_cast<console::Attribute>(attribute)};
  }
  return model;
}

TEST(FrameContrastTest, EveryColourPairReachesTheRatioAskedFor) {
  const Font font = InkEverywhereFont();
  const ScreenModel model = EveryAttribute();
  ASSERT_FALSE(EveryCellReaches(
      [&] {
        Frame frame;
        RenderFrame(model, font, kAllShown, frame);
        return frame;
      }(),
      3.0))
      << "the VGA's own colours already reach 3:1, so nothing would be tested";
  for (const double ratio : {3.0, console::kDefaultContrastRatio, 7.0, 21.0}) {
    SCOPED_TRACE(ratio);
    Frame frame;
    RenderFrame(model, font, kAllShown, frame, TextColoursWith(ratio));
    EXPECT_TRUE(EveryCellReaches(frame, ratio));
  }
}

TEST(FrameContrastTest, KeepsTheBackgroundsAndTheColoursThatAlreadyReachTheRatio) {
  const TextColours colours = TextColoursWith(console::kDefaultContrastRatio);
  for (int attribute = 0; attribute < 128; ++attribute) {
    const auto pair = static_cast<console::Attribute>(attribute);
    EXPECT_EQ(colours.BackgroundOf(pair), kExactTextColours.BackgroundOf(pair)) << attribute;
    const Rgb foreground = console::kPalette[console::ForegroundOf(pair)];
    const Rgb background = console::kPalette[console::BackgroundOf(pair)];
    if (console::ContrastRatio(foreground, background) >= console::kDefaultContrastRatio ||
        foreground == background) {
      EXPECT_EQ(colours.ForegroundOf(pair), kExactTextColours.ForegroundOf(pair)) << attribute;
    } else {
      EXPECT_NE(colours.ForegroundOf(pair), kExactTextColours.ForegroundOf(pair)) << attribute;
    }
  }
  // The blink bit changes nothing of the colours.
  EXPECT_EQ(
      colours.ForegroundOf(MakeAttribute(console::kGreen + console::kBlinking, console::kBrown)),
      colours.ForegroundOf(MakeAttribute(console::kGreen, console::kBrown)));
}

TEST(FrameContrastTest, ASettingChangedRedrawsTheWholeFrameAndTakenBackGivesTheVgaColours) {
  const Font font = InkEverywhereFont();
  const ScreenModel model = EveryAttribute();
  Frame exact;
  RenderFrame(model, font, kAllShown, exact);

  ScreenFrame screen(font);
  screen.Update(model, kAllShown);
  EXPECT_EQ(screen.frame().pixels, exact.pixels);
  screen.SetMinimumContrast(console::kDefaultContrastRatio);
  EXPECT_TRUE(screen.Update(model, kAllShown).lines.all());
  EXPECT_TRUE(EveryCellReaches(screen.frame(), console::kDefaultContrastRatio));
  screen.SetMinimumContrast(std::nullopt);
  EXPECT_TRUE(screen.Update(model, kAllShown).lines.all());
  EXPECT_EQ(screen.frame().pixels, exact.pixels);

  ScreenFrame contrasted(font, console::kDefaultContrastRatio);
  contrasted.Update(model, kAllShown);
  EXPECT_TRUE(EveryCellReaches(contrasted.frame(), console::kDefaultContrastRatio));
}

class ScreensContrastTest : public ::testing::TestWithParam<e2e::OptionTour> {};

// Every screen of the tour, drawn as the window and the web page draw it, change by change.
TEST_P(ScreensContrastTest, EveryCellOfEveryScreenReachesTheRatio) {
  ::verdure::testing::TempWorkingDirectory directory;
  e2e::CopyBundledData(directory.path());
  const e2e::HeadlessRun run = e2e::RunHeadless(e2e::kToMainMenu + GetParam().keys);
  ASSERT_GT(run.screens.size(), 2u);
  ScreenFrame screen(InkEverywhereFont(), console::kDefaultContrastRatio);
  int measured = 0;
  for (std::size_t index = 0; index < run.screens.size(); ++index) {
    const ScreenModel& model = run.screens[index];
    screen.Update(model, kAllShown);
    if (model.mode != console::DisplayMode::kText) continue;
    EXPECT_TRUE(EveryCellReaches(screen.frame(), console::kDefaultContrastRatio))
        << "screen " << index;
    ++measured;
  }
  EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, ScreensContrastTest, ::testing::ValuesIn(e2e::OptionTours()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::window
