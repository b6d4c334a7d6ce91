// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of the real program: `verdure` runs in a pseudo-terminal of a given size,
// its output goes into a VirtualTerminal, and the test types keys and reads the screen back.
//
//   testing::TempWorkingDirectory directory;             // the data files go here
//   WriteTitlePicture(directory.path(), BandedPicture());  // the start-up needs one
//   ProgramOptions options;
//   options.working_directory = directory.path();
//   ProgramInPty program(options);
//   ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
//   program.Type("8");
//   ASSERT_TRUE(program.WaitForText(12, 19, "Sei sicuro")) << program.Dump();
//
// Rows and columns are those of the program's 80x25 screen, 1-based like the Console's,
// wherever the screen stands on a larger terminal. Every wait has a timeout; it returns once
// its condition holds and the program has finished writing the screen (no output for 50 ms).
//
// A whole screen is checked against the screen model the program drew, as the headless run of
// the same keys gives it (key_script.hpp):
//
//   const HeadlessRun expected = RunHeadless(kToMainMenu);
//   ASSERT_TRUE(program.PlayScript(kToMainMenu, expected));  // every screen on the way
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/attribute.hpp"
#include "console/focus.hpp"
#include "console/screen_model.hpp"
#include "e2e/key_script.hpp"
#include "pty/charset_reader.hpp"
#include "pty/pty_process.hpp"
#include "pty/virtual_terminal.hpp"
#include "support/pictures.hpp"

namespace verdure::e2e {

using namespace std::chrono_literals;

// Long enough for a loaded machine and a sanitizer build; a passing wait returns at once.
inline constexpr std::chrono::milliseconds kPatience = 10s;

// The size of a character cell that the pseudo-terminal reports, in pixels: the picture's
// place on the terminal follows from it.
inline constexpr int kCellWidthPixels = 8;
inline constexpr int kCellHeightPixels = 16;

struct ProgramOptions {
  std::filesystem::path working_directory;
  // The program to start, `arguments` after it; empty: this build's verdure.
  std::filesystem::path program;
  int rows = console::kRows;
  int columns = console::kColumns;
  std::string term = "xterm-256color";  // empty: TERM unset
  std::vector<std::string> arguments;
  std::vector<std::string> environment;  // NAME=VALUE, over the defaults (LANG=C.UTF-8)
  // The character set the terminal reads the output in, as iconv names it: that of the locale
  // the environment gives the program. Empty: UTF-8.
  std::string charset;
  bool ignore_hangup = false;  // started with SIGHUP ignored, as nohup does
  // Written on the terminal before the program starts, as a shell's prompt would be; the
  // normal screen must show it again once the program has ended.
  std::string banner;
};

using pty::CharsetReader;
using pty::ExitedWith;
using pty::ExitStatus;
using pty::IsLineDrawing;
using pty::KilledBy;
using pty::LocaleInstalled;
using pty::NearColour;
using pty::PlainRun;
using pty::ScreenCell;
using pty::ScreenWords;
using testing::BandedPicture;

class ProgramInPty {
 public:
  explicit ProgramInPty(const ProgramOptions& options);
  // The program is killed if it still runs.
  ProgramInPty(const ProgramInPty&) = delete;
  ProgramInPty& operator=(const ProgramInPty&) = delete;

  // --- Keys ---

  // Bytes, as typed on the terminal ("\r" is RETURN).
  void Type(std::string_view bytes);
  // A key as the terminal sends it in its present modes (arrows, function keys).
  void Press(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
  // The keys of a script's step, as the terminal sends them.
  void TypeStep(const Step& step);

  // --- Waiting ---

  // Reads the program's output until `condition` holds; false on timeout.
  bool WaitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = kPatience);
  // Until the UTF-8 `text` stands at 1-based row and column of the program's screen.
  bool WaitForText(int row, int column, std::string_view text,
                   std::chrono::milliseconds timeout = kPatience);
  // Until no output came for `quiet`.
  bool Settle(std::chrono::milliseconds quiet = 150ms,
              std::chrono::milliseconds timeout = kPatience);
  // Until the program ended; nothing on timeout.
  std::optional<ExitStatus> WaitForExit(std::chrono::milliseconds timeout = kPatience);
  // Until the program ended, reading nothing of what it writes, as a terminal that stopped
  // reading would; nothing on timeout.
  std::optional<ExitStatus> WaitForExitWithoutReading(std::chrono::milliseconds timeout);
  // Through the title picture and the disclaimer to the main menu, one key each.
  bool GoToMainMenu();
  // Until the terminal shows `model` (ScreenMatches); on timeout, how it differs.
  ::testing::AssertionResult WaitForScreen(const console::ScreenModel& model,
                                           std::chrono::milliseconds timeout = kPatience);
  // Waits for the headless run's first screen, then types each step of `script` and waits
  // for the screen that follows it, up to the step at which the headless run ended; on each
  // screen with a focus the terminal's cursor must stand on it. Where the
  // program paused before a wait (the fatal error report drops keys typed in its pause), the
  // next step comes only once the terminal has been quiet for twice the pause.
  ::testing::AssertionResult PlayScript(const Script& script, const HeadlessRun& expected);

  // --- The program's screen (1-based rows and columns) ---

  pty::ScreenCell Cell(int row, int column) const;
  std::string Text(int row, int column, int length) const;
  std::string RowText(int row) const;
  // Where the screen's row 1, column 1 stands on the terminal (0-based).
  int top() const;
  int left() const;
  // The whole terminal and the program's state, for failure messages.
  std::string Dump() const;
  const pty::VirtualTerminal& terminal() const { return terminal_; }
  // Passes when the terminal's cursor stands on the first cell of `focus`, noted on `model`.
  ::testing::AssertionResult CursorIsOn(const console::ScreenModel& model,
                                        const console::Focus& focus) const;
  // The terminal's reading of the output in its character set.
  const CharsetReader& output_charset() const { return output_charset_; }

  // Passes when every cell from `column` for `length` cells shows `attribute`'s colours (as
  // near as a 256-colour terminal shows them) and blinking.
  ::testing::AssertionResult AttributeIsAt(int row, int column, int length,
                                           console::Attribute attribute) const;

  // Passes when the whole terminal shows `model`. In text mode: every cell of the screen (rows
  // 1-24 on a terminal of 24 lines) its glyph (code 0 as a blank), its background colour and,
  // where the glyph has ink, its foreground colour and blinking, as near as the terminal's
  // colours allow. A glyph that the terminal's character set lacks may show as any printable
  // ASCII character or a character of the line-drawing set, never as a blank. In
  // picture mode: every cell of the 4:3 picture area shows only colours of the picture pixels
  // under it (one pixel around it included), so only their one colour where they all have
  // one; a row of text over the picture (the fatal error report) shows as text, from its
  // first character to its last.
  // Around the screen or the picture the terminal is blank and black. On failure: the first
  // differing cells, the model and the terminal.
  ::testing::AssertionResult ScreenMatches(const console::ScreenModel& model) const;

  // --- The pseudo-terminal and the process ---
  //
  // The program runs as the foreground job of the stand-in shell (pty_process.hpp): it can
  // be stopped, it hears of a hang-up as under a real shell, and the status seen here is its
  // own.

  // The terminal modes (termios) of the program's terminal, as they are now.
  termios Modes() const;
  // Changes the terminal's size; the kernel tells the program with SIGWINCH.
  void Resize(int rows, int columns);
  // Sends the program `signal`.
  void Signal(int signal) const;
  // Closes the terminal's master side, as closing the terminal window does.
  void HangUp();
  // True while the program is stopped (SIGTSTP).
  bool stopped() const;
  // True while the program waits in a write to the terminal that does not go on, as nobody
  // reads what it wrote.
  bool WaitsToWrite() const;

 private:
  // Reads what the program wrote, waiting up to `wait` for the first bytes.
  bool Pump(std::chrono::milliseconds wait);
  void SendToProgram(std::string_view bytes);
  void Reap(bool block);

  pty::VirtualTerminal terminal_;
  CharsetReader output_charset_;
  pty::PtyProcess process_;
  bool output_closed_ = false;
  std::optional<ExitStatus> exit_;
};

// The termios fields that make a terminal's mode.
::testing::AssertionResult SameModes(const termios& expected, const termios& actual);
// The modes of a new pseudo-terminal that nobody has changed: what the program must leave.
termios FreshTerminalModes();

// A picture file for the start-up: the picture memory as the program's title picture.
void WriteTitlePicture(const std::filesystem::path& directory,
                       const console::PictureMemory& memory);
// Runs the program without a terminal (pty::RunWithoutTerminal).
PlainRun RunWithoutTerminal(const std::vector<std::string>& arguments);

}  // namespace verdure::e2e
