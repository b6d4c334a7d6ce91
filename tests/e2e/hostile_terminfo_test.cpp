// SPDX-License-Identifier: GPL-3.0-or-later
// A terminfo entry is data from outside. One whose cursor address, colour setting or erase
// takes a string parameter would crash the interpreter that expands it, one whose padding asks
// for seconds would stall the program: the program refuses either before it touches the
// terminal, saying which capability and why, with exit status 1. An entry with short padding
// serves, and a signal still gives the terminal back.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::e2e {
namespace {

// Each entry is xterm-256color with one capability changed.
constexpr const char* kEntries = R"(verdure-evil-cup|cup taking a string,
	cup=\E[%i%p1%s;%p2%dH, use=xterm-256color,
verdure-evil-setaf|setaf taking a string,
	setaf=\E[38;5;%p1%sm, use=xterm-256color,
verdure-evil-ech|ech taking a string,
	ech=\E[%p1%sX, use=xterm-256color,
verdure-greedy-cup|cup reading a third parameter,
	cup=\E[%i%p1%d;%p2%d;%p3%dH, use=xterm-256color,
verdure-slow-sgr0|sgr0 with five seconds of padding,
	sgr0=\E(B\E[m$<5000/>, use=xterm-256color,
verdure-padded-sgr0|sgr0 with short padding,
	sgr0=\E(B\E[m$<50/>, use=xterm-256color,
)";

class HostileTerminfoTest : public ::testing::Test {
 protected:
  HostileTerminfoTest() {
    CopyBundledData(directory_.path());
    const std::string source = (directory_.path() / "entries.src").string();
    std::ofstream(source) << kEntries;
    terminfo_ = (directory_.path() / "terminfo").string();
    const std::string command = "tic -x -o '" + terminfo_ + "' '" + source + "' 2>/dev/null";
    compiled_ = std::system(command.c_str()) == 0;
  }

  ProgramOptions Options(const char* term) const {
    ProgramOptions options;
    options.working_directory = directory_.path();
    options.term = term;
    options.environment = {"TERMINFO=" + terminfo_};
    return options;
  }

  test::TempWorkingDirectory directory_;
  std::string terminfo_;
  bool compiled_ = false;
};

TEST_F(HostileTerminfoTest, AnEntryThatCannotServeIsRefusedBeforeTheTerminalIsTouched) {
  ASSERT_TRUE(compiled_) << "tic could not compile the entries";
  const struct {
    const char* term;
    const char* reason;
  } cases[] = {
      {"verdure-evil-cup", "cup prende stringhe"},
      {"verdure-evil-setaf", "setaf prende stringhe"},
      {"verdure-evil-ech", "ech prende stringhe"},
      {"verdure-greedy-cup", "cup prende troppi parametri"},
      {"verdure-slow-sgr0", "sgr0 attende 5000 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    ProgramInPty program(Options(c.term));
    EXPECT_EQ(program.WaitForExit(), ExitedWith(1)) << program.Dump();
    EXPECT_EQ(ScreenWords(program.terminal()),
              std::string("verdure: terminfo di \"") + c.term + "\" inadatto: " + c.reason + ".");
    EXPECT_FALSE(program.terminal().ever_alternate_screen());
    EXPECT_TRUE(SameModes(FreshTerminalModes(), program.Modes()));
  }
}

TEST_F(HostileTerminfoTest, ShortPaddingServesAndASignalStillGivesTheTerminalBack) {
  ASSERT_TRUE(compiled_) << "tic could not compile the entries";
  ProgramInPty program(Options("verdure-padded-sgr0"));
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  program.Signal(SIGTERM);
  EXPECT_EQ(program.WaitForExit(), KilledBy(SIGTERM));
  EXPECT_TRUE(SameModes(FreshTerminalModes(), program.Modes()));
  EXPECT_FALSE(program.terminal().alternate_screen()) << program.Dump();
  EXPECT_TRUE(program.terminal().cursor_visible());
}

}  // namespace
}  // namespace verdure::e2e
