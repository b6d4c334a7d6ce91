// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a real terminal reach the program's screens as the PC keys they are: the
// numeric keypad in application mode, Alt with a letter or digit, ESC and a byte 0 before a
// burst of keys, and the escape delay that ESCDELAY sets.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "harness/key_script.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::e2e {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// Between two writes of a case: longer than the default escape delay.
constexpr auto kBetweenWrites = 150ms;

constexpr console::Key Scan(std::uint8_t scan_code) {
  return console::Key::Extended(scan_code);
}

// The keypad's Down in the cursor keys' application mode, as the program sets it.
const std::string kDownSequence = "\x1bOB";

std::string Times(const std::string& bytes, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += bytes;
  return all;
}

struct KeyCase {
  const char* name;
  Script to;                        // from the main menu
  std::vector<std::string> writes;  // the bytes the terminal sends, kBetweenWrites apart
  Script same_as;                   // the PC keys they are, typed after `to`
  std::vector<std::string> environment = {};
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

const KeyCase kKeyCases[] = {
    // Ctrl+Alt+Space sends ESC and a byte 0: nothing typed with it may be lost.
    {.name = "EscapeAndByte0ThenFiveDowns",
     .to = {"3"},
     .writes = {"\x1b\0"s + Times(kDownSequence, 5)},
     .same_as = Script{Scan(3)} + Repeat(kDown, 5)},
    // Alt-M is an extended key the list ignores; "m" would leave it.
    {.name = "AltMOnAList",
     .to = {"3"},
     .writes = {"\x1bm" + kDownSequence},
     .same_as = {Scan(50), kDown}},
    // On an information page any key leads on, once: ESC and "8" would lead on twice.
    {.name = "AltDigitOnAPage",
     .to = {"1"},
     .writes = {"\x1b"
                "8"},
     .same_as = {Scan(127)}},
    {.name = "KeypadPlusAndMinusTurnPages",
     .to = {"3"},
     .writes = {"\x1bOk\x1bOk\x1bOm"},
     .same_as = {"+", "+", "-"}},
    {.name = "KeypadSevenOnTheMainMenu", .to = {}, .writes = {"\x1bOw"}, .same_as = {"7"}},
    {.name = "KeypadTwoAndEnter",
     .to = {},
     .writes = {"\x1bOr", "\x1bOq", "\x1bOM"},
     .same_as = {"2", "1", kReturn}},
    // The cursor keys in the form a terminal sends outside the keypad-transmit mode the
    // program asks for, whatever the terminfo entry holds.
    {.name = "CursorKeysInTheOtherForm",
     .to = {"3"},
     .writes = {"\x1b[B\x1b[B\x1b[C\x1b[A"},
     .same_as = {kDown, kDown, kRight, kUp}},
    // A terminal's reply to a question (here a colour) is no key: its digits choose nothing.
    {.name = "ATerminalReplyOnTheMainMenu",
     .to = {},
     .writes = {"\x1b]11;rgb:0000/0000/0000\x07\x1bP1$r0m\x1b\\8"},
     .same_as = {"8"}},
    // ESC and "8" apart by more than the default delay are two keys...
    {.name = "EscapeThenADigitLater",
     .to = {"1"},
     .writes = {"\x1b", "8"},
     .same_as = {"\x1b", "8"}},
    // ... but within the delay that ESCDELAY sets, Alt-8.
    {.name = "EscapeThenADigitWithinEscdelay",
     .to = {"1"},
     .writes = {"\x1b", "8"},
     .same_as = {Scan(127)},
     .environment = {"ESCDELAY=1000"}},
};

class ProgramKeysTest : public ::testing::TestWithParam<KeyCase> {
 protected:
  ProgramKeysTest() { CopyBundledData(directory_.path()); }

  test::TempWorkingDirectory directory_;
};

TEST_P(ProgramKeysTest, ActsAsThePcKeysTheyAre) {
  const KeyCase& c = GetParam();
  const Script to = kToMainMenu + c.to;
  const HeadlessRun before = RunHeadless(to);
  const HeadlessRun expected = RunHeadless(to + c.same_as);
  ASSERT_EQ(expected.screens.size(), to.size() + c.same_as.size() + 1);
  ProgramOptions options;
  options.working_directory = directory_.path();
  options.environment = c.environment;
  ProgramInPty program(options);
  ASSERT_TRUE(program.PlayScript(to, before));
  for (std::size_t i = 0; i < c.writes.size(); ++i) {
    if (i > 0) std::this_thread::sleep_for(kBetweenWrites);
    program.Type(c.writes[i]);
  }
  EXPECT_TRUE(program.WaitForScreen(expected.screens.back()));
}

// Keys typed while a message pauses the program keep the time they arrived: ESC and "m"
// typed apart during the 1.5 s message are two keys, the first leaving the Notice, the second
// the list, even though the program reads them together once the message is over.
TEST_F(ProgramKeysTest, KeysTypedApartDuringAMessageStayTwoKeys) {
  // Only the first vegetable's record: the second is missing, which the message says.
  std::filesystem::resize_file(
      directory_.path() / "VERDUR.DAT",
      static_cast<std::uintmax_t>(datafiles::kVegetablesFile.record_length));
  const Script to = kToMainMenu + Script{"2", " ", kDown, kReturn};
  const HeadlessRun before = RunHeadless(to);
  ASSERT_GT(before.pauses.back().count(), 1000) << "the message pauses";
  const HeadlessRun expected = RunHeadless(to + Script{"\x1b", "m"});
  ProgramOptions options;
  options.working_directory = directory_.path();
  ProgramInPty program(options);
  ASSERT_TRUE(program.PlayScript(kToMainMenu + Script{"2", " ", kDown},
                                 RunHeadless(kToMainMenu + Script{"2", " ", kDown})));
  program.TypeStep(kReturn);
  ASSERT_TRUE(program.WaitUntil(
      [&] { return program.RowText(12).find("Numero di codice non valido") != std::string::npos; },
      kPatience))
      << program.Dump();
  program.Type("\x1b");
  std::this_thread::sleep_for(kBetweenWrites);
  program.Type("m");
  EXPECT_TRUE(program.WaitForScreen(expected.screens.back()));
  EXPECT_TRUE(program.WaitForText(5, 33, "MENU PRINCIPALE")) << program.Dump();
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::e2e
