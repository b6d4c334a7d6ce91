// SPDX-License-Identifier: GPL-3.0-or-later
#include "open_descriptors.hpp"

#include <filesystem>
#include <iterator>

namespace verdure::fuzz {

std::size_t OpenDescriptorCount() {
  // The iterator's own descriptor is counted each time alike.
  const std::filesystem::directory_iterator descriptors("/proc/self/fd");
  return static_cast<std::size_t>(
      std::distance(descriptors, std::filesystem::directory_iterator{}));
}

}  // namespace verdure::fuzz
