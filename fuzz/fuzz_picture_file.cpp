// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_picture_file: title pictures of any size and content. The input is written as the
// picture file and loaded twice: through the loader alone, with a sink that checks that
// every piece it is handed lies inside the picture memory, and through the start-up on a
// headless colour display.
//
// From the header it works out what a load must give: the data bytes that the file holds
// (as many as the length field says, fewer when the file ends first) at the header's
// offset on, those meant for beyond the memory's 16,384 bytes dropped, every other byte 0;
// and a failure ("Bad file mode") exactly when the file holds less than its header and
// data. Both loads must give exactly that: the start-up shows the picture until a key and
// then the DisclaimerScreen, or ends through the fatal error report written over the
// picture. No descriptor may stay open.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "console/console.hpp"
#include "console/program_end.hpp"
#include "datafiles/screen_image_file.hpp"
#include "datafiles/title_picture.hpp"
#include "fuzz_directory.hpp"
#include "fuzz_failure.hpp"
#include "harness/temp_dir.hpp"
#include "headless/headless_display.hpp"
#include "open_descriptors.hpp"
#include "shell/startup.hpp"

namespace verdure::fuzz {
namespace {

using console::kPictureMemorySize;
using console::PictureMemory;

struct ExpectedLoad {
  PictureMemory memory{};
  bool fails = true;
};

ExpectedLoad ExpectedLoadOf(std::span<const std::uint8_t> file) {
  ExpectedLoad expected;
  if (file.size() < datafiles::kScreenImageHeaderSize) return expected;
  datafiles::ScreenImageHeaderBytes header_bytes{};
  std::copy_n(file.begin(), header_bytes.size(), header_bytes.begin());
  const datafiles::ScreenImageHeader header = datafiles::DecodeScreenImageHeader(header_bytes);
  const auto data = file.subspan(datafiles::kScreenImageHeaderSize);
  const std::size_t present = std::min<std::size_t>(header.length, data.size());
  for (std::size_t k = 0; k < present && header.offset + k < kPictureMemorySize; ++k) {
    expected.memory[header.offset + k] = data[k];
  }
  expected.fails = present < header.length;
  return expected;
}

void CheckLoaderAlone(const ExpectedLoad& expected) {
  PictureMemory memory{};
  const auto error = datafiles::LoadScreenImageFile(
      datafiles::kTitlePictureFile,
      [&memory](std::size_t offset, std::span<const std::uint8_t> bytes) {
        if (offset >= kPictureMemorySize || bytes.size() > kPictureMemorySize - offset) {
          FuzzFailure("the loader handed on " + std::to_string(bytes.size()) + " bytes at " +
                      std::to_string(offset) + ", past the picture memory");
        }
        std::copy(bytes.begin(), bytes.end(), memory.begin() + static_cast<std::ptrdiff_t>(offset));
      });
  if (error.has_value() != expected.fails) {
    FuzzFailure(expected.fails ? "the loader took a short file"
                               : "the loader refused a whole file");
  }
  if (error && *error != console::FatalError::kBadFileMode) {
    FuzzFailure("a short file gave " + std::string(console::MessageOf(*error)));
  }
  if (memory != expected.memory) FuzzFailure("the loader stored other bytes than the file's");
}

bool ShowsText(const console::ScreenModel& screen, std::string_view text) {
  for (int row = 1; row <= console::kRows; ++row) {
    if (headless::BytesAt(screen, row, 1, console::kColumns).find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void CheckStartUp(const ExpectedLoad& expected) {
  headless::HeadlessDisplay display;
  display.TypeText(" ");
  console::Console console(display);
  bool reported = false;
  try {
    shell::RunStartUp(console);
    FuzzFailure("the start-up returned without the DisclaimerScreen's key");
  } catch (const headless::ScriptExhausted&) {
    // The key left the picture; the DisclaimerScreen waits for the next.
  } catch (const console::ProgramEnd& end) {
    if (end.status != 1) FuzzFailure("the fatal error report ended with status 0");
    reported = true;
  }
  if (reported != expected.fails) {
    FuzzFailure(expected.fails ? "the start-up took a short file"
                               : "the start-up reported a whole file");
  }
  if (display.frames().empty()) FuzzFailure("the start-up showed nothing");
  const console::ScreenModel& picture = display.frames().front();
  if (picture.mode != console::DisplayMode::kPicture) FuzzFailure("no picture shown", picture);
  if (picture.picture_colours != datafiles::kTitlePictureColours) {
    FuzzFailure("the picture has the wrong colours");
  }
  if (picture.picture != expected.memory)
    FuzzFailure("the picture shows other bytes than the file's");
  if (reported && !ShowsText(picture, "Bad file mode")) {
    FuzzFailure("the report does not say \"Bad file mode\"", picture);
  }
  if (!reported && display.frames().back().mode != console::DisplayMode::kText) {
    FuzzFailure("the DisclaimerScreen is not in text mode");
  }
}

}  // namespace
}  // namespace verdure::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  verdure::fuzz::EnterFuzzDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace verdure;
  const std::span<const std::uint8_t> file(data, size);
  test::WriteFile(datafiles::kTitlePictureFile, std::string(file.begin(), file.end()));
  const fuzz::ExpectedLoad expected = fuzz::ExpectedLoadOf(file);
  const std::size_t descriptors = fuzz::OpenDescriptorCount();
  fuzz::CheckLoaderAlone(expected);
  fuzz::CheckStartUp(expected);
  if (fuzz::OpenDescriptorCount() != descriptors)
    fuzz::FuzzFailure("the picture file was left open");
  return 0;
}
