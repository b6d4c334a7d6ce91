// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_data_round_trip: data files of any size and content, dumped to their source by the
// data tool and built again (leniently, as a dump of any file must build): the bytes built
// are the file's, byte for byte. The first byte picks the layout (its value modulo 7, in the
// order of datafiles::AllFileLayouts()), the rest is the file. No descriptor may stay open.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "fuzz_directory.hpp"
#include "fuzz_failure.hpp"
#include "harness/temp_dir.hpp"
#include "open_descriptors.hpp"
#include "verdure-data/build_command.hpp"
#include "verdure-data/dump_command.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  verdure::fuzz::EnterFuzzDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace verdure;
  if (size == 0) return 0;
  const auto layouts = datafiles::AllFileLayouts();
  const datafiles::FileLayout& layout = *layouts[data[0] % layouts.size()];
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  test::WriteFile("FILE.DAT", file);

  const std::size_t descriptors = fuzz::OpenDescriptorCount();
  std::ostringstream source;
  if (const auto problem = datatool::DumpDataFile("FILE.DAT", layout, source)) {
    fuzz::FuzzFailure("the dump failed: " + *problem);
  }
  if (fuzz::OpenDescriptorCount() != descriptors) fuzz::FuzzFailure("the dump left a file open");

  std::vector<datatool::Diagnostic> faults;
  const auto built =
      datatool::BuildDataFile(layout, source.str(), "dump.toml", {.lenient = true}, faults);
  if (!built) {
    fuzz::FuzzFailure("the dump does not build: " +
                      (faults.empty() ? std::string("no fault said") : faults[0].message));
  }
  if (*built != file) {
    std::size_t at = 0;
    while (at < built->size() && at < file.size() && (*built)[at] == file[at]) ++at;
    fuzz::FuzzFailure("the dump builds other bytes: " + std::to_string(built->size()) +
                      " bytes for " + std::to_string(file.size()) + ", the first difference at " +
                      std::to_string(at));
  }
  return 0;
}
