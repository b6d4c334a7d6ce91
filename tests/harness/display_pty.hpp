// SPDX-License-Identifier: GPL-3.0-or-later
// A TerminalDisplay in this process, on a pseudo-terminal of a given size whose master side a
// thread of its own reads, so that a test or a benchmark sees exactly the bytes the display
// sends, and can type keys and resize the terminal.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "console/screen_model.hpp"
#include "terminal/output/terminal_palette.hpp"
#include "terminal/terminal_display.hpp"

namespace verdure::pty {

struct DisplayPtyOptions {
  int rows = console::kRows;
  int columns = console::kColumns;
  std::string term = "xterm-256color";
  // Further environment variables while the display lives (the ones that tell which
  // terminal this is start out unset).
  std::vector<std::pair<std::string, std::string>> environment;
  // The display's minimum contrast (--contrast).
  std::optional<double> minimum_contrast;
  // As a terminal does, the device's attributes are told whenever asked for; the colours of
  // the palette only where given here, in answer to an OSC 4 query.
  std::optional<terminal::TerminalPalette> palette;
};

class DisplayInPty {
 public:
  explicit DisplayInPty(DisplayPtyOptions options = {});
  ~DisplayInPty();
  DisplayInPty(const DisplayInPty&) = delete;
  DisplayInPty& operator=(const DisplayInPty&) = delete;

  terminal::TerminalDisplay& display() { return *display_; }

  // Everything the display sent since the last call.
  std::string TakeOutput();
  // Bytes typed on the terminal.
  void Type(std::string_view bytes);
  // Changes the terminal's size and tells the display, as the kernel would (SIGWINCH).
  void Resize(int rows, int columns);

 private:
  class Environment {
   public:
    void Set(const std::string& name, const char* value);
    ~Environment();

   private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  };

  void Collect();
  // Answers the questions the display asked in `output`, as a terminal would.
  void Answer(std::string_view output);

  Environment environment_;
  std::string locale_before_;  // the character type, which the display sets from the environment
  int master_ = -1;
  int slave_ = -1;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string collected_;
  std::atomic<bool> stop_{false};
  std::thread collector_;
  std::optional<terminal::TerminalPalette> palette_;
  std::unique_ptr<terminal::TerminalDisplay> display_;
};

}  // namespace verdure::pty
