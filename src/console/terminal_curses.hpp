// The ncurses session on the terminal: the only code that calls ncurses.
//
// It starts ncurses on the terminal in raw mode (Ctrl-C and Ctrl-Z are keys, not signals;
// RETURN arrives as 13) in the alternate screen with the cursor hidden, sets up the colour
// pairs of the terminal's colour tier, puts cells into ncurses' screen and lets ncurses send
// the terminal only what changed. Keys are read without waiting; the back end waits with
// poll() on the input itself. Ending the session (endwin) gives the terminal back as it was
// found: its modes, the normal screen, the cursor.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "console/terminal_colours.hpp"
#include "console/terminal_display.hpp"
#include "console/terminal_glyphs.hpp"

struct screen;   // ncurses' SCREEN
struct _win_st;  // ncurses' WINDOW

namespace verdure::console::terminal {

// What wget_wch returned: a key code (KEY_CODE_YES) or a character.
struct RawKey {
  bool is_key_code;
  std::uint32_t value;
};

class CursesSession {
 public:
  // Throws TerminalUnavailable, having drawn nothing, when the device is not a terminal or
  // TERM names none that terminfo knows or that can address the cursor.
  CursesSession(TerminalDevice device, GlyphSet glyphs);
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  ColourTier tier() const { return tier_; }
  int input_fd() const { return device_.input_fd; }
  int line_count() const;
  int column_count() const;
  // The size of a character cell in pixels, as the terminal reports it; 0 when it does not.
  int cell_width() const { return cell_width_; }
  int cell_height() const { return cell_height_; }

  // Blanks the whole terminal; the next Update draws every cell afresh.
  void Clear();
  // A code page 437 glyph at 0-based terminal row and column.
  void PutGlyph(int row, int column, std::uint8_t character, CellLook look);
  // A picture symbol (a Unicode block element, or a blank).
  void PutSymbol(int row, int column, char32_t symbol, CellLook look);
  // Plain ASCII text in the terminal's normal colours, cut at the right edge.
  void PutText(int row, int column, std::string_view text);
  // Sends the terminal what changed.
  void Update();
  // Whether the terminal can save and restore its cursor, which SendAt needs.
  bool CanSendAt() const;
  // Sends `bytes` (an image in a graphics protocol) with the cursor at row and column, and
  // puts the cursor back where ncurses believes it is.
  void SendAt(int row, int column, std::string_view bytes);

  // Takes the terminal's size as it is now; true when it changed.
  bool TakeSize();
  // The next key typed, or nothing at once.
  std::optional<RawKey> ReadKey();
  void Beep();

  // Gives the terminal back for a while (the program stops or ends); Resume takes it again
  // and draws everything afresh at the next Update.
  void Suspend();
  void Resume();

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  // Ends ncurses on the terminal (endwin, unless it is suspended) and frees it.
  struct EndScreen {
    void operator()(screen* ended) const;
  };

  void SetUpColours();
  void ReadCellSize();

  TerminalDevice device_;
  GlyphSet glyphs_;
  ColourTier tier_ = ColourTier::kMonochrome;
  std::unique_ptr<std::FILE, CloseFile> input_;
  std::unique_ptr<std::FILE, CloseFile> output_;
  std::unique_ptr<screen, EndScreen> screen_;
  _win_st* keyboard_ = nullptr;  // keys are read through a window of their own, never drawn
  int cell_width_ = 0;
  int cell_height_ = 0;
};

}  // namespace verdure::console::terminal
