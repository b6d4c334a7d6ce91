// SPDX-License-Identifier: GPL-3.0-or-later
// Texts made safe to print: controls and direction marks as escapes, the rest kept.
#include <gtest/gtest.h>

#include <string_view>

#include "console/printable.hpp"

namespace verdure::console {
namespace {

TEST(Printable, ShowsControlsAndDirectionControlsAsEscapes) {
  const struct {
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"A\tB\x1b", "A\\u0009B\\u001B"},
      {"\x7f", "\\u007F"},
      {"\u0080 \u009B \u009F", "\\u0080 \\u009B \\u009F"},
      {"\u202A \u202E", "\\u202A \\u202E"},
      {"\u2066 \u2069", "\\u2066 \\u2069"},
      {"\u00A0\u2029\u202F\u2065\u206A è€☺", "\u00A0\u2029\u202F\u2065\u206A è€☺"},
      {"\x9b[2J \xc2", "\\x9B[2J \\xC2"},  // bytes of no character: 0x9B is a CSI too
      {"/tmp/\x1b]0;x\x07", "/tmp/\\u001B]0;x\\u0007"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace verdure::console
