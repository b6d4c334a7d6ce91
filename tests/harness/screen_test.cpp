// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/screen_test.hpp"

#include <cstdio>

#include "console/cp437.hpp"
#include "console/program_end.hpp"

namespace verdure::test {

// The two exceptions caught are ordinary ways for a script to end; others pass on to the test.
// `status` stays -1 unless ProgramEnd brought one.
RunEnd RunScript(const std::function<void()>& body) {
  RunEnd end;
  try {
    body();
    end.returned = true;
  } catch (const headless::ScriptExhausted&) {
    end.script_exhausted = true;
  } catch (const console::ProgramEnd& program_end) {
    end.status = program_end.status;
  }
  return end;
}

::testing::AssertionResult TextIsAt(const console::ScreenModel& model, int row, int column,
                                    std::string_view expected) {
  // The length is counted in screen cells, not in UTF-8 bytes: '─' takes three bytes in UTF-8 but
  // one in code page 437. Counting bytes would read past the expected text and fail the
  // comparison.
  const auto length = static_cast<int>(cp437::FromUtf8(expected).bytes.size());
  const std::string actual = headless::TextAt(model, row, column, length);
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " column " << column << ": expected \""
                                       << expected << "\", found \"" << actual << "\"\n"
                                       << headless::Dump(model);
}

::testing::AssertionResult AttributeIsAt(const console::ScreenModel& model, int row, int column,
                                         int length, console::Attribute attribute) {
  // Stops at the first cell that differs, so the message names the leftmost one. A `length` of 0
  // passes.
  for (int c = column; c < column + length; ++c) {
    const console::Attribute actual = headless::AttributeAt(model, row, c);
    if (actual != attribute) {
      char message[96];
      std::snprintf(message, sizeof message, "row %d column %d: attribute %02X, expected %02X\n",
                    row, c, actual, attribute);
      return ::testing::AssertionFailure() << message << headless::Dump(model);
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace verdure::test
