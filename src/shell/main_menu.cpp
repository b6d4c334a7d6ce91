// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_menu.hpp"

#include <array>
#include <string>
#include <string_view>

#include "console/entry_field.hpp"
#include "console/framed_panel.hpp"
#include "console/info_page.hpp"
#include "console/text.hpp"
#include "shell/info_pages.hpp"
#include "views/views.hpp"

namespace verdure::shell {
namespace {

using console::Console;
using console::Key;
using console::PageText;
using console::PrintAt;

using Option = void (*)(Console&);

// What choices 1 to 7 run; each returns here when it is done.
constexpr std::array<Option, 7> kOptions = {
    InstructionsPages,   views::VegetablesView,   views::CharacteristicsView,
    views::AilmentsView, views::PreparationsView, views::ElementsView,
    MethodsPages,
};

constexpr int kExitChoice = 8;
constexpr int kEchoRow = 24;
constexpr int kEchoColumn = 67;
constexpr int kPromptColumn = 14;
constexpr std::string_view kPrompt = "Batti il numero corrispondente all'opzione desiderata"_cp437;
constexpr int kQuestionRow = 12;
constexpr int kQuestionColumn = 19;
constexpr std::string_view kQuestion = "Sei sicuro di voler abbandonare ? (s/n)"_cp437;

constexpr PageText kLabels[] = {
    {10, 6, "1) Istruzioni"_cp437},
    {10, 42, "5) Preparazioni particolari"_cp437},
    {13, 6, "2) Proprietà singole verdure"_cp437},
    {13, 42, "6) Elementi contenuti"_cp437},
    {16, 6, "3) Caratteristiche delle verdure"_cp437},
    {16, 42, "7) Modi di impiego"_cp437},
    {19, 6, "4) Affezioni curate"_cp437},
    {19, 42, "8) Uscita dal programma"_cp437},
};

void DrawMainMenu(Console& console) {
  console.SetColours(console::kBrightWhite, console::kBlue);
  console.ClearScreen();
  DrawFramedPanel(console, 2, 22);
  DrawDividerRow(console, 7);
  console.SetColours(console::kLightRed);
  PrintAt(console, 4, 5, "                      QUIRSAMBELTOFANIZZERUDOLMAS "_cp437);
  PrintAt(console, 5, 5, "                            MENU PRINCIPALE"_cp437);
  console.SetColours(console::kBrightWhite);
  for (const PageText& label : kLabels) PrintAt(console, label.row, label.column, label.text);
  console.SetColours(console::kLightCyan, console::kBlue);
  console.Position(kEchoRow, kPromptColumn, 0);
  console.Print(kPrompt);
  // The choice is typed where it is echoed; the prompt says what to type.
  console.NoteFocus({.kind = console::FocusKind::kEntry,
                     .row = kEchoRow,
                     .column = kEchoColumn,
                     .label = std::string(kPrompt)});
}

// Blanks the rejected character and stands where the next choice is echoed.
void Reprompt(Console& console) {
  console.Position(kEchoRow, kEchoColumn);
  console.Print(" ");
  console.Position(kEchoRow, kEchoColumn);
}

// Takes choices until one from 1 to 8 arrives with no "," typed behind it.
int TakeMenuChoice(Console& console) {
  for (;;) {
    const std::string choice = console::RunEntryField(console, "", 1);
    // A key typed ahead of the choice never reaches the option; a "," cancels the choice.
    const std::optional<Key> waiting = console.PollKey();
    const int number = ChoiceNumber(choice);
    if (waiting != Key::Char(',') && number >= 1 && number <= kExitChoice) return number;
    Reprompt(console);
  }
}

// Asks whether to leave; true for "s" or "S", false for "n" or "N".
bool ExitConfirmation(Console& console) {
  console.ClearScreen();
  console.Position(kQuestionRow, kQuestionColumn);
  console.PrintLine(kQuestion);
  console.NoteFocus({.kind = console::FocusKind::kQuestion,
                     .row = kQuestionRow,
                     .column = kQuestionColumn,
                     .label = std::string(kQuestion)});
  for (;;) {
    const Key key = console.WaitKey();
    if (key == Key::Char('N') || key == Key::Char('n')) return false;
    if (key == Key::Char('s') || key == Key::Char('S')) return true;
  }
}

}  // namespace

int ChoiceNumber(std::string_view choice_text) {
  if (choice_text.size() != 1 || choice_text[0] < '0' || choice_text[0] > '9') return 0;
  return choice_text[0] - '0';
}

void ShowMainMenu(Console& console) {
  for (;;) {
    DrawMainMenu(console);
    const int choice = TakeMenuChoice(console);
    if (choice == kExitChoice) {
      if (ExitConfirmation(console)) return;
      continue;
    }
    kOptions[static_cast<std::size_t>(choice - 1)](console);
  }
}

}  // namespace verdure::shell
