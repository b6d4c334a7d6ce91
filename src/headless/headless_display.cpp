// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless/headless_display.hpp"

#include <cstdio>

#include "console/cp437.hpp"

namespace verdure::headless {

using console::Attribute;
using console::kColumns;
using console::Key;
using console::KeyQueue;
using console::kRows;
using console::ScreenModel;

// Plays scripted key batches to the program and records the screens it shows. The typing methods
// append batches to one queue, and each waiting ReadKeys call takes one from its front. Show hands
// the screen to the check if there is one; otherwise it stores the screen and the current focus at
// the same index of two parallel vectors. The free functions read a model by 1-based row and
// column.
void HeadlessDisplay::Type(std::initializer_list<Key> batch) {
  script_.emplace_back(batch);
}

void HeadlessDisplay::TypeBatch(std::vector<Key> batch) {
  script_.push_back(std::move(batch));
}

void HeadlessDisplay::TypeEach(std::initializer_list<Key> keys) {
  for (Key key : keys) script_.push_back({key});
}

void HeadlessDisplay::TypeText(std::string_view text) {
  // The cast keeps bytes from 128 up positive where char is signed: 0x85 becomes 133, not -123.
  for (char byte : text) script_.push_back({Key::Char(static_cast<std::uint8_t>(byte))});
}

void HeadlessDisplay::TypeAhead(std::string_view text) {
  std::vector<Key> batch;
  for (char byte : text) batch.push_back(Key::Char(static_cast<std::uint8_t>(byte)));
  script_.push_back(std::move(batch));
}

void HeadlessDisplay::CheckEachScreen(std::function<void(const ScreenModel&)> check) {
  check_ = std::move(check);
}

void HeadlessDisplay::Show(const ScreenModel& model) {
  if (check_) {
    check_(model);
    // The check also gets repeated screens, since the comparison below is skipped.
    return;
  }
  // Consecutive identical screens (a poll that found nothing, then a wait) count once.
  if (frames_.empty() || frames_.back().cells != model.cells || frames_.back().mode != model.mode ||
      frames_.back().picture != model.picture || focuses_.back() != focus_) {
    frames_.push_back(model);
    focuses_.push_back(focus_);
  }
}

void HeadlessDisplay::ReadKeys(KeyQueue& queue, bool wait) {
  // A poll leaves the script untouched, so a loop that only polls never reaches ScriptExhausted.
  if (!wait) return;
  if (script_.empty()) throw ScriptExhausted{};
  // An empty batch, as TypeAhead gives for an empty text, still uses up one wait.
  for (Key key : script_.front()) queue.push_back(key);
  script_.pop_front();
}

std::string RowText(const ScreenModel& model, int row) {
  return TextAt(model, row, 1, kColumns);
}

std::string TextAt(const ScreenModel& model, int row, int column, int length) {
  return cp437::ToUtf8(BytesAt(model, row, column, length));
}

std::string BytesAt(const ScreenModel& model, int row, int column, int length) {
  std::string bytes;
  // Clipped at the right edge: 5 cells from column 79 give only columns 79 and 80. Row and column
  // must be at least 1.
  for (int c = column; c < column + length && c <= kColumns; ++c) {
    const std::uint8_t character = model.At(row - 1, c - 1).character;
    bytes.push_back(static_cast<char>(character));
  }
  return bytes;
}

Attribute AttributeAt(const ScreenModel& model, int row, int column) {
  return model.At(row - 1, column - 1).attribute;
}

std::string Dump(const ScreenModel& model) {
  std::string out = "     " + std::string(kColumns, '-') + "\n";
  char label[16];
  for (int row = 1; row <= kRows; ++row) {
    std::snprintf(label, sizeof label, "%3d |", row);
    out += label + RowText(model, row) + "|\n";
  }
  out += "Attributes (column:attribute where it changes):\n";
  for (int row = 1; row <= kRows; ++row) {
    std::snprintf(label, sizeof label, "%3d:", row);
    out += label;
    // No attribute 0 equals -1, so column 1 is printed even then; 07 up to column 10 and 70 after
    // it print as " 1:07 11:70".
    int previous = -1;
    for (int column = 1; column <= kColumns; ++column) {
      const int attribute = AttributeAt(model, row, column);
      if (attribute != previous) {
        std::snprintf(label, sizeof label, " %d:%02X", column, attribute);
        out += label;
        previous = attribute;
      }
    }
    out += "\n";
  }
  return out;
}

}  // namespace verdure::headless
