// SPDX-License-Identifier: GPL-3.0-or-later
// A data file that cannot be opened ends each view through the fatal error report, which
// names the place in the record-file layer where the failure arose.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datafiles/file_layouts.hpp"
#include "harness/case_name.hpp"
#include "views/view_test.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

struct FailureCase {
  const char* name;
  void (*view)(console::Console&);
  const datafiles::FileLayout* file;  // a directory stands where it should be
  const char* keys;                   // what reaches the opening of the file
};

class DataFileFailures : public test::ViewTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DataFileFailures, EndTheViewThroughTheFatalErrorReport) {
  const FailureCase& c = GetParam();
  std::filesystem::create_directory(std::string(c.file->file_name));
  display.TypeText(c.keys);
  display.TypeText("x");  // dismisses the report
  const test::RunEnd end = Run([&] { c.view(console); });
  ASSERT_EQ(end.status, 1) << headless::Dump(screen());
  bool reported = false;
  for (int row = 1; row <= console::kRows; ++row) {
    reported |= Row(row).starts_with("Path/File access error in module record_file at line ");
  }
  EXPECT_TRUE(reported) << headless::Dump(screen());
  EXPECT_EQ(display.batches_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    AllViews, DataFileFailures,
    ::testing::Values(
        FailureCase{"Vegetables", VegetablesView, &datafiles::kVegetablesFile, ""},
        FailureCase{"Characteristics", CharacteristicsView, &datafiles::kCharacteristicsFile, ""},
        FailureCase{"Ailments", AilmentsView, &datafiles::kAilmentsFile, ""},
        // Item 1's record is in PRECOR.DAT, opened once the item is chosen.
        FailureCase{"Preparations", PreparationsView, &datafiles::kPreparationsFile, " \r"},
        FailureCase{"Elements", ElementsView, &datafiles::kElementsFile, ""}),
    test::CaseName{});

}  // namespace
}  // namespace verdure::views
