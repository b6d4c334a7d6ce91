// SPDX-License-Identifier: GPL-3.0-or-later
// However the program ends, it gives the terminal back exactly as it found it: its modes, the
// cursor, the normal screen with what it showed before; and once the terminal hangs up, the
// program is gone at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "datafiles/title_picture.hpp"
#include "harness/key_script.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::e2e {
namespace {

using namespace std::chrono_literals;

// What a shell showed before the program started.
constexpr std::string_view kBanner = "utente@macchina:~$ verdure";

// AddressSanitizer, when built in, reports faults itself, as the program leaves them to it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFaultsToSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFaultsToSanitizer = true;
#else
constexpr bool kFaultsToSanitizer = false;
#endif
#else
constexpr bool kFaultsToSanitizer = false;
#endif

// How long a hung-up program may take to go.
constexpr auto kHangUpTime = 1s;

enum class Ending { kKeys, kSignal, kHangUp };

struct EndingCase {
  const char* name;
  Script keys = {};  // from the start; with Ending::kKeys, the last one ends the program
  Ending ending;
  std::vector<ExitStatus> statuses;  // each way the program may end
  int signal = 0;                    // with Ending::kSignal
  void (*damage)() = nullptr;        // spoils a file of the working directory first
  bool ignore_hangup = false;        // started under nohup
  // When set, typed after `keys`; the ending comes as soon as the terminal shows
  // `while_shown`, a screen the program does not wait on.
  std::optional<Step> last_key = std::nullopt;
  const char* while_shown = nullptr;
  bool fault = false;  // a signal of a fault: AddressSanitizer reports those itself
  // The line left on standard error once the terminal is back, before " (in DIRECTORY)".
  const char* trace = nullptr;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << c.name;
}

class ProgramEndingTest : public ::testing::TestWithParam<EndingCase> {
 protected:
  ProgramEndingTest() { CopyBundledData(directory_.path()); }

  test::TempWorkingDirectory directory_;
};

// Half of the picture's data: the header promises more than the file holds. The start-up
// ends in a fatal error report.
void CutTitlePicture() {
  const std::string picture = test::ReadFile(datafiles::kTitlePictureFile);
  test::WriteFile(datafiles::kTitlePictureFile, picture.substr(0, picture.size() / 2));
}

// Two vegetables' records only: the third shows the message of a missing record.
void CutVegetables() {
  const std::string file = test::ReadFile(datafiles::kVegetablesFile.file_name);
  test::WriteFile(
      datafiles::kVegetablesFile.file_name,
      file.substr(0, 2 * static_cast<std::size_t>(datafiles::kVegetablesFile.record_length)));
}

TEST_P(ProgramEndingTest, GivesTheTerminalBackAsItWas) {
  const EndingCase& c = GetParam();
  if (c.fault && kFaultsToSanitizer) GTEST_SKIP() << "the sanitizer reports faults";
  if (c.damage != nullptr) c.damage();
  const HeadlessRun expected = RunHeadless(c.keys);
  ProgramOptions options;
  options.working_directory = directory_.path();
  options.ignore_hangup = c.ignore_hangup;
  options.banner = std::string(kBanner) + "\n";
  ProgramInPty program(options);
  ASSERT_TRUE(program.PlayScript(c.keys, expected));
  if (c.last_key) {
    program.TypeStep(*c.last_key);
    ASSERT_TRUE(program.WaitUntil([&] {
      return ScreenWords(program.terminal()).find(c.while_shown) != std::string::npos;
    })) << program.Dump();
  }

  const auto before_end = std::chrono::steady_clock::now();
  if (c.ending == Ending::kSignal) program.Signal(c.signal);
  if (c.ending == Ending::kHangUp) program.HangUp();
  const std::optional<ExitStatus> status =
      program.WaitForExit(c.ending == Ending::kHangUp ? kHangUpTime : kPatience);
  ASSERT_TRUE(status.has_value()) << "still running " << program.Dump();
  EXPECT_NE(std::find(c.statuses.begin(), c.statuses.end(), *status), c.statuses.end())
      << ::testing::PrintToString(*status);
  if (c.ending == Ending::kKeys) {
    EXPECT_EQ(expected.exit_status, status->code);
  }
  if (c.ending == Ending::kHangUp) {
    EXPECT_LT(std::chrono::steady_clock::now() - before_end, kHangUpTime);
    return;  // no terminal is left to look at
  }

  EXPECT_TRUE(SameModes(FreshTerminalModes(), program.Modes()));
  const pty::VirtualTerminal& terminal = program.terminal();
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_FALSE(terminal.alternate_screen());
  // The normal screen as the shell left it, with nothing of the program's screens on it: only
  // the line a fatal error leaves there, naming the file and the directory it was looked in.
  std::string expected_words(kBanner);
  if (c.trace != nullptr) {
    expected_words += " " + std::string(c.trace) + " (in " +
                      std::filesystem::canonical(directory_.path()).string() + ")";
  }
  EXPECT_EQ(ScreenWords(terminal), expected_words) << program.Dump();
}

const Script kToRecord = kToMainMenu + Script{"2", " ", kReturn};

// A signal whose default action ends the process, sent on the main menu.
EndingCase Ender(const char* name, int signal) {
  return {.name = name,
          .keys = kToMainMenu,
          .ending = Ending::kSignal,
          .statuses = {KilledBy(signal)},
          .signal = signal};
}
EndingCase Fault(const char* name, int signal) {
  EndingCase ending = Ender(name, signal);
  ending.fault = true;
  return ending;
}

const Script kToMissingRecord = kToMainMenu + Script{"2", " ", kDown, kDown};

const EndingCase kEndings[] = {
    {"ExitConfirmed", kToMainMenu + Script{"8", "s"}, Ending::kKeys, {ExitedWith(0)}},
    {.name = "FatalErrorReport",
     .keys = {" "},
     .ending = Ending::kKeys,
     .statuses = {ExitedWith(1)},
     .damage = CutTitlePicture,
     .trace = "verdure: Bad file mode: zolbena.scr"},
    {"SIGTERM", kToMainMenu, Ending::kSignal, {KilledBy(SIGTERM)}, SIGTERM},
    {"SIGHUP", kToMainMenu, Ending::kSignal, {KilledBy(SIGHUP)}, SIGHUP},
    {"SIGINT", kToMainMenu, Ending::kSignal, {KilledBy(SIGINT)}, SIGINT},
    {"SIGQUIT", kToMainMenu, Ending::kSignal, {KilledBy(SIGQUIT)}, SIGQUIT},
    Ender("SIGPIPE", SIGPIPE),
    Ender("SIGUSR1", SIGUSR1),
    Ender("SIGUSR2", SIGUSR2),
    Ender("SIGALRM", SIGALRM),
    Ender("SIGVTALRM", SIGVTALRM),
    Ender("SIGPROF", SIGPROF),
    Ender("SIGXCPU", SIGXCPU),
    Ender("SIGXFSZ", SIGXFSZ),
    Ender("SIGIO", SIGIO),
    Ender("SIGPWR", SIGPWR),
    Ender("SIGSYS", SIGSYS),
    Ender("SIGTRAP", SIGTRAP),
    Ender("SIGRTMIN", SIGRTMIN),
    Ender("SIGRTMAX", SIGRTMAX),
    Fault("SIGSEGV", SIGSEGV),
    Fault("SIGBUS", SIGBUS),
    Fault("SIGFPE", SIGFPE),
    Fault("SIGILL", SIGILL),
    Fault("SIGABRT", SIGABRT),
    {"SIGTERM_OnTheTitlePicture", {}, Ending::kSignal, {KilledBy(SIGTERM)}, SIGTERM},
    {"SIGINT_OnARecord", kToRecord, Ending::kSignal, {KilledBy(SIGINT)}, SIGINT},
    {.name = "SIGTERM_OnTheFatalErrorReport",
     .ending = Ending::kSignal,
     .statuses = {KilledBy(SIGTERM)},
     .signal = SIGTERM,
     .damage = CutTitlePicture},
    // While the message of a missing record stands, a pause in which no key is read.
    {.name = "SIGTERM_DuringAMessage",
     .keys = kToMissingRecord,
     .ending = Ending::kSignal,
     .statuses = {KilledBy(SIGTERM)},
     .signal = SIGTERM,
     .damage = CutVegetables,
     .last_key = kReturn,
     .while_shown = "Numero di codice"},
    // The shell passes the SIGHUP on; the program may see its input end first and end itself.
    {"HangUp", kToMainMenu, Ending::kHangUp, {KilledBy(SIGHUP), ExitedWith(1)}},
    {"HangUpOnARecord", kToRecord, Ending::kHangUp, {KilledBy(SIGHUP), ExitedWith(1)}},
    {.name = "HangUpUnderNohup",
     .keys = kToMainMenu,
     .ending = Ending::kHangUp,
     .statuses = {ExitedWith(1)},
     .ignore_hangup = true},
    {.name = "HangUpUnderNohupOnTheFatalErrorReport",
     .ending = Ending::kHangUp,
     .statuses = {ExitedWith(1)},
     .damage = CutTitlePicture,
     .ignore_hangup = true},
    {.name = "HangUpUnderNohupDuringAMessage",
     .keys = kToMissingRecord,
     .ending = Ending::kHangUp,
     .statuses = {ExitedWith(1)},
     .damage = CutVegetables,
     .ignore_hangup = true,
     .last_key = kReturn,
     .while_shown = "Numero di codice"},
};

INSTANTIATE_TEST_SUITE_P(Endings, ProgramEndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& test) { return std::string(test.param.name); });

// A terminal that stops reading (a stalled link, a frozen window) leaves the program in a
// write that does not go on; a signal still ends it at once, with the terminal's modes given
// back. The sequences that would leave the alternate screen find no room: they are not sent.
class StalledTerminalTest : public ::testing::TestWithParam<int> {
 protected:
  StalledTerminalTest() { CopyBundledData(directory_.path()); }

  test::TempWorkingDirectory directory_;
};

TEST_P(StalledTerminalTest, ASignalEndsTheProgramAtOnce) {
  ProgramOptions options;
  options.working_directory = directory_.path();
  ProgramInPty program(options);
  ASSERT_TRUE(program.WaitForScreen(RunHeadless({}).screens.front()));
  // The title picture in block symbols is drawn anew, tens of kilobytes, at each new size of
  // the terminal, which reads none of it.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (int resize = 0; !program.WaitsToWrite(); ++resize) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the writes never had to wait";
    program.Resize(resize % 2 == 0 ? 30 : 25, 100);
    std::this_thread::sleep_for(20ms);
  }

  program.Signal(GetParam());
  EXPECT_EQ(program.WaitForExitWithoutReading(kHangUpTime), KilledBy(GetParam()));
  EXPECT_TRUE(SameModes(FreshTerminalModes(), program.Modes()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledTerminalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

}  // namespace
}  // namespace verdure::e2e
