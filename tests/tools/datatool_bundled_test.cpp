// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled data set: its sources build with no fault into the seven files of the
// program's record counts and lengths, the files shipped in data/built are that build,
// and each built file survives a dump and a build.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/temp_dir.hpp"
#include "verdure-data/build_command.hpp"
#include "verdure-data/record_text.hpp"
#include "verdure-data/source_writer.hpp"

namespace verdure::datatool {
namespace {

namespace fs = std::filesystem;

TEST(BundledDataSet, BuildsStrictlyIntoTheSevenFilesAndSurvivesADump) {
  verdure::test::TempWorkingDirectory directory;
  const fs::path out = directory.path() / "built";
  const BuildReport report = BuildDataFiles(VERDURE_DATA_SOURCE_DIR, out, {});
  for (const auto& fault : report.faults) ADD_FAILURE() << FormatDiagnostic(fault);
  ASSERT_TRUE(report.faults.empty());

  for (const auto* layout : datafiles::AllFileLayouts()) {
    SCOPED_TRACE(layout->file_name);
    const std::string bytes = verdure::test::ReadFile(out / layout->file_name);
    EXPECT_TRUE(bytes ==
                verdure::test::ReadFile(fs::path(VERDURE_DATA_BUILT_DIR) / layout->file_name))
        << "data/built is not the build of data/source: rebuild it with verdure-data build";
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(layout->record_count) *
                                static_cast<std::size_t>(layout->record_length));

    const std::string dump = WriteSource(*layout, DecodeFile(*layout, bytes));
    EXPECT_THAT(dump, ::testing::Not(::testing::HasSubstr("\\u"))) << "a clean dump";
    std::vector<Diagnostic> faults;
    EXPECT_EQ(BuildDataFile(*layout, dump, "dump.toml", {}, faults), bytes);
    EXPECT_THAT(faults, ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace verdure::datatool
