// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/session/terminfo.hpp"

#include <cstdint>

#include "terminal/session/terminfo_checks.hpp"

// terminfo last: its macros must not reach the other headers.
#include "terminal/session/curses_library.hpp"

namespace verdure::terminal {
const char* StringCapability(const char* name) {
  const char* value = Curses().tigetstr(name);
  if (value == reinterpret_cast<const char*>(static_cast<std::intptr_t>(-1))) return nullptr;
  return value;
}

std::string Expanded(const char* capability) {
  if (capability == nullptr) return {};
  return WithoutPadding(capability);
}

std::string ExpandedCapability(const char* name) {
  return Expanded(StringCapability(name));
}

}  // namespace verdure::terminal
