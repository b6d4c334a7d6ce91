// SPDX-License-Identifier: GPL-3.0-or-later
// Reading UTF-8 one character at a time: the text of key events and the PSF2 Unicode table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace verdure::window {

// The character that starts at `at`, which moves past it (past one byte when it is not
// valid UTF-8: overlong forms, surrogates and code points past U+10FFFF are not).
std::optional<char32_t> NextUtf8(std::span<const std::uint8_t> bytes, std::size_t& at);

}  // namespace verdure::window
