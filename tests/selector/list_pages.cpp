// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_pages.hpp"

#include <stdexcept>
#include <string>

#include "datafiles/item_names.hpp"
#include "harness/screen_test.hpp"
#include "views/views.hpp"

namespace verdure::selector {

// Ties each list layout to the view that draws it and to the keys that bring the view there, so
// that a test can start from the screen the view itself paints. Lookup by name and the drawing
// both work on entries of one static table, which is built on first use and handed out by
// reference.
std::string_view ListPage::Name(int index) const {
  // Item numbers count from 1 through the whole list: on a page that starts at item 27, index 0
  // reads names[26].
  return names[static_cast<std::size_t>(layout->first_item_number - 1 + index)];
}

const std::vector<ListPage>& ListPages() {
  // The views with a Notice first take a key to leave it; "+" turns to the next page.
  static const std::vector<ListPage> kPages = {
      {&kVegetablesList, views::VegetablesView, " ", datafiles::kVegetableNames},
      {&kCharacteristics1List, views::CharacteristicsView, "", datafiles::kCharacteristicNames},
      {&kCharacteristics2List, views::CharacteristicsView, "+", datafiles::kCharacteristicNames},
      {&kCharacteristics3List, views::CharacteristicsView, "++", datafiles::kCharacteristicNames},
      {&kAilments1List, views::AilmentsView, "", datafiles::kAilmentNames},
      {&kAilments2List, views::AilmentsView, "+", datafiles::kAilmentNames},
      {&kPreparationsList, views::PreparationsView, " ", datafiles::kPreparationNames},
      {&kElementsList, views::ElementsView, " ", datafiles::kElementNames},
  };
  return kPages;
}

const ListPage& PageNamed(std::string_view name) {
  for (const ListPage& page : ListPages()) {
    if (page.layout->name == name) return page;
  }
  throw std::invalid_argument(std::string(name));
}

void DrawListPage(console::Console& console, headless::HeadlessDisplay& display,
                  const ListPage& page) {
  for (const char key : page.keys)
    display.TypeEach({console::Key::Char(static_cast<std::uint8_t>(key))});
  // A view that returns instead of waiting for another key leaves the script unexhausted, which
  // would pass off a finished screen as the page.
  if (!test::RunScript([&] { page.view(console); }).script_exhausted) {
    throw std::logic_error("the view did not wait on " + std::string(page.layout->name));
  }
}

}  // namespace verdure::selector
