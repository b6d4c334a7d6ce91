// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_folding.hpp"

namespace verdure::cp437 {

std::string FoldForSearch(std::string_view text) {
  std::string folded(text.size(), ' ');
  for (std::size_t i = 0; i < text.size(); ++i) {
    folded[i] = kSearchFolding[static_cast<std::uint8_t>(text[i])];
  }
  return folded;
}

}  // namespace verdure::cp437
