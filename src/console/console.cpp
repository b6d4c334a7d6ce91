// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "console/program_end.hpp"

namespace verdure::console {
namespace {

// Keys typed while nobody reads wait here; beyond this many the newest are dropped, as
// a full keyboard buffer does.
constexpr std::size_t kKeyQueueCapacity = 4096;

// The value of column_ once the last cell of a row is written. The line break waits for the next
// character, so a full row does not scroll by itself.
constexpr int kPastLastColumn = kColumns + 1;

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

// --- Printing ---

void Console::ClearScreen() {
  // Blanks the row below the scrolling rows too, which code 12 in PrintCharacter leaves alone.
  BlankRows(1, kRows);
  row_ = 1;
  column_ = 1;
}

// An absent background keeps the current one. Both values are checked before either is stored, and
// cells already written keep their colours.
void Console::SetColours(int foreground, std::optional<int> background) {
  const int new_background = background.value_or(background_);
  if (!InRange(foreground, 0, 31) || !InRange(new_background, 0, 7)) {
    FatalErrorReport(FatalError::kIllegalFunctionCall);
  }
  foreground_ = foreground;
  background_ = new_background;
}

// Rows and columns count from 1, and an absent argument leaves its setting as it is.
void Console::Position(std::optional<int> row, std::optional<int> column,
                       std::optional<int> cursor_visibility) {
  if ((row && !InRange(*row, 1, kRows)) || (column && !InRange(*column, 1, kColumns)) ||
      (cursor_visibility && !InRange(*cursor_visibility, 0, 1))) {
    FatalErrorReport(FatalError::kIllegalFunctionCall);
  }
  if (row) row_ = *row;
  if (column) column_ = *column;
  if (cursor_visibility) model_.cursor_visible = *cursor_visibility == 1;
}

void Console::Print(std::string_view text) {
  // Text that does not fit in the rest of the row starts on the next one. From column kColumns -
  // 4, five characters stay and six move. At column 1 a move would gain nothing, so longer text
  // wraps in WriteCell. Control codes count as one character each.
  if (column_ != 1 && column_ - 1 + static_cast<int>(text.size()) > kColumns) EndLine();
  for (char character : text) PrintCharacter(static_cast<std::uint8_t>(character));
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  // Text that exactly fills the row leaves the break pending, so this moves down one row, not two.
  EndLine();
}

// The codes listed act on the cursor or screen; all others, 8 and 27 among them, are written as
// characters.
void Console::PrintCharacter(std::uint8_t character) {
  switch (character) {
    case 7:
      display_.Bell();
      return;
    case 9:
      Tab();
      return;
    case 10:
    case 13:
      // Either code ends a line, so the pair 13, 10 moves down two rows.
      EndLine();
      return;
    case 11:
      row_ = 1;
      column_ = 1;
      return;
    case 12:
      BlankRows(1, kScrollingRows);
      row_ = 1;
      column_ = 1;
      return;
    case 28:
      CursorRight();
      return;
    case 29:
      CursorLeft();
      return;
    case 30:
      // The row below the scrolling rows is outside this movement: codes 30 and 31 leave the
      // cursor there.
      if (row_ > 1 && row_ <= kScrollingRows) --row_;
      return;
    case 31:
      if (row_ < kScrollingRows) ++row_;
      return;
    default:
      WriteCell(character);
  }
}

void Console::WriteCell(std::uint8_t character) {
  if (column_ == kPastLastColumn) EndLine();
  model_.At(row_ - 1, column_ - 1) = {character, current_attribute()};
  ++column_;
}

// Writes at least one blank, overwriting what is there, up to the next of columns 1, 9, 17 and so
// on: from column 9 it writes eight and stops at 17.
void Console::Tab() {
  do {
    WriteCell(' ');
  } while ((column_ - 1) % 8 != 0);
}

void Console::CursorRight() {
  // A pending line break counts as the last column, so the step goes to the next row's start.
  const int column = std::min(column_, kColumns);
  if (column < kColumns) {
    column_ = column + 1;
  } else if (row_ < kScrollingRows) {
    ++row_;
    column_ = 1;
  } else {
    column_ = kColumns;  // the last scrolling row and row 25 stop at their end
  }
}

void Console::CursorLeft() {
  // Only the pending break is undone: the cursor returns to the last cell written.
  if (column_ == kPastLastColumn) {
    column_ = kColumns;
  } else if (column_ > 1) {
    --column_;
  } else if (row_ > 1 && row_ <= kScrollingRows) {
    --row_;
    column_ = kColumns;
  }
}

void Console::EndLine() {
  column_ = 1;
  if (row_ < kScrollingRows) {
    ++row_;
    return;
  }
  // Reached from the last scrolling row and from the row below it. Ending a line in that lower row
  // therefore also scrolls, and brings the cursor back into the scrolling area.
  row_ = kScrollingRows;
  ScrollUp();
}

void Console::ScrollUp() {
  auto& cells = model_.cells;
  // The ranges overlap, but the destination starts first, so a forward copy reads each cell before
  // overwriting it.
  std::copy(cells.begin() + kColumns, cells.begin() + kScrollingRows * kColumns, cells.begin());
  BlankRows(kScrollingRows, kScrollingRows);
}

// Both rows count from 1 and are included; the blanks take the current colours.
void Console::BlankRows(int first_row, int last_row) {
  std::fill(model_.cells.begin() + (first_row - 1) * kColumns,
            model_.cells.begin() + last_row * kColumns, Cell{' ', current_attribute()});
}

// --- Formatted print ---

namespace {

struct Field {
  std::size_t start;
  std::size_t length;
};

// The "&" and "#"-run fields of a format, in order.
std::vector<Field> FieldsOf(std::string_view format) {
  std::vector<Field> fields;
  // Each branch advances i itself. "## & ###" gives the fields {0, 2}, {3, 1} and {5, 3}.
  for (std::size_t i = 0; i < format.size();) {
    if (format[i] == '&') {
      fields.push_back({i, 1});
      ++i;
    } else if (format[i] == '#') {
      // A run that reaches the end of the format finds no other character; min turns that npos
      // into the format's size.
      const std::size_t end = std::min(format.find_first_not_of('#', i), format.size());
      fields.push_back({i, end - i});
      i = end;
    } else {
      ++i;
    }
  }
  return fields;
}

}  // namespace

// The format is reused from its start while items remain. "## & " with 5, "ab" and 7 prints " 5 ab
// 7 ": the literal text after a field is printed up to the next field, even when no item follows.
// With no items, none of the format is printed.
void Console::PrintFormatted(std::string_view format, std::span<const FormatItem> items,
                             LineEnd line_end) {
  const std::vector<Field> fields = FieldsOf(format);
  if (fields.empty()) FatalErrorReport(FatalError::kIllegalFunctionCall);
  auto print_literal = [this, format](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) PrintCharacter(static_cast<std::uint8_t>(format[i]));
  };
  std::size_t place = 0;  // index of the field the next item goes under
  bool at_start = true;
  for (const FormatItem& item : items) {
    if (at_start) {
      print_literal(0, fields.front().start);
      place = 0;
      at_start = false;
    }
    const Field& field = fields[place];
    PrintField(format, field.start, field.length, item);
    const std::size_t literal_end =
        place + 1 < fields.size() ? fields[place + 1].start : format.size();
    print_literal(field.start + field.length, literal_end);
    if (++place == fields.size()) at_start = true;
  }
  if (line_end == LineEnd::kYes) EndLine();
}

void Console::PrintField(std::string_view format, std::size_t field_start, std::size_t field_length,
                         const FormatItem& item) {
  const bool numeric_field = format[field_start] == '#';
  if (numeric_field != std::holds_alternative<int>(item))
    FatalErrorReport(FatalError::kTypeMismatch);
  if (!numeric_field) {
    for (char character : std::get<std::string_view>(item)) {
      PrintCharacter(static_cast<std::uint8_t>(character));
    }
    return;
  }
  std::string digits = std::to_string(std::get<int>(item));
  // A number too wide is printed whole after a "%", never cut: 123 under "##" gives "%123", and 7
  // under "###" gives "  7". A minus sign takes up width too.
  if (digits.size() > field_length) {
    digits.insert(digits.begin(), '%');
  } else {
    digits.insert(digits.begin(), field_length - digits.size(), ' ');
  }
  for (char character : digits) PrintCharacter(static_cast<std::uint8_t>(character));
}

// --- Attributes ---

void Console::PaintAttributes(int x, int y, int width, int height, int attribute) {
  // An empty area returns before the range check, so its place does not matter. Here x and y count
  // from 0, unlike in Position, and the characters stay as they are.
  if (width <= 0 || height <= 0) return;
  if (!InRange(x, 0, kColumns - 1) || !InRange(y, 0, kRows - 1) || x + width > kColumns ||
      y + height > kRows) {
    FatalErrorReport(FatalError::kIllegalFunctionCall);
  }
  const auto byte = static_cast<Attribute>(attribute & 0xFF);
  for (int r = y; r < y + height; ++r) {
    for (int c = x; c < x + width; ++c) model_.At(r, c).attribute = byte;
  }
}

// --- Keyboard ---

// The Display is asked for more keys only when those already taken are used up: a burst typed
// ahead is read at once and then handled without a call per key.
std::optional<Key> Console::PollKey() {
  if (keys_.empty()) display_.ReadKeys(keys_, false);
  if (keys_.size() > kKeyQueueCapacity) keys_.resize(kKeyQueueCapacity);
  if (keys_.empty()) {
    // The screen is shown only when no key is waiting, so keys typed ahead pass without showing
    // the screens between them.
    ShowModel();
    return std::nullopt;
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

Key Console::WaitKey() {
  if (keys_.empty()) display_.ReadKeys(keys_, false);
  // A waiting read may still bring no key, as with an empty batch in a script, so the screen is
  // shown and the wait repeated.
  while (keys_.empty()) {
    ShowModel();
    display_.ReadKeys(keys_, true);
  }
  if (keys_.size() > kKeyQueueCapacity) keys_.resize(kKeyQueueCapacity);
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void Console::Pause(std::chrono::milliseconds duration) {
  ShowModel();
  display_.Pause(duration);
}

void Console::ShowModel() {
  // The model counts from 0, and a pending line break shows the cursor on the last column.
  model_.cursor = {row_ - 1, std::min(column_, kColumns) - 1};
  display_.Show(model_);
}

// --- Picture mode ---

void Console::EnterTextMode() {
  model_.mode = DisplayMode::kText;
  // These are default cells, not blanks in the current colours as ClearScreen makes; the current
  // colours stay set.
  model_.cells.fill(Cell{});
  row_ = 1;
  column_ = 1;
}

void Console::EnterPictureMode() {
  model_.mode = DisplayMode::kPicture;
  model_.picture.fill(0);
}

void Console::SetPictureColours(int background, int colour_set) {
  if (!InRange(background, 0, 15)) FatalErrorReport(FatalError::kIllegalFunctionCall);
  model_.picture_colours = {background, colour_set};
}

void Console::WritePictureMemory(std::size_t offset, std::span<const std::uint8_t> bytes) {
  // Must come before the subtraction below, which would wrap round. Bytes past the end are
  // dropped: with a memory of 16384 bytes, 1000 bytes at offset 16000 store 384.
  if (offset >= kPictureMemorySize) return;
  const std::size_t count = std::min(bytes.size(), kPictureMemorySize - offset);
  std::copy_n(bytes.begin(), count, model_.picture.begin() + static_cast<std::ptrdiff_t>(offset));
}

// --- Fatal error report ---

void Console::FatalErrorReport(FatalError error, SourceLocation where) {
  FatalErrorReport(error, {}, where);
}

void Console::FatalErrorReport(FatalError error, std::string_view file_name, SourceLocation where) {
  // Kept first: a terminal that hangs up during the wait ends the program all the same.
  fatal_error_ = FatalErrorNote{error, std::string(file_name)};
  std::string_view module = where.file_name();
  // Without a "/", npos + 1 is 0 and the whole name is kept. "src/console/console.cpp" becomes
  // "console".
  module = module.substr(module.find_last_of('/') + 1);
  module = module.substr(0, module.find('.'));
  EndLine();
  Print(MessageOf(error));
  PrintLine(" in module " + std::string(module) + " at line " + std::to_string(where.line()));
  Print("Hit any key to return to system");
  // The message and its prompt are one note, from the message's first cell.
  const int message_row = row_ - 1;
  NoteFocus(WithMoreLabel(FocusOnCells(model_, FocusKind::kQuestion, message_row, 1, kColumns),
                          FocusOnCells(model_, FocusKind::kQuestion, row_, 1, kColumns)));
  try {
    // A short pause first, so that keys already on their way do not dismiss the report.
    Pause(std::chrono::milliseconds(500));
    // Keys typed during the pause may still be with the display; they are fetched first so that
    // clear drops them too.
    display_.ReadKeys(keys_, false);
    keys_.clear();
    WaitKey();
  } catch (const ProgramEnd& end) {
    // A display that ends the program meanwhile (its window closed) ends it as the report
    // does: never as a success.
    throw ProgramEnd{std::max(end.status, 1)};
  }
  EndLine();
  // This function leaves only by an exception. The range checks above rely on that, since they
  // have no return after calling it.
  throw ProgramEnd{1};
}

}  // namespace verdure::console
