// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-screen tests of the catalogue views, with small data files made by the test.
#pragma once

#include <string>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "harness/screen_test.hpp"
#include "harness/temp_dir.hpp"
#include "headless/named_keys.hpp"

namespace verdure::test {

// The text of field `field` of record `record` in a fixture file: its numbers, then
// "~" to the field's end, whose last cell is "|", so a test sees every cell of the field.
std::string FixtureField(int record, int field, int width);

// Writes `layout`'s file into the working directory with `records` fixture records;
// bytes outside every field are "#".
void WriteFixtureFile(const datafiles::FileLayout& layout, int records);

// The field's fixture text as it stands in the file, for comparing with the screen.
std::string FixtureFieldOf(const datafiles::FileLayout& layout, int record, int field);

// A view run on a display of its own, each key typed on its own.
struct ViewRun {
  RunEnd end;
  std::vector<console::ScreenModel> frames;  // every screen the view waited on
  console::ScreenModel screen;               // the last
};
ViewRun RunViewWith(void (*view)(console::Console&), const std::vector<console::Key>& keys);

class ViewTest : public ScreenTest {
 protected:
  TempWorkingDirectory directory;

  // Types `count` Down keys, each on its own.
  void TypeDown(int count) {
    for (int i = 0; i < count; ++i) display.TypeEach({keys::kDown});
  }
  // Whether any screen the view waited on shows `text` at row and column.
  bool AnyFrameShows(int row, int column, std::string_view text) const;
};

}  // namespace verdure::test
