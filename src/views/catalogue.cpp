// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/catalogue.hpp"

#include <array>
#include <chrono>

#include "console/framed_panel.hpp"

namespace verdure::views {
namespace {

using console::Console;
using selector::Selection;

// Long enough to read the message, short enough not to be a wait.
constexpr std::chrono::milliseconds kMessageTime{1500};

// The one place where a failed record-file operation becomes the fatal error report.
void EndOnFailure(Console& console, const datafiles::RecordFileResult& result,
                  std::string_view file_name) {
  // An empty result means success and the call returns. Otherwise the result carries both the
  // error and the place where it arose, and the report does not come back, so callers need no
  // check of their own.
  if (result) console.FatalErrorReport(result->error, file_name, result->where);
}

}  // namespace

// Leaves the bar to the selector: this draws the items in plain colours at the places BarOf gives,
// so text and bar follow one layout. The frame is drawn first, and the texts and items go over it.
void DrawListPage(Console& console, const ListPage& page, std::span<const std::string_view> names) {
  const selector::ListLayout& layout = *page.layout;
  console.ClearScreen();
  DrawFramedPanel(console, page.frame_top, page.frame_bottom);
  for (const PageText& text : page.texts) console::DrawPageText(console, text);
  for (int index = 0; index < layout.item_count; ++index) {
    const selector::Bar bar = selector::BarOf(layout, index);
    const int item_number = layout.first_item_number + index;
    // The bar starts one cell left of the two-cell number (1-based column x + 2).
    console.Position(bar.y + 1, bar.x + 2);
    // Item numbers count from 1 through the whole list while `names` counts from 0. On a page
    // whose first item number is 29, index 0 prints number 29 with names[28]. No line end follows,
    // as the next item is placed by its own position.
    console.PrintFormatted("##) &", {item_number, names[static_cast<std::size_t>(item_number - 1)]},
                           console::LineEnd::kNo);
  }
}

// `pages` must hold at least one page. The index moves without a check of its own, so a layout may
// let the selector report "+" only where a page follows and "-" only where one precedes.
Selection BrowseList(Console& console, std::span<const ListPage> pages,
                     std::span<const std::string_view> names) {
  std::size_t page = 0;
  for (;;) {
    DrawListPage(console, pages[page], names);
    const Selection selection = selector::RunListSelector(console, *pages[page].layout);
    switch (selection.kind) {
      case Selection::Kind::kNextPage:
        ++page;
        break;
      case Selection::Kind::kPreviousPage:
        --page;
        break;
      case Selection::Kind::kConfirmed:
      case Selection::Kind::kLeave:
        return selection;
    }
  }
}

// Needs a table that is not empty, is sorted by row and ends with the prompt, because the last
// entry's column is used for the focus.
void ShowRecordScreen(Console& console, std::span<const RecordLine> lines,
                      const datafiles::RecordFile& file, int item_number) {
  console.ClearScreen();
  // Counts table rows, not screen rows: a line end inside a field moves the print position but not
  // this count. For a table starting with rows 3 and 6, two line ends lead from 1 to 3, the
  // printed row's own line end makes it 4, and two more lead to 6.
  int row = 1;              // of the table, where the print position stands
  bool ended_line = false;  // the last row printed was followed by a line end
  for (const RecordLine& line : lines) {
    ended_line = false;
    for (; row < line.row; ++row) console.PrintLine();
    // Without a row the position stays on the current one, wherever earlier fields have pushed it.
    // An absolute row here would undo that shift.
    if (console.column() != line.column) console.Position(std::nullopt, line.column);
    std::array<console::FormatItem, 2> items;
    std::size_t count = 0;
    // The number goes in before the field, so a format that uses both must have "###" ahead of
    // "&".
    if (line.item_number) items[count++] = item_number;
    if (line.field != RecordLine::kNoField) {
      items[count++] = file.Field(static_cast<std::size_t>(line.field));
    }
    // A row with an empty format must have a field and no item number: the first item is taken as
    // text, and std::get throws on a variant that holds something else.
    if (line.format.empty()) {
      console.Print(std::get<std::string_view>(items[0]));
    } else if (count == 0) {
      console.Print(line.format);
    } else {
      console.PrintFormatted(line.format, std::span(items.data(), count), console::LineEnd::kNo);
    }
    // The test uses the table's row, so a row at or past the limit gets no line end even where its
    // entry asks for one.
    if (line.line_end == console::LineEnd::kYes && line.row < console::kScrollingRows) {
      console.PrintLine();
      ++row;
      ended_line = true;
    }
  }
  // The last row says which key leads on. Its line end left the print position on the row
  // below it, or at the bottom row, the screen scrolled up under it: either way one row up.
  const int prompt_row = console.row() - (ended_line ? 1 : 0);
  // If the prompt was printed on row 22 and its line end moved to row 23, `prompt_row` is 22
  // again. The focus is noted before the wait, so that it is in place while the user is being
  // asked.
  console.NoteFocus(console::FocusOnCells(console.model(), console::FocusKind::kQuestion,
                                          prompt_row, lines.back().column, console::kColumns));
  console.WaitKey();
}

// After a record screen the loop calls BrowseList afresh, so the user comes back to the first page
// of the list, whichever page the item was chosen from.
BrowseEnd BrowseRecords(Console& console, datafiles::RecordFile& file,
                        std::span<const ListPage> pages, std::span<const std::string_view> names,
                        std::span<const RecordLine> record_screen, MissingRecords missing) {
  for (;;) {
    const Selection selection = BrowseList(console, pages, names);
    if (selection.kind == Selection::Kind::kLeave) return BrowseEnd::kLeave;
    ReadDataRecord(console, file, selection.item_number);
    // The end-of-file test speaks of the read just made, so it must come after ReadDataRecord and
    // before any other operation on the file. Under kShowBlank it is skipped and the record screen
    // is shown in either case.
    if (missing == MissingRecords::kEndBrowsing && datafiles::AtEndOfFile(file)) {
      return BrowseEnd::kMissingRecord;
    }
    ShowRecordScreen(console, record_screen, file, selection.item_number);
  }
}

void OpenDataFile(Console& console, datafiles::RecordFile& file,
                  const datafiles::FileLayout& layout) {
  EndOnFailure(console, datafiles::OpenRecordFile(file, layout.file_name, layout.record_length),
               layout.file_name);
}

void BindDataFields(Console& console, datafiles::RecordFile& file,
                    const datafiles::FileLayout& layout) {
  EndOnFailure(console, datafiles::BindFieldLayout(file, layout.fields), file.name());
}

void ReadDataRecord(Console& console, datafiles::RecordFile& file, int number) {
  EndOnFailure(console, datafiles::ReadRecord(file, number), file.name());
}

// Binding needs the open file, so the order is fixed. Both steps take the same layout, which keeps
// record length and fields in agreement.
void OpenCatalogueFile(Console& console, datafiles::RecordFile& file,
                       const datafiles::FileLayout& layout) {
  OpenDataFile(console, file, layout);
  BindDataFields(console, file, layout);
}

void ShowMissingRecordMessage(Console& console, int row, int column, std::string_view message) {
  console.ClearScreen();
  console.Position(row, column);
  console.PrintLine(message);
  // The byte count serves as the width in cells, which holds for code page 437 text with its one
  // byte per character. UTF-8 text with accents would give too wide a focus.
  console.NoteFocus(console::FocusOnCells(console.model(), console::FocusKind::kQuestion, row,
                                          column, static_cast<int>(message.size())));
  console.Pause(kMessageTime);
}

}  // namespace verdure::views
