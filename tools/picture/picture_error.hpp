// SPDX-License-Identifier: GPL-3.0-or-later
// The one kind of failure of the picture tools: a message for the person who ran them.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "console/printable.hpp"

namespace verdure::picture {

struct PictureToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file name as the messages show it, in quotes, its controls escaped.
inline std::string Quoted(const std::filesystem::path& path) {
  return '"' + console::Printable(path.string()) + '"';
}

}  // namespace verdure::picture
