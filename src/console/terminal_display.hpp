// The terminal back end: shows the screen model on a real terminal and reads its keys.
//
// The 80x25 screen is drawn in the terminal's alternate screen, centred when the
// terminal is larger, with every cell's code page 437 glyph and colours. The terminal is
// given back as it was found when the display is destroyed, and also on SIGTERM, SIGHUP,
// SIGINT and SIGQUIT, and while the program is stopped.
#pragma once

#include <memory>
#include <stdexcept>

#include "console/display.hpp"

namespace verdure::console {

// The program cannot run on this terminal; `what()` says why, for standard error.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TerminalDisplay final : public Display {
 public:
  // Takes over the terminal on standard input and output; throws TerminalUnavailable.
  TerminalDisplay();
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void Show(const ScreenModel& model) override;
  void ReadKeys(KeyQueue& queue, bool wait) override;
  void Bell() override;
  void Pause(std::chrono::milliseconds duration) override;
  bool HasColour() const override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace verdure::console
