// SPDX-License-Identifier: GPL-3.0-or-later
// What the five catalogue views share: a list page drawn from its description, the
// browsing of a list's pages, and a record screen printed from a table of rows.
//
// A view file holds only what is its own: its colours, its pages' texts, its record
// screen's rows and the order of its steps.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "console/console.hpp"
#include "console/info_page.hpp"
#include "datafiles/file_layouts.hpp"
#include "datafiles/record_file.hpp"
#include "selector/list_layouts.hpp"
#include "selector/list_selector.hpp"

namespace verdure::views {

using console::PageText;

// One list page: its frame, its heading and instruction lines, its items' layout.
struct ListPage {
  const selector::ListLayout* layout;
  int frame_top;
  int frame_bottom;
  std::span<const PageText> texts;
};

// Clears the screen and draws the page in the current colours: the frame, the texts and
// the page's items, each as its number right-aligned in two cells, ")", a blank, the name.
// `names` holds the whole list; the page shows the items from its first item number on.
void DrawListPage(console::Console& console, const ListPage& page,
                  std::span<const std::string_view> names);

// Draws the list from its first page and runs the selector, following "+" and "-" from
// page to page, until the user confirms an item or asks to leave.
selector::Selection BrowseList(console::Console& console, std::span<const ListPage> pages,
                               std::span<const std::string_view> names);

// One row of a record screen. `format` is printed through formatted print when it holds
// a field ("###" for the item number, "&" for `field`), as plain text when it holds none;
// an empty format with a field prints the field as it stands. `row` is reached by line ends
// from the rows before it, `column` by moving the print position along the row.
struct RecordLine {
  int row;
  int column;
  std::string_view format;
  bool item_number = false;  // the item number is the first item of the format
  int field = kNoField;      // the bound field that fills "&"
  console::LineEnd line_end = console::LineEnd::kYes;

  static constexpr int kNoField = -1;
};

// A record screen's row format around a label of the data files (datafiles/record_labels.hpp):
// `before`, the label, blanks up to `width` characters of label (none when 0), `after`. Made
// when the program is built, so a row prints the label the line mode names the text by.
class LabelledFormat {
 public:
  constexpr LabelledFormat(std::string_view before, std::string_view label, std::size_t width,
                           std::string_view after) {
    for (const std::string_view part : {before, label}) Append(part);
    for (std::size_t pad = label.size(); pad < width; ++pad) Append(" ");
    Append(after);
  }
  constexpr std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  constexpr void Append(std::string_view part) {
    // A row is at most a screen wide; a longer one does not compile.
    if (size_ + part.size() > bytes_.size()) throw "a record screen's row is 80 characters";
    for (const char byte : part) bytes_[size_++] = byte;
  }

  std::array<char, 80> bytes_{};
  std::size_t size_ = 0;
};

// Clears the screen, prints the record screen's rows in the current colours from the
// fields of the last record read, and waits for a key, which it takes. The rows are printed
// one after another from row 1, each followed by a line end (a row with nothing on it is a
// line end alone; row 24 has none, which would scroll), so a line end held in a field moves
// the rest of the screen down and overwrites nothing.
void ShowRecordScreen(console::Console& console, std::span<const RecordLine> lines,
                      const datafiles::RecordFile& file, int item_number);

// What a confirmed item whose record is missing from the file leads to.
enum class MissingRecords {
  kShowBlank,   // its record screen, with the zeros the read left (blank fields)
  kEndBrowsing  // the end of BrowseRecords, so the view can say so
};

enum class BrowseEnd { kLeave, kMissingRecord };

// Browses the list and shows the record screen of every confirmed item, read from
// `file`, until the user leaves or a missing record ends it.
BrowseEnd BrowseRecords(console::Console& console, datafiles::RecordFile& file,
                        std::span<const ListPage> pages, std::span<const std::string_view> names,
                        std::span<const RecordLine> record_screen, MissingRecords missing);

// The record-file operations of the views. A failure ends the program through the fatal
// error report, which names the place in the record-file layer where it arose.
void OpenDataFile(console::Console& console, datafiles::RecordFile& file,
                  const datafiles::FileLayout& layout);
void BindDataFields(console::Console& console, datafiles::RecordFile& file,
                    const datafiles::FileLayout& layout);
void ReadDataRecord(console::Console& console, datafiles::RecordFile& file, int number);

// Opens a data file with its record length and binds its fields.
void OpenCatalogueFile(console::Console& console, datafiles::RecordFile& file,
                       const datafiles::FileLayout& layout);

// The message for a record missing from its file: shown on a cleared screen for a fixed,
// readable time, during which no key is read (keys typed meanwhile stay queued).
void ShowMissingRecordMessage(console::Console& console, int row, int column,
                              std::string_view message);

}  // namespace verdure::views
