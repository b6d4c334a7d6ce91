// SPDX-License-Identifier: GPL-3.0-or-later
#include "key_script.hpp"

namespace verdure::fuzz {

// The last batch is the one being filled, so the vector starts with one and back() is valid
// throughout the loop.
KeyBatches DecodeKeyScript(std::span<const std::uint8_t> input) {
  KeyBatches batches(1);
  std::size_t keys = 0;
  for (std::size_t i = 0; i < input.size() && keys < kMaxScriptKeys; ++i) {
    if (input[i] == kBatchEnd) {
      // Line feeds in a row, or at the start, add no empty batch.
      if (!batches.back().empty()) batches.emplace_back();
      continue;
    }
    if (input[i] == 0) {
      if (++i == input.size()) break;  // a lone 0 at the end is half a key
      batches.back().push_back(console::Key::Extended(input[i]));
    } else {
      batches.back().push_back(console::Key::Char(input[i]));
    }
    ++keys;
  }
  // Drops the batch opened by a final line feed; empty input thus gives no batches.
  if (batches.back().empty()) batches.pop_back();
  return batches;
}

std::string KeyScriptOf(console::Key key) {
  if (key.IsExtended()) return {'\0', static_cast<char>(key.scan_code)};
  return {static_cast<char>(key.character)};
}

}  // namespace verdure::fuzz
