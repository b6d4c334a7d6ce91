// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_toml_source: source texts of any content through the data tool's reading of a source
// (its nesting check, the TOML library, the shape, widths and encoding of the records, and
// the content checks). The first byte picks the layout (its value modulo 7, in the order of
// datafiles::AllFileLayouts()) and, with its top bit, the lenient build; the rest is the
// text. It checks that a source builds exactly when it has no fault, into whole records;
// that a text nested deeper than the limit is refused by the nesting check, before the TOML
// library could overflow the stack; that every message is free of characters that act on a
// terminal; and that what builds, dumped again, builds into the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "fuzz_failure.hpp"
#include "verdure-data/build_command.hpp"
#include "verdure-data/diagnostic.hpp"
#include "verdure-data/record_text.hpp"
#include "verdure-data/source_writer.hpp"
#include "verdure-data/toml_nesting.hpp"

namespace verdure::fuzz {
namespace {

// The data tool's limit (source_reader.cpp).
constexpr std::size_t kMaxNesting = 128;

// A C0 or C1 control, DEL or a direction mark, raw, in a message.
bool HoldsRawControls(std::string_view message) {
  for (std::size_t at = 0; at < message.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(message[at]);
    if (byte < 0x20 || byte == 0x7F) return true;
    const auto next = at + 1 < message.size() ? static_cast<std::uint8_t>(message[at + 1]) : 0;
    const auto third = at + 2 < message.size() ? static_cast<std::uint8_t>(message[at + 2]) : 0;
    if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) return true;
    if (byte == 0xE2 && next == 0x80 && third >= 0xAA && third <= 0xAE) return true;
    if (byte == 0xE2 && next == 0x81 && third >= 0xA6 && third <= 0xA9) return true;
    // Any byte of no well-formed character is shown escaped too, so none stays above 0x7F
    // except in the UTF-8 of a character; that part is the escaping's own test.
  }
  return false;
}

}  // namespace
}  // namespace verdure::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace verdure;
  if (size == 0) return 0;
  const auto layouts = datafiles::AllFileLayouts();
  const datafiles::FileLayout& layout = *layouts[(data[0] & 0x7F) % layouts.size()];
  const datatool::BuildOptions options{.lenient = (data[0] & 0x80) != 0};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<datatool::Diagnostic> faults;
  const auto built = datatool::BuildDataFile(layout, text, "fuzz.toml", options, faults);
  if (built.has_value() == !faults.empty()) {
    fuzz::FuzzFailure(built ? "a source with faults built"
                            : "a source without faults did not build");
  }
  for (const datatool::Diagnostic& fault : faults) {
    if (fuzz::HoldsRawControls(datatool::FormatDiagnostic(fault))) {
      fuzz::FuzzFailure("a message holds a raw control: " + fault.message);
    }
  }
  if (datatool::FindNestingDeeperThan(text, fuzz::kMaxNesting)) {
    bool told = false;
    for (const auto& fault : faults) told |= fault.message.find("levels deep") != std::string::npos;
    if (!told) fuzz::FuzzFailure("a text nested too deep was not refused for it");
  }
  if (!built) return 0;
  const auto length = static_cast<std::size_t>(layout.record_length);
  if (built->size() % length != 0) fuzz::FuzzFailure("a source built a record cut short");

  const std::string again = datatool::WriteSource(layout, datatool::DecodeFile(layout, *built));
  std::vector<datatool::Diagnostic> again_faults;
  const auto rebuilt =
      datatool::BuildDataFile(layout, again, "again.toml", {.lenient = true}, again_faults);
  if (!rebuilt || *rebuilt != *built) {
    fuzz::FuzzFailure("the dump of a built file builds other bytes" +
                      (again_faults.empty() ? "" : ": " + again_faults[0].message));
  }
  return 0;
}
