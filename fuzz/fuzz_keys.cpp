// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_keys: any stream of keys against the whole program, from the start-up to the exit,
// in a working directory of small data files (one file missing, some shorter than their
// lists) and a title picture. The input is a key script (key_script.hpp).
//
// Besides no crash (AddressSanitizer, UndefinedBehaviorSanitizer) and no hang (every loop
// of the program waits for a key and a wait after the last key ends the run, so a loop
// that does not wait is caught by libFuzzer's -timeout), it checks:
// - on every screen the program waits on, the cursor is hidden, and a list page shows
//   exactly one item highlighted with the rest of the screen in the page's normal colours;
// - the program ends only with exit status 0: no fatal error report;
// - no data file or picture changes, and the only file created is an empty data file in
//   place of the missing one (removed again after each run).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "console/console.hpp"
#include "datafiles/file_layouts.hpp"
#include "datafiles/title_picture.hpp"
#include "fuzz_directory.hpp"
#include "fuzz_failure.hpp"
#include "harness/temp_dir.hpp"
#include "headless/headless_display.hpp"
#include "key_script.hpp"
#include "list_screen_check.hpp"
#include "sample_data.hpp"
#include "shell/program.hpp"

namespace verdure::fuzz {
namespace {

// The data files of the working directory: the vegetables and elements end before their
// lists do (their views then show their message), the characteristics lack records that
// the list names (their screens then show blank fields), and PRECOR1.DAT is missing.
struct SampleFile {
  const datafiles::FileLayout* layout;
  int whole_records;
  int extra_bytes;
};
constexpr SampleFile kSampleFiles[] = {
    {&datafiles::kVegetablesFile, 44, 365}, {&datafiles::kCharacteristicsFile, 60, 0},
    {&datafiles::kAilmentsFile, 56, 0},     {&datafiles::kPreparationsFile, 16, 0},
    {&datafiles::kPreparations2File, 5, 0}, {&datafiles::kElementsFile, 38, 0},
};
const datafiles::FileLayout& kMissingFile = datafiles::kPreparations1File;

// Every file of the working directory, as it must stay.
std::map<std::string, std::string>& ExpectedFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

void PrepareDirectory() {
  EnterFuzzDirectory();
  auto& files = ExpectedFiles();
  for (const SampleFile& sample : kSampleFiles) {
    files[std::string(sample.layout->file_name)] =
        SampleDataFile(*sample.layout, sample.whole_records, sample.extra_bytes);
  }
  files[datafiles::kTitlePictureFile] = SamplePictureFile(2000);
  for (const auto& [name, bytes] : files) test::WriteFile(name, bytes);
}

void CheckScreen(const console::ScreenModel& screen) {
  if (screen.cursor_visible) FuzzFailure("the cursor is shown", screen);
  if (const selector::ListLayout* layout = ListLayoutShown(screen)) {
    const std::string fault = HighlightFault(screen, *layout);
    if (!fault.empty()) FuzzFailure(fault, screen);
  }
}

// Checks that the run changed no file and created none but the missing data file, which
// it removes, so that the next run finds the directory as the first one did.
void CheckAndRestoreDirectory() {
  const std::filesystem::path missing = kMissingFile.file_name;
  if (std::filesystem::exists(missing)) {
    if (!test::ReadFile(missing).empty()) FuzzFailure("the missing file came back with data");
    std::filesystem::remove(missing);
  }
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    const auto expected = ExpectedFiles().find(name);
    if (expected == ExpectedFiles().end()) FuzzFailure("the program created " + name);
    if (test::ReadFile(name) != expected->second) FuzzFailure("the program changed " + name);
    ++entries;
  }
  if (entries != ExpectedFiles().size()) FuzzFailure("a file of the working directory is gone");
}

}  // namespace
}  // namespace verdure::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  verdure::fuzz::PrepareDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace verdure;
  headless::HeadlessDisplay display;
  display.CheckEachScreen(fuzz::CheckScreen);
  for (auto& batch : fuzz::DecodeKeyScript({data, size})) display.TypeBatch(std::move(batch));
  console::Console console(display);
  try {
    if (shell::RunProgram(console) != 0) {
      fuzz::FuzzFailure("the program ended through a fatal error report", console.model());
    }
  } catch (const headless::ScriptExhausted&) {
    // The keys ran out while the program waited for one: the run ends here.
  }
  fuzz::CheckAndRestoreDirectory();
  return 0;
}
