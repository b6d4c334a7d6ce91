#include "console/entry_field.hpp"

#include "console/text.hpp"

namespace verdure::console {
namespace {

constexpr char kCursorLeft = 29;

// Replaces the last echoed character by a shade block and stands on it: three prints of one
// character each, since one print of all three would start with a line end at columns 79-80.
void DeleteLast(Console& console, std::string& entry) {
  if (entry.empty()) return;
  const std::string_view cursor_left(&kCursorLeft, 1);
  console.Print(cursor_left);
  console.Print("░"_cp437);
  console.Print(cursor_left);
  entry.pop_back();
}

bool IsIgnored(std::uint8_t character) {
  return (character >= 9 && character <= 12) || (character >= 28 && character <= 31);
}

}  // namespace

std::string RunEntryField(Console& console, std::string initial, int max_length) {
  std::string entry = std::move(initial);
  for (;;) {
    const Key key = console.WaitKey();
    if (key.IsExtended()) {
      if (key.scan_code == scan::kLeft) DeleteLast(console, entry);
      continue;
    }
    std::uint8_t character = key.character;
    if (character >= 'a' && character <= 'z') character = static_cast<std::uint8_t>(character - 32);
    if (character == code::kEscape) {
      entry.clear();
      break;
    }
    if (character == code::kReturn) break;
    if (character == code::kBackspace) {
      DeleteLast(console, entry);
      continue;
    }
    if (IsIgnored(character)) continue;
    console.Print(std::string(1, static_cast<char>(character)));
    entry.push_back(static_cast<char>(character));
    if (static_cast<int>(entry.size()) >= max_length) break;
  }
  console.Position(std::nullopt, std::nullopt, 0);
  console.Print(std::string(static_cast<std::size_t>(max_length) - entry.size(), ' '));
  return entry;
}

}  // namespace verdure::console
