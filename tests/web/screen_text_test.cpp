// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as words: the rows of the page's mirror and what a screen reader is told.
#include "web/screen_text.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "console/cp437.hpp"

namespace verdure::web {
namespace {

using console::Focus;
using console::FocusKind;
using console::ScreenModel;

// Writes UTF-8 `text` into `model` from 0-based `row`, `column`, as code page 437.
void Put(ScreenModel& model, int row, int column, std::string_view text) {
  for (const char byte : cp437::FromUtf8(text).bytes) {
    model.At(row, column++).character = static_cast<std::uint8_t>(byte);
  }
}

Focus ItemFocus(std::string_view label, int position, int count) {
  return {.kind = FocusKind::kItem,
          .row = 5,
          .column = 3,
          .label = cp437::FromUtf8(label).bytes,
          .position = position,
          .count = count};
}

TEST(RowText, ReadsTheWordsOfARowWithoutItsFrameOrBlocks) {
  struct Case {
    std::string_view drawn;
    std::string_view read;
  };
  constexpr Case kCases[] = {
      {.drawn = "", .read = ""},
      {.drawn = "   Menu   ", .read = "Menu"},
      {.drawn = "║ 3) Proprietà ║", .read = "3) Proprietà"},
      {.drawn = "╔═══════╗", .read = ""},
      {.drawn = "░▒▓█ Nota ▄▀", .read = "Nota"},
      {.drawn = "Prezzo: 12 £ ±1", .read = "Prezzo: 12 £ ±1"},
  };
  for (const Case& c : kCases) {
    ScreenModel model;
    Put(model, 4, 10, c.drawn);
    EXPECT_EQ(RowText(model, 4), c.read) << c.drawn;
  }
}

TEST(FocusText, NamesTheItemWithItsPlaceOrTheQuestionAlone) {
  EXPECT_EQ(FocusText(ItemFocus("3) Asparagi  ", 3, 45)), "3) Asparagi, 3 di 45");
  EXPECT_EQ(FocusText(ItemFocus("Lattuga", 0, 0)), "Lattuga");
  EXPECT_EQ(FocusText({.kind = FocusKind::kQuestion, .label = "Uscire? (S/N)"}), "Uscire? (S/N)");
  EXPECT_EQ(FocusText({.kind = FocusKind::kNone, .label = "ignored"}), "");
}

TEST(ScreenReading, ReadsANewScreenWholeThenOnlyWhatMoved) {
  ScreenReading reading;
  ScreenModel list;
  Put(list, 0, 30, "ELENCO DELLE VERDURE");
  Put(list, 3, 2, "1) Aglio");
  Put(list, 4, 2, "2) Asparagi");
  Put(list, 24, 0, "INVIO per la scheda");

  const ScreenReading::Update first = reading.Follow(list, ItemFocus("1) Aglio", 1, 45));
  EXPECT_EQ(first.rows.count(), 4u);
  EXPECT_TRUE(first.rows.test(24));
  EXPECT_EQ(first.announcement,
            "ELENCO DELLE VERDURE\n1) Aglio\n2) Asparagi\nINVIO per la scheda\n1) Aglio, 1 di 45");
  EXPECT_EQ(reading.row(4), "2) Asparagi");
  EXPECT_EQ(reading.row(1), "");

  // The bar moves: the cells' colours change, their words do not.
  list.At(3, 2).attribute = console::MakeAttribute(console::kBlack, console::kWhite);
  const ScreenReading::Update moved = reading.Follow(list, ItemFocus("2) Asparagi", 2, 45));
  EXPECT_TRUE(moved.rows.none());
  EXPECT_EQ(moved.announcement, "2) Asparagi, 2 di 45");

  // Shown again as it is (a blink, a key without meaning): nothing to tell.
  const ScreenReading::Update again = reading.Follow(list, ItemFocus("2) Asparagi", 2, 45));
  EXPECT_TRUE(again.rows.none());
  EXPECT_EQ(again.announcement, "");

  // One row of words changes (a field being typed in): that row.
  Put(list, 24, 0, "Cerca: ag");
  const ScreenReading::Update typed = reading.Follow(list, ItemFocus("2) Asparagi", 2, 45));
  EXPECT_EQ(typed.rows.count(), 1u);
  EXPECT_EQ(typed.announcement, "Cerca: ag la scheda");

  // A record replaces the list: read whole, with no item.
  ScreenModel record;
  Put(record, 1, 0, "ASPARAGO");
  Put(record, 3, 0, "Semina: marzo");
  const ScreenReading::Update opened = reading.Follow(record, Focus{});
  EXPECT_EQ(opened.announcement, "ASPARAGO\nSemina: marzo");
}

TEST(ScreenReading, SaysWhenThePictureIsShown) {
  ScreenReading reading;
  ScreenModel text;
  Put(text, 10, 0, "Avvio");
  reading.Follow(text, Focus{});
  ScreenModel picture;
  picture.mode = console::DisplayMode::kPicture;
  const ScreenReading::Update shown = reading.Follow(picture, Focus{});
  EXPECT_TRUE(shown.rows.test(10));
  EXPECT_EQ(shown.announcement, "Immagine di apertura.");
}

}  // namespace
}  // namespace verdure::web
