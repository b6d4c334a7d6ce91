// SPDX-License-Identifier: GPL-3.0-or-later
// The Console: the program's only road to the screen and the keyboard.
//
// It keeps the screen model (2000 cells, the picture memory), the current colours and
// the print position, and carries out every drawing operation on that model. Its
// Display shows the model and supplies the keys; the Console asks it to show the model
// only when it is about to wait for a key, so a burst of typed-ahead keys is handled
// whole before anything is drawn.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include "console/source_location.hpp"

#include "console/display.hpp"
#include "console/fatal_error.hpp"
#include "console/focus.hpp"
#include "console/key.hpp"
#include "console/program_end.hpp"
#include "console/screen_model.hpp"

namespace verdure::console {

// One item of a formatted print: a text for "&", an integer for a run of "#".
using FormatItem = std::variant<std::string_view, int>;

enum class LineEnd { kNo, kYes };

class Console {
 public:
  explicit Console(Display& display) : display_(display) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- Text screen. Rows and columns are 1-based. ---

  // Blanks all 25 rows in the current colours; the print position goes to row 1, column 1.
  void ClearScreen();
  // Foreground 0-31 (16-31 blink), background 0-7; an omitted background stays.
  void SetColours(int foreground, std::optional<int> background = std::nullopt);
  // Moves the print position and shows (1) or hides (0) the cursor; omitted parts stay.
  void Position(std::optional<int> row, std::optional<int> column = std::nullopt,
                std::optional<int> cursor_visibility = std::nullopt);
  // Prints the text at the print position, without a line end.
  void Print(std::string_view text);
  // Prints the text, then a line end.
  void PrintLine(std::string_view text = {});
  // Prints items under the "&" and "#" fields of `format`.
  void PrintFormatted(std::string_view format, std::span<const FormatItem> items,
                      LineEnd line_end = LineEnd::kYes);
  void PrintFormatted(std::string_view format, std::initializer_list<FormatItem> items,
                      LineEnd line_end = LineEnd::kYes) {
    PrintFormatted(format, std::span(items.begin(), items.size()), line_end);
  }
  // Recolours a rectangle of cells (0-based x and y) without touching their characters; one
  // that leaves the screen is an illegal function call.
  void PaintAttributes(int x, int y, int width, int height, int attribute);
  // The function-key label line is always off, so this changes nothing.
  void KeyLabelsOff() {}

  // --- Keyboard. ---

  // The next typed key, or nothing at once when none waits.
  std::optional<Key> PollKey();
  // Waits, without using the processor, for the next key and takes it.
  Key WaitKey();
  // Keeps the screen as it is for `duration`; keys typed meanwhile stay queued.
  void Pause(std::chrono::milliseconds duration);

  // --- Display. ---

  bool IsColourDisplay() const { return display_.HasColour(); }
  // Tells the display where the user's attention is (the highlighted item, the entry field,
  // the question); it holds until the next note.
  void NoteFocus(const Focus& focus) { display_.NoteFocus(focus); }
  // 80x25 text, all cells blank, print position row 1 column 1.
  void EnterTextMode();
  // 320x200 pixels in four colours, all pixels 0.
  void EnterPictureMode();
  // Background 0-15 for pixel value 0 and the colour set of values 1-3.
  void SetPictureColours(int background, int colour_set);
  // Stores bytes into the picture memory from `offset`; bytes past its end are dropped.
  void WritePictureMemory(std::size_t offset, std::span<const std::uint8_t> bytes);

  // Prints the message of `error` with the place it arose, waits for a key and ends the
  // program with exit status 1.
  [[noreturn]] void FatalErrorReport(FatalError error,
                                     SourceLocation where = SourceLocation::current());
  // The same for a failure that concerns the file `file_name`.
  [[noreturn]] void FatalErrorReport(FatalError error, std::string_view file_name,
                                     SourceLocation where = SourceLocation::current());

  // --- State, for the screens that rely on it and for tests. ---

  const ScreenModel& model() const { return model_; }
  int row() const { return row_; }
  // 1-80, or 81 while the position is past column 80.
  int column() const { return column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  Attribute current_attribute() const { return MakeAttribute(foreground_, background_); }
  // The fatal error that ended the program, once its report has been shown.
  const std::optional<FatalErrorNote>& fatal_error() const { return fatal_error_; }

 private:
  // Shows the model, with the cursor at the print position.
  void ShowModel();
  void PrintCharacter(std::uint8_t character);
  void WriteCell(std::uint8_t character);
  void EndLine();
  void ScrollUp();
  void BlankRows(int first_row, int last_row);
  void CursorRight();
  void CursorLeft();
  void Tab();
  void PrintField(std::string_view format, std::size_t field_start, std::size_t field_length,
                  const FormatItem& item);

  Display& display_;
  ScreenModel model_;
  KeyQueue keys_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = kWhite;
  int background_ = kBlack;
  std::optional<FatalErrorNote> fatal_error_;
};

}  // namespace verdure::console
