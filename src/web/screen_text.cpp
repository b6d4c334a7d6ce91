// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/screen_text.hpp"

#include <string_view>

#include "console/cp437.hpp"

namespace verdure::web {
namespace {

// The shades, the single and double lines and the blocks: boxes and bars, not words.
constexpr bool DrawsLines(std::uint8_t character) {
  return character >= 0xB0 && character <= 0xDF;
}

constexpr bool IsBlankForReading(std::uint8_t character) {
  return console::IsBlank(character) || DrawsLines(character);
}

// What a screen reader says for the title picture, which has no words of its own.
constexpr std::string_view kPictureText = "Immagine di apertura.";

// The words of `cp437`, without the line characters and the blanks at either end.
std::string Trimmed(std::string cp437) {
  for (char& character : cp437) {
    if (IsBlankForReading(static_cast<std::uint8_t>(character))) character = ' ';
  }
  const std::size_t first = cp437.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = cp437.find_last_not_of(' ');
  return cp437::ToUtf8(std::string_view(cp437).substr(first, last - first + 1));
}

}  // namespace

std::string RowText(const console::ScreenModel& model, int row) {
  std::string cp437(console::kColumns, ' ');
  for (int column = 0; column < console::kColumns; ++column) {
    const std::uint8_t character = model.At(row, column).character;
    if (!IsBlankForReading(character))
      cp437[static_cast<std::size_t>(column)] = static_cast<char>(character);
  }
  return Trimmed(cp437);
}

std::string FocusText(const console::Focus& focus) {
  if (focus.kind == console::FocusKind::kNone) return {};
  std::string text = Trimmed(focus.label);
  if (focus.kind == console::FocusKind::kItem && focus.count > 0) {
    text += ", " + std::to_string(focus.position) + " di " + std::to_string(focus.count);
  }
  return text;
}

ScreenReading::Update ScreenReading::Follow(const console::ScreenModel& model,
                                            const console::Focus& focus) {
  Update update;
  int last_changed = -1;
  for (int row = 0; row < console::kRows; ++row) {
    std::string text = RowText(model, row);
    auto& mirrored = rows_[static_cast<std::size_t>(row)];
    if (text == mirrored) continue;
    mirrored = std::move(text);
    update.rows.set(static_cast<std::size_t>(row));
    last_changed = row;
  }
  const bool new_screen = !followed_ || model.mode != mode_ || update.rows.count() >= 2;
  const bool focus_moved = focus != focus_;
  followed_ = true;
  mode_ = model.mode;
  focus_ = focus;
  if (new_screen) {
    update.announcement = WholeScreen(model.mode, focus);
  } else if (focus_moved && focus.kind != console::FocusKind::kNone) {
    update.announcement = FocusText(focus);
  } else if (last_changed >= 0) {
    update.announcement = rows_[static_cast<std::size_t>(last_changed)];
  }
  return update;
}

std::string ScreenReading::WholeScreen(console::DisplayMode mode,
                                       const console::Focus& focus) const {
  std::string text(mode == console::DisplayMode::kPicture ? kPictureText : "");
  for (const std::string& row : rows_) {
    if (row.empty()) continue;
    if (!text.empty()) text += '\n';
    text += row;
  }
  // The highlighted item last, so that the visitor knows where the bar stands.
  if (focus.kind == console::FocusKind::kItem) text += "\n" + FocusText(focus);
  return text;
}

}  // namespace verdure::web
