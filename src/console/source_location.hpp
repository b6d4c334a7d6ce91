// SPDX-License-Identifier: GPL-3.0-or-later
// Where in the source something happened, for the fatal error report's location.
//
// It is std::source_location where the standard library has one. The C++ library of the
// WebAssembly tool chain has none; there the same two questions are answered from the
// compiler's builtins, which name the place of the outermost call when they stand in a
// default argument, as std::source_location::current() does.
#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#else
#include <cstdint>
#endif

namespace verdure::console {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          std::uint_least32_t line = __builtin_LINE()) noexcept {
    SourceLocation where;
    where.file_ = file;
    where.line_ = line;
    return where;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  std::uint_least32_t line_ = 0;
};
#endif

}  // namespace verdure::console
