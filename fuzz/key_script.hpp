// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz input of fuzz_keys as keys typed at the program.
//
// Byte 0 and the byte after it are one extended key: character 0 and that scan code (so
// 00 48 is Up, 00 50 Down, 00 4B Left, 00 4D Right). A line feed (0x0A) ends a batch: the
// keys of one batch arrive together, typed ahead of the program. Every other byte is the
// ordinary key of that code page 437 character. At most kMaxScriptKeys keys are taken, so
// every run stays short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "console/key.hpp"

namespace verdure::fuzz {

inline constexpr std::size_t kMaxScriptKeys = 2000;
inline constexpr std::uint8_t kBatchEnd = 0x0A;

using KeyBatches = std::vector<std::vector<console::Key>>;

KeyBatches DecodeKeyScript(std::span<const std::uint8_t> input);

// The bytes that stand for `key` in a key script.
std::string KeyScriptOf(console::Key key);

}  // namespace verdure::fuzz
