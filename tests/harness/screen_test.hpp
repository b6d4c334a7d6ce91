// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-screen tests on the headless display.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "headless/headless_display.hpp"

namespace verdure::test {

// How a scripted run ended.
struct RunEnd {
  bool script_exhausted = false;  // the program waited for a key after the last one
  bool returned = false;          // the function returned by itself
  int status = -1;                // the exit status, when the program ended
};

// Runs `body` until it returns, ends the program, or waits after the script's last key.
RunEnd RunScript(const std::function<void()>& body);

class ScreenTest : public ::testing::Test {
 protected:
  headless::HeadlessDisplay display;
  console::Console console{display};

  const console::ScreenModel& screen() const { return console.model(); }
  std::string Row(int row) const { return headless::RowText(screen(), row); }
  std::string Text(int row, int column, int length) const {
    return headless::TextAt(screen(), row, column, length);
  }
  console::Attribute Attr(int row, int column) const {
    return headless::AttributeAt(screen(), row, column);
  }
  RunEnd Run(const std::function<void()>& body) { return RunScript(body); }
};

// Passes when the UTF-8 `expected` stands at 1-based row and column; on failure shows
// the whole screen.
::testing::AssertionResult TextIsAt(const console::ScreenModel& model, int row, int column,
                                    std::string_view expected);

// Passes when every cell from `column` for `length` cells of `row` has `attribute`.
::testing::AssertionResult AttributeIsAt(const console::ScreenModel& model, int row, int column,
                                         int length, console::Attribute attribute);

}  // namespace verdure::test
