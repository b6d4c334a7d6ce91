// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/view_test.hpp"

#include <cstdio>

#include "console/cp437.hpp"
#include "harness/temp_dir.hpp"
#include "headless/headless_display.hpp"

namespace verdure::test {

// Record 7, field 0, width 6 gives "7.0~~|". A field too narrow for its numbers is cut but still
// ends in "|": record 44, field 13, width 3 gives "44|". Width 0 gives an empty string; the width
// must not be negative.
std::string FixtureField(int record, int field, int width) {
  char marker[32];
  std::snprintf(marker, sizeof marker, "%d.%d", record, field);
  std::string text(marker);
  text.resize(static_cast<std::size_t>(width), '~');
  if (width > 0) text.back() = '|';
  return text.substr(0, static_cast<std::size_t>(width));
}

void WriteFixtureFile(const datafiles::FileLayout& layout, int records) {
  std::string bytes;
  for (int record = 1; record <= records; ++record) {
    std::string buffer;
    for (std::size_t field = 0; field < layout.fields.size(); ++field) {
      buffer += FixtureField(record, static_cast<int>(field), layout.fields[field].width);
    }
    // Gives every record the same length, so record n starts at (n - 1) * record_length; fields
    // running past that length would be cut.
    buffer.resize(static_cast<std::size_t>(layout.record_length), '#');
    bytes += buffer;
  }
  WriteFile(std::string(layout.file_name), bytes);
}

std::string FixtureFieldOf(const datafiles::FileLayout& layout, int record, int field) {
  return FixtureField(record, field, layout.fields[static_cast<std::size_t>(field)].width);
}

ViewRun RunViewWith(void (*view)(console::Console&), const std::vector<console::Key>& keys) {
  headless::HeadlessDisplay display;
  console::Console console(display);
  for (const console::Key key : keys) display.TypeEach({key});
  ViewRun run;
  run.end = RunScript([&] { view(console); });
  // Copied out, because the display and the console end with this function.
  run.frames = display.frames();
  run.screen = console.model();
  return run;
}

bool ViewTest::AnyFrameShows(int row, int column, std::string_view text) const {
  // Counts cells, not UTF-8 bytes: "Proprietà" is 10 bytes but 9 cells.
  const auto cells = static_cast<int>(cp437::FromUtf8(text).bytes.size());
  for (const auto& frame : display.frames()) {
    if (headless::TextAt(frame, row, column, cells) == text) return true;
  }
  return false;
}

}  // namespace verdure::test
