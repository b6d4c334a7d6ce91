// SPDX-License-Identifier: GPL-3.0-or-later
// Base64 (RFC 4648, with padding), in which the graphics protocols carry image files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace verdure::terminal {

std::string Base64(std::span<const std::uint8_t> bytes);

}  // namespace verdure::terminal
