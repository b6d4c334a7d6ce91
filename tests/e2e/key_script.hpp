// SPDX-License-Identifier: GPL-3.0-or-later
// A script of keys for the end-to-end tests, and the screens the program must show under it.
//
// A script is a list of steps; each step is what the user types at one wait of the program:
// a text (one burst of keys, most often a single key) or one key without a character (an
// arrow). The same script runs twice: in this process on the headless display, which gives
// the screen model at every wait, and in the real program on a pseudo-terminal, whose screen
// must then equal that model cell by cell (ProgramInPty::PlayScript).
//
//   testing::TempWorkingDirectory directory;
//   CopyBundledData(directory.path());
//   const Script script = {" ", " ", "2", " ", kDown, kReturn};
//   const HeadlessRun expected = RunHeadless(script);  // in the working directory
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/focus.hpp"
#include "console/key.hpp"
#include "console/screen_model.hpp"
#include "headless/keys.hpp"

namespace verdure::e2e {

struct Step {
  // The UTF-8 characters typed in one burst; "\r" is RETURN.
  Step(const char* text);  // NOLINT: implicit, so that a script reads as a list of keys
  Step(console::Key key);  // NOLINT
  std::vector<console::Key> keys;
  // The keys as a failure message shows them.
  std::string Describe() const;
};

using Script = std::vector<Step>;

using keys::kDown;
using keys::kLeft;
using keys::kReturn;
using keys::kRight;
using keys::kUp;

// `count` copies of `step`, each a step of its own.
Script Repeat(const Step& step, int count);
// The steps of `first`, then those of `second`.
Script operator+(Script first, const Script& second);

// Through the title picture and the disclaimer to the main menu.
inline const Script kToMainMenu = {" ", " "};

struct HeadlessRun {
  // The screen at each wait: [0] before the first step, [i] after step i. Shorter than the
  // script plus one when the program ended within it.
  std::vector<console::ScreenModel> screens;
  // The focus noted for each of `screens`.
  std::vector<console::Focus> focuses;
  // How long the program paused, all pauses together, before it waited on each screen.
  std::vector<std::chrono::milliseconds> pauses;
  std::optional<int> exit_status;  // when the program ended
  int bells = 0;
};

// Runs the whole program on the headless display of a colour screen, in the working
// directory, until it ends or waits after the last step.
HeadlessRun RunHeadless(const Script& script);

// Copies the seven bundled data files and the title picture into `directory`.
void CopyBundledData(const std::filesystem::path& directory);

}  // namespace verdure::e2e
