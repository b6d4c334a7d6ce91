// SPDX-License-Identifier: GPL-3.0-or-later
// Recognises a list page on a shown screen and checks its highlight bar.
//
// A list page is told apart from every other screen by its item numbers: each item's
// number stands right-aligned in the two cells after its bar's first cell, followed by
// ")", on the item's row, and the numbers and places differ from page to page.
#pragma once

#include <string>

#include "console/screen_model.hpp"
#include "selector/list_layouts.hpp"

namespace verdure::fuzz {

// The layout of the list page that `screen` shows, or null when it shows no list page.
const selector::ListLayout* ListLayoutShown(const console::ScreenModel& screen);

// What is wrong with the colours of a list page drawn with `layout`; empty when exactly
// one item's bar is wholly in the highlight Attribute and every other cell of the screen
// is in the normal Attribute, the colours the page was drawn in.
std::string HighlightFault(const console::ScreenModel& screen, const selector::ListLayout& layout);

}  // namespace verdure::fuzz
