// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal emulator in memory (libvterm): the bytes a program writes go in, and the cells,
// colours and modes a user would see come out, and the images it was sent, decoded
// (GraphicsReader). The oracle of the end-to-end tests.
#pragma once

#include <vterm.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/attribute.hpp"
#include "pty/terminal_images.hpp"

namespace verdure::pty {

// One cell as the terminal shows it.
struct ScreenCell {
  char32_t character = U' ';  // a blank for an empty cell
  console::Rgb foreground{};  // colours as RGB, through the emulator's palette
  console::Rgb background{};
  int foreground_index = -1;  // the palette index when the colour was given as one, else -1
  int background_index = -1;
  bool default_foreground = false;  // the terminal's default colours
  bool default_background = false;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// True when the colours differ by no more than a 256-colour terminal's nearest colour does.
bool NearColour(console::Rgb shown, console::Rgb wanted);

class VirtualTerminal {
 public:
  VirtualTerminal(int rows, int columns);
  ~VirtualTerminal();
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  // What the program wrote.
  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // 0-based terminal row and column.
  ScreenCell Cell(int row, int column) const;
  // `length` cells from row and column as UTF-8; a whole row with the default arguments.
  std::string Text(int row, int column = 0, int length = -1) const;
  // Every row, for failure messages.
  std::string Dump() const;

  bool alternate_screen() const { return alternate_screen_; }
  bool ever_alternate_screen() const { return ever_alternate_screen_; }
  bool cursor_visible() const { return cursor_visible_; }
  // Where the cursor stands, 0-based, visible or not.
  VTermPos cursor() const;
  int bells() const { return bells_; }
  // The window title and icon name the program set; empty when it set none.
  const std::string& title() const { return title_; }
  const std::string& icon_name() const { return icon_name_; }
  // The graphics commands it was sent, in order.
  const std::vector<GraphicsCommand>& graphics() const { return graphics_.commands(); }

  // Types a key as this terminal would send it in its present modes (application cursor
  // keys or not); the bytes wait in TakeOutgoing with the emulator's answers to queries.
  void PressKey(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
  void TypeCharacter(char32_t character, VTermModifier modifiers = VTERM_MOD_NONE);
  // What the terminal sends the program.
  std::string TakeOutgoing();

 private:
  static int OnSetTermProp(VTermProp prop, VTermValue* value, void* self);
  static int OnBell(void* self);
  static void OnOutput(const char* bytes, std::size_t length, void* self);

  int rows_;
  int columns_;
  VTerm* vterm_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  std::string outgoing_;
  GraphicsReader graphics_;
  bool alternate_screen_ = false;
  bool ever_alternate_screen_ = false;
  bool cursor_visible_ = true;
  int bells_ = 0;
  std::string title_;
  std::string icon_name_;
};

// All rows of the terminal, each trimmed, joined with single blanks.
std::string ScreenWords(const VirtualTerminal& terminal);

}  // namespace verdure::pty
