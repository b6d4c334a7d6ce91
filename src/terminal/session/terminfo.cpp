// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/session/terminfo.hpp"

#include <cstdint>

// terminfo last: its macros must not reach the other headers.
#include <curses.h>
#include <term.h>

namespace verdure::terminal {
namespace {

std::string* g_sink = nullptr;  // where AppendToSink puts what tputs sends

int AppendToSink(int byte) {
  g_sink->push_back(static_cast<char>(byte));
  return byte;
}

}  // namespace

const char* StringCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == reinterpret_cast<const char*>(static_cast<std::intptr_t>(-1))) return nullptr;
  return value;
}

std::string Expanded(const char* capability) {
  std::string bytes;
  if (capability == nullptr) return bytes;
  g_sink = &bytes;
  tputs(capability, 1, AppendToSink);
  g_sink = nullptr;
  return bytes;
}

std::string ExpandedCapability(const char* name) {
  return Expanded(StringCapability(name));
}

}  // namespace verdure::terminal
