// SPDX-License-Identifier: GPL-3.0-or-later
// The number of file descriptors the process holds open, to catch a file left open.
#pragma once

#include <cstddef>

namespace verdure::fuzz {

std::size_t OpenDescriptorCount();

}  // namespace verdure::fuzz
