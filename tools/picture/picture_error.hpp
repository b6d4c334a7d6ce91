// SPDX-License-Identifier: GPL-3.0-or-later
// The one kind of failure of the picture tools: a message for the person who ran them.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace verdure::picture {

struct PictureToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file name as the messages show it.
inline std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = path.string();
  quoted.insert(quoted.begin(), '"');
  quoted.push_back('"');
  return quoted;
}

}  // namespace verdure::picture
