// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/first_vegetable.hpp"

#include <string_view>

namespace verdure::e2e {

::testing::AssertionResult VisitTheFirstVegetableAndLeave(ProgramInPty& program) {
  struct TourStep {
    std::string_view keys;  // typed once the text before them is shown
    int row;
    int column;
    std::string_view text;
  };
  // Each key waits for its screen: the main menu drops a key typed ahead of its choice.
  constexpr TourStep kSteps[] = {
      {"", 5, 33, "MENU PRINCIPALE"},
      {"2", 4, 24, "Un attimo, prima di cominciare..."},
      {" ", 3, 35, "Elenco verdure"},
      {"\r", 2, 38, "Verdura : Aglio"},  // the bar stands on the first vegetable
      {"", 4, 23, "Antisettico generale e del sangue, disinfettante"},
      {" ", 3, 35, "Elenco verdure"},
      {"m", 5, 33, "MENU PRINCIPALE"},
      {"8", 12, 19, "Sei sicuro di voler abbandonare ? (s/n)"},
  };
  if (!program.GoToMainMenu()) return ::testing::AssertionFailure() << program.Dump();
  for (const TourStep& step : kSteps) {
    program.Type(step.keys);
    if (!program.WaitForText(step.row, step.column, step.text)) {
      return ::testing::AssertionFailure()
             << "after \"" << step.keys << "\" no \"" << step.text << "\"\n"
             << program.Dump();
    }
  }
  program.Type("s");
  const std::optional<ExitStatus> status = program.WaitForExit();
  if (status != ExitedWith(0)) {
    return ::testing::AssertionFailure()
           << "ended with " << (status ? ::testing::PrintToString(*status) : "nothing") << "\n"
           << program.Dump();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace verdure::e2e
