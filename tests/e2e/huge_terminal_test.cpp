// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever size a terminal reports, the program keeps no more than it needs for its 80x25
// screen: its peak memory on the title picture, the main menu and a list stays within 2 MB of
// that on a terminal of 80x25, and it still ends well and gives the terminal back.
#include <gtest/gtest.h>

#include <string>

#include "harness/key_script.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::e2e {
namespace {

constexpr long kMostGrowthKb = 2048;

struct PeakRun {
  long peak_kb = -1;
  std::optional<ExitStatus> exit;
  termios modes{};
};

// Through the title picture and the main menu to the list of vegetables and out again, on
// a terminal that reports `rows` x `columns` (the emulator stays 80x25).
PeakRun RunOnReportedSize(const std::filesystem::path& directory, int rows, int columns) {
  ProgramOptions options;
  options.working_directory = directory;
  options.reported_rows = rows;
  options.reported_columns = columns;
  ProgramInPty program(options);
  PeakRun run;
  program.Settle();
  for (const char* key : {" ", " ", "2", " "}) {
    program.Type(key);
    program.Settle();
  }
  run.peak_kb = program.PeakResidentKb();
  for (const char* key : {"M", "8", "s"}) {
    program.Type(key);
    program.Settle();
  }
  run.exit = program.WaitForExit();
  run.modes = program.Modes();
  return run;
}

TEST(HugeTerminalTest, PeakMemoryDoesNotGrowWithTheSizeTheTerminalReports) {
  test::TempWorkingDirectory directory;
  CopyBundledData(directory.path());
  const PeakRun usual = RunOnReportedSize(directory.path(), console::kRows, console::kColumns);
  ASSERT_GT(usual.peak_kb, 0);
  ASSERT_EQ(usual.exit, ExitedWith(0));
  for (const auto& [rows, columns] : {std::pair{1000, 1000}, std::pair{4000, 4000},
                                      std::pair{30000, 30000}, std::pair{25, 30000}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    const PeakRun huge = RunOnReportedSize(directory.path(), rows, columns);
    EXPECT_LE(huge.peak_kb, usual.peak_kb + kMostGrowthKb) << "80x25: " << usual.peak_kb << " kB";
    EXPECT_EQ(huge.exit, ExitedWith(0));
    EXPECT_TRUE(SameModes(FreshTerminalModes(), huge.modes));
  }
}

}  // namespace
}  // namespace verdure::e2e
