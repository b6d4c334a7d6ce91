// SPDX-License-Identifier: GPL-3.0-or-later
// What the back end sends a terminal to change what it shows, in the strings of the terminal's
// terminfo entry (loaded by the ncurses session, which itself draws nothing).
//
// The writer remembers where it left the cursor and which colours and attributes are in force,
// so that a change costs only what differs: a cell right after the one before needs no cursor
// move, a cell in the colours already set no colour change, an attribute is only added where
// none has to go (one reset otherwise), and a run of blanks in plain colours is erased in one
// sequence where that is shorter. Nothing is sent before Flush, which writes what was put in
// one write, so that the terminal gets each frame whole and at once; the terminal is left in
// the last colours, with no reset at the end of each frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/charset.hpp"
#include "terminal/colours.hpp"

namespace verdure::terminal {

class TerminalWriter {
 public:
  // Writes to `output_fd`; the terminfo entry of the terminal must be loaded.
  TerminalWriter(int output_fd, ColourTier tier, GlyphSet glyphs);

  // The terminal's size, in lines and columns.
  void SetSize(int line_count, int column_count);

  // Blanks the whole terminal in the colours of `look`.
  void Clear(CellLook look);
  // A code page 437 glyph at 0-based terminal row and column.
  void PutGlyph(int row, int column, std::uint8_t character, CellLook look);
  // A picture symbol (a Unicode block element, or a blank).
  void PutSymbol(int row, int column, char32_t symbol, CellLook look);
  // Plain ASCII text, cut at the right edge.
  void PutText(int row, int column, std::string_view text, CellLook look);
  // Leaves the cursor at 0-based terminal row and column, after what was put.
  void PlaceCursor(int row, int column);
  // Sends what was put.
  void Flush();

  // Whether the terminal can save and restore its cursor, which SendAt needs.
  bool CanSendAt() const;
  // Sends `bytes` (an image in a graphics protocol) with the cursor at row and column, after
  // what was put, and puts the cursor back.
  void SendAt(int row, int column, std::string_view bytes);

  // Sends the reset of colours and attributes, before the terminal is given back.
  void Restore();
  // Nothing is known any more of the terminal's cursor, colours and attributes: it was given
  // back, taken again or resized.
  void Forget();

 private:
  struct Position {
    int row;
    int column;
    friend bool operator==(const Position&, const Position&) = default;
  };
  // Blanks put one after the other in one look, not yet sent.
  struct BlankRun {
    Position start{0, 0};
    int count = 0;
    CellLook look;
  };
  // A colour pair's terminal colours and the strings that set them, made when first needed.
  struct PairStrings {
    int foreground;
    int background;
    std::string foreground_setting;
    std::string background_setting;
  };

  // `bytes` is the glyph as the terminal takes it, in its line-drawing set when `line_drawing`.
  void PutCell(Position at, std::string_view bytes, bool line_drawing, CellLook look);
  void EndBlankRun();
  void MoveTo(Position at);
  void Advance(int cells);
  void SetLook(CellLook look);
  void SetLineDrawing(bool on);
  const PairStrings& StringsOfPair(int pair);
  bool Erasable(CellLook look) const;
  std::string CursorAddress(Position at) const;
  std::string EraseCharacters(int count) const;

  int output_fd_;
  ColourTier tier_;
  GlyphSet glyphs_;
  int line_count_ = 0;
  int column_count_ = 0;
  std::size_t longest_address_ = 0;  // of the cursor address, in bytes

  // From the terminfo entry; empty where the terminal has none.
  const char* cursor_address_ = nullptr;
  const char* erase_characters_ = nullptr;
  bool ansi_cursor_address_ = false;  // the two in the form most terminals have
  bool ansi_erase_characters_ = false;
  std::string reset_;
  std::string bold_;
  std::string blink_;
  std::string reverse_;
  std::string clear_;
  std::string line_drawing_on_;
  std::string line_drawing_off_;
  std::string save_cursor_;
  std::string restore_cursor_;
  bool erases_in_background_ = false;  // erased cells take the current background (bce)
  bool scrolls_at_corner_ = false;     // writing the last cell scrolls (am without xenl)
  bool direct_in_terminfo_ = false;    // setaf and setab take RGB values
  std::vector<std::optional<PairStrings>> pairs_;  // none without colours
  std::array<std::string, 256> glyph_bytes_;  // each code page 437 byte as the terminal takes it
  std::array<bool, 256> glyph_line_drawing_{};

  std::string out_;
  BlankRun blank_run_;
  std::optional<Position> cursor_;  // nothing: unknown, or past the right edge
  std::optional<CellLook> look_;    // nothing: unknown
  std::optional<int> foreground_;   // nothing: unknown or the terminal's own
  std::optional<int> background_;
  std::optional<bool> in_line_drawing_;  // nothing: unknown
};

}  // namespace verdure::terminal
