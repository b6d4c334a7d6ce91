// SPDX-License-Identifier: GPL-3.0-or-later
#include "pty/virtual_terminal.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "console/cp437.hpp"

namespace verdure::pty {
namespace {

// A 256-colour terminal shows the PC's colours within this much of each RGB channel.
constexpr int kColourTolerance = 10;

// Colours 16-255 as xterm defines them (libvterm's own colour cube is spaced otherwise): a
// 6x6x6 cube of the levels 0, 95, 135, 175, 215, 255, then 24 greys from 8 in steps of 10.
console::Rgb Xterm256Rgb(int index) {
  // The grey ramp runs from 8 at index 232 to 238 at 255, so the sum fits the byte.
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  constexpr std::uint8_t kLevels[] = {0, 95, 135, 175, 215, 255};
  // Red is the most significant base-6 digit and blue the least: index 196 gives cube 180, digits
  // 5, 0, 0, thus 255, 0, 0. An index below 16 would make this negative, so RgbOf keeps those
  // away.
  const int cube = index - 16;
  return {kLevels[cube / 36], kLevels[cube / 6 % 6], kLevels[cube % 6]};
}

// Takes the colour by value because libvterm's conversion overwrites it in place. Indexes 0-15 and
// default colours go through the emulator's palette.
console::Rgb RgbOf(const VTermScreen* screen, VTermColor colour) {
  if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx >= 16) {
    return Xterm256Rgb(colour.indexed.idx);
  }
  vterm_screen_convert_color_to_rgb(screen, &colour);
  return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

int IndexOf(const VTermColor& colour) {
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

}  // namespace

VirtualTerminal::VirtualTerminal(int rows, int columns)
    : rows_(rows), columns_(columns), vterm_(vterm_new(rows, columns)) {
  vterm_set_utf8(vterm_, 1);
  // From here libvterm holds a pointer to this object, and later one to callbacks_, so the object
  // must stay where it is; hence no copying.
  vterm_output_set_callback(vterm_, OnOutput, this);
  screen_ = vterm_obtain_screen(vterm_);
  // Without this the screen layer keeps no alternate buffer and a switch to it would never reach
  // OnSetTermProp.
  vterm_screen_enable_altscreen(screen_, 1);
  callbacks_.settermprop = OnSetTermProp;
  callbacks_.bell = OnBell;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  // The hard reset comes after the callbacks are set, so the properties it initialises are
  // reported to this object too.
  vterm_screen_reset(screen_, 1);
}

VirtualTerminal::~VirtualTerminal() {
  // Frees the screen layer as well; screen_ must not be freed on its own.
  vterm_free(vterm_);
}

void VirtualTerminal::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  graphics_.Read(
      bytes, [this](std::string_view text) { vterm_input_write(vterm_, text.data(), text.size()); },
      [this] {
        // Read when asked, not before, so the place includes the text already written during this
        // same Feed.
        VTermPos cursor{};
        vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &cursor);
        return std::pair{cursor.row, cursor.col};
      });
  vterm_screen_flush_damage(screen_);
}

VTermPos VirtualTerminal::cursor() const {
  VTermPos place{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &place);
  return place;
}

void VirtualTerminal::Resize(int rows, int columns) {
  // Text and Dump take their bounds from these copies, so they must change together with the
  // emulator's size.
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
}

ScreenCell VirtualTerminal::Cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  ScreenCell result;
  // Only the cell's first code point is kept; combining marks after it are dropped.
  result.character = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  result.foreground = RgbOf(screen_, cell.fg);
  result.background = RgbOf(screen_, cell.bg);
  result.foreground_index = IndexOf(cell.fg);
  result.background_index = IndexOf(cell.bg);
  result.default_foreground = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
  result.default_background = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
  result.bold = cell.attrs.bold != 0;
  result.blink = cell.attrs.blink != 0;
  // Reported apart: the foreground and background above are not swapped for a reversed cell.
  result.reverse = cell.attrs.reverse != 0;
  return result;
}

std::string VirtualTerminal::Text(int row, int column, int length) const {
  // Clamped at the right edge: with 80 columns, ten cells from column 75 give five.
  const int end = length < 0 ? columns_ : std::min(columns_, column + length);
  std::string text;
  for (int c = column; c < end; ++c) cp437::AppendUtf8(text, Cell(row, c).character);
  return text;
}

std::string VirtualTerminal::Dump() const {
  std::string out = "     +" + std::string(static_cast<std::size_t>(columns_), '-') + "+\n";
  char label[16];
  for (int row = 0; row < rows_; ++row) {
    std::snprintf(label, sizeof label, "%3d  |", row);
    out += label + Text(row) + "|\n";
  }
  return out;
}

void VirtualTerminal::PressKey(VTermKey key, VTermModifier modifiers) {
  vterm_keyboard_key(vterm_, key, modifiers);
}

void VirtualTerminal::TypeCharacter(char32_t character, VTermModifier modifiers) {
  vterm_keyboard_unichar(vterm_, character, modifiers);
}

std::string VirtualTerminal::TakeOutgoing() {
  return std::exchange(outgoing_, {});
}

int VirtualTerminal::OnSetTermProp(VTermProp prop, VTermValue* value, void* self) {
  auto& terminal = *static_cast<VirtualTerminal*>(self);
  if (prop == VTERM_PROP_ALTSCREEN) {
    terminal.alternate_screen_ = value->boolean != 0;
    // Stays true once set, so a program that entered the alternate screen and left it can still be
    // told from one that never did.
    terminal.ever_alternate_screen_ |= terminal.alternate_screen_;
  }
  if (prop == VTERM_PROP_CURSORVISIBLE) terminal.cursor_visible_ = value->boolean != 0;
  if (prop == VTERM_PROP_TITLE) terminal.title_ = value->string != nullptr ? value->string : "";
  if (prop == VTERM_PROP_ICONNAME)
    terminal.icon_name_ = value->string != nullptr ? value->string : "";
  return 1;
}

int VirtualTerminal::OnBell(void* self) {
  ++static_cast<VirtualTerminal*>(self)->bells_;
  return 1;
}

void VirtualTerminal::OnOutput(const char* bytes, std::size_t length, void* self) {
  static_cast<VirtualTerminal*>(self)->outgoing_.append(bytes, length);
}

bool NearColour(console::Rgb shown, console::Rgb wanted) {
  // The bound is inclusive: 85 shown as the cube's level 95 still passes, 96 would not.
  return std::abs(shown.red - wanted.red) <= kColourTolerance &&
         std::abs(shown.green - wanted.green) <= kColourTolerance &&
         std::abs(shown.blue - wanted.blue) <= kColourTolerance;
}

std::string ScreenWords(const VirtualTerminal& terminal) {
  std::string words;
  for (int row = 0; row < terminal.rows(); ++row) {
    std::string text = terminal.Text(row);
    // On a blank row the search gives npos and everything is erased; the next search then gives
    // npos again, and npos + 1 wraps to 0, a valid position in the empty string.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) continue;
    words += (words.empty() ? "" : " ") + text;
  }
  return words;
}

}  // namespace verdure::pty
