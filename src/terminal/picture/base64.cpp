// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/base64.hpp"

#include <algorithm>

namespace verdure::terminal {
namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t start = 0; start < bytes.size(); start += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < count ? bytes[start + i] : 0u);
    }
    // Three bytes make four digits; a last group of one or two bytes makes two or three, and
    // '=' fills the rest.
    for (std::size_t digit = 0; digit < 4; ++digit) {
      text += digit <= count ? kDigits[(group >> (18 - 6 * digit)) & 0x3F] : '=';
    }
  }
  return text;
}

}  // namespace verdure::terminal
