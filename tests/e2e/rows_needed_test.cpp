// SPDX-License-Identifier: GPL-3.0-or-later
// How few lines a terminal may have: every screen of the program with the bundled data (every
// page, every list page, every item's record screen, the questions) fits in the lines the
// program says it needs when a terminal is too small, and at least one needs them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/key_script.hpp"
#include "headless/headless_display.hpp"
#include "selector/list_layouts.hpp"
#include "support/temp_dir.hpp"
#include "terminal/screen_rows.hpp"

namespace verdure::e2e {
namespace {

// From a list's first page, `pages` pages on: each item's record screen in turn, each left
// with a key that leads back to the list's first page, `notice` first where the view shows
// its Notice again.
Script EveryRecordOf(const selector::ListLayout& layout, int pages, const Script& again) {
  Script script;
  for (int item = 0; item < layout.item_count; ++item) {
    script = script + Repeat("+", pages) + Repeat(kDown, item) + Script{kReturn, " "} + again;
  }
  return script;
}

const Script kEveryScreen = Script{"1", " ", " ", "7", "\r", " ", "8", "n"} + Script{"2", " "} +
                            EveryRecordOf(selector::kVegetablesList, 0, {}) + Script{"M", "3"} +
                            EveryRecordOf(selector::kCharacteristics1List, 0, {}) +
                            EveryRecordOf(selector::kCharacteristics2List, 1, {}) +
                            EveryRecordOf(selector::kCharacteristics3List, 2, {}) +
                            Script{"M", "4"} + EveryRecordOf(selector::kAilments1List, 0, {}) +
                            EveryRecordOf(selector::kAilments2List, 1, {}) + Script{"M", "5", " "} +
                            EveryRecordOf(selector::kPreparationsList, 0, {}) +
                            Script{"M", "6", " "} + EveryRecordOf(selector::kElementsList, 0, {}) +
                            Script{"M", "8"};

TEST(RowsNeededTest, EveryScreenFitsInTheLinesTheProgramAsksFor) {
  testing::TempWorkingDirectory directory;
  CopyBundledData(directory.path());
  const HeadlessRun run = RunHeadless(kToMainMenu + kEveryScreen);
  ASSERT_EQ(run.screens.size(), kToMainMenu.size() + kEveryScreen.size() + 1)
      << "the program ended or waited less often than the script has keys";
  int most = 0;
  std::size_t widest = 0;
  for (std::size_t i = 0; i < run.screens.size(); ++i) {
    const int needed = terminal::PlanRows(run.screens[i], console::kRows, console::kColumns).needed;
    if (needed > most) {
      most = needed;
      widest = i;
    }
  }
  EXPECT_EQ(most, terminal::kLinesForEveryScreen) << headless::Dump(run.screens[widest]);
  // Each option was reached: a record of each view and the exit question were on the way.
  const auto shown = [&](std::string_view text) {
    return std::any_of(run.screens.begin(), run.screens.end(), [&](const auto& model) {
      for (int row = 1; row <= console::kRows; ++row) {
        if (headless::RowText(model, row).find(text) != std::string::npos) return true;
      }
      return false;
    });
  };
  for (const char* text : {"Modi di impiego  (2)", "Verdura : Zucca", "Affezione :", "Elemento :",
                           "Caratteristica :", "Preparato :", "Sei sicuro"}) {
    EXPECT_TRUE(shown(text)) << text;
  }
}

}  // namespace
}  // namespace verdure::e2e
