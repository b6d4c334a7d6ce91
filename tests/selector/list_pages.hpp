// SPDX-License-Identifier: GPL-3.0-or-later
// The eight list pages as their views draw them: for each layout of the selector's table, the
// view that shows it, the keys that lead there, and the names the view lists.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "headless/headless_display.hpp"
#include "selector/list_layouts.hpp"

namespace verdure::selector {

struct ListPage {
  const ListLayout* layout;
  void (*view)(console::Console&);
  std::string_view keys;                    // typed one at a time from the view's start
  std::span<const std::string_view> names;  // of the whole list, the page's among them
  std::string_view Name(int index) const;   // of the page's item at 0-based `index`
};

const std::vector<ListPage>& ListPages();
const ListPage& PageNamed(std::string_view name);

// Runs the page's view on `console` until it waits on the page's list: the console then
// shows the page as the program does, its bar on the first item.
void DrawListPage(console::Console& console, headless::HeadlessDisplay& display,
                  const ListPage& page);

}  // namespace verdure::selector
