// The terminal changes size under the program: while it is too small the program says so in
// place of its screen; once it is large enough again the screen comes back whole, centred on
// a larger terminal, and the program goes on where it was.
#include <gtest/gtest.h>

#include <string>

#include "e2e/key_script.hpp"
#include "e2e/pty_harness.hpp"
#include "support/temp_dir.hpp"

namespace verdure::e2e {
namespace {

struct ResizeCase {
  const char* name;
  Script keys;  // to the screen the terminal is resized on
  Step next;    // a key there, after the resizing
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
  *out << c.name;
}

std::string TooSmallMessage(int rows, int columns) {
  return "Finestra troppo piccola: servono almeno 80 colonne e 25 righe (ora " +
         std::to_string(columns) + "x" + std::to_string(rows) + ").";
}

class ProgramResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ProgramResizeTest, AsksForRoomWhileSmallAndComesBackWhole) {
  const ResizeCase& c = GetParam();
  testing::TempWorkingDirectory directory;
  CopyBundledData(directory.path());
  const HeadlessRun expected = RunHeadless(c.keys + Script{c.next});
  ASSERT_EQ(expected.screens.size(), c.keys.size() + 2);
  const console::ScreenModel& resized_on = expected.screens[c.keys.size()];
  ProgramOptions options;
  options.working_directory = directory.path();
  ProgramInPty program(options);
  ASSERT_TRUE(program.PlayScript(c.keys, expected));

  for (const auto& [rows, columns] : {std::pair{24, 80}, std::pair{25, 79}, std::pair{20, 70}}) {
    program.Resize(rows, columns);
    const std::string message = TooSmallMessage(rows, columns);
    EXPECT_TRUE(program.WaitUntil([&] { return ScreenWords(program.terminal()) == message; }))
        << "expected only: " << message << "\n"
        << program.Dump();
  }
  program.Resize(25, 80);
  ASSERT_TRUE(program.WaitForScreen(resized_on));
  program.Resize(30, 100);
  ASSERT_TRUE(program.WaitForScreen(resized_on));
  program.TypeStep(c.next);
  EXPECT_TRUE(program.WaitForScreen(expected.screens.back()));
}

const ResizeCase kScreens[] = {
    {"TitlePicture", {}, " "},
    {"List", kToMainMenu + Script{"2", " ", kDown}, kDown},
    {"Record", kToMainMenu + Script{"2", " ", kDown, kReturn}, " "},
};

INSTANTIATE_TEST_SUITE_P(Screens, ProgramResizeTest, ::testing::ValuesIn(kScreens),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::e2e
