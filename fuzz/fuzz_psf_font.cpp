// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_psf_font: console font files of any content, through the window's PSF reader. The
// input is parsed as it stands (ParseFont), read from a plain file and from a gzip-compressed
// one (LoadFont): all three must give the same font or the same error, except that the file
// reader refuses what is larger than any console font. Bytes that start with neither PSF
// magic are no font. No descriptor may stay open.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "frame/psf_font.hpp"
#include "fuzz_directory.hpp"
#include "fuzz_failure.hpp"
#include "harness/temp_dir.hpp"
#include "open_descriptors.hpp"
#include "window/psf_font_file.hpp"

namespace verdure::fuzz {
namespace {

// Larger than the file reader takes (psf_font_file.cpp); such inputs are compared no further.
constexpr std::size_t kLargestFontFile = 1 << 20;

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
  if (bytes.size() < magic.size()) return false;
  std::size_t at = 0;
  for (const std::uint8_t byte : magic) {
    if (bytes[at++] != byte) return false;
  }
  return true;
}

std::string Describe(const window::FontResult& result) {
  if (const auto* error = std::get_if<window::FontError>(&result)) {
    return "error " + std::to_string(static_cast<int>(*error));
  }
  return "a font";
}

bool Same(const window::FontResult& a, const window::FontResult& b) {
  if (a.index() != b.index()) return false;
  if (const auto* error = std::get_if<window::FontError>(&a)) {
    return *error == std::get<window::FontError>(b);
  }
  return std::get<window::Font>(a).glyphs == std::get<window::Font>(b).glyphs;
}

void WriteCompressed(const char* path, std::span<const std::uint8_t> bytes) {
  gzFile file = gzopen(path, "wb");
  if (file == nullptr) FuzzFailure("cannot write the compressed font");
  if (!bytes.empty() && gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) !=
                            static_cast<int>(bytes.size())) {
    FuzzFailure("cannot compress the font");
  }
  gzclose(file);
}

}  // namespace
}  // namespace verdure::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  verdure::fuzz::EnterFuzzDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace verdure;
  const std::span<const std::uint8_t> bytes(data, size);
  const window::FontResult parsed = window::ParseFont(bytes);
  const bool psf1 = fuzz::StartsWith(bytes, {0x36, 0x04});
  const bool psf2 = fuzz::StartsWith(bytes, {0x72, 0xB5, 0x4A, 0x86});
  if (!psf1 && !psf2 && !fuzz::Same(parsed, window::FontError::kNotPsf)) {
    fuzz::FuzzFailure("bytes without a PSF magic gave " + fuzz::Describe(parsed));
  }
  if (!fuzz::Same(parsed, window::ParseFont(bytes))) fuzz::FuzzFailure("two parses differ");
  if (size > fuzz::kLargestFontFile) return 0;

  const std::size_t descriptors = fuzz::OpenDescriptorCount();
  // A file that is itself gzip data is read uncompressed by the file reader.
  const bool gzip_magic = fuzz::StartsWith(bytes, {0x1F, 0x8B});
  test::WriteFile("font.psf", std::string(bytes.begin(), bytes.end()));
  const window::FontResult plain = window::LoadFont("font.psf");
  if (!gzip_magic && !fuzz::Same(plain, parsed)) {
    fuzz::FuzzFailure("the plain file gave " + fuzz::Describe(plain) + ", the bytes " +
                      fuzz::Describe(parsed));
  }
  fuzz::WriteCompressed("font.psf.gz", bytes);
  const window::FontResult compressed = window::LoadFont("font.psf.gz");
  if (!fuzz::Same(compressed, parsed)) {
    fuzz::FuzzFailure("the compressed file gave " + fuzz::Describe(compressed) + ", the bytes " +
                      fuzz::Describe(parsed));
  }
  if (fuzz::OpenDescriptorCount() != descriptors) fuzz::FuzzFailure("a font file was left open");
  return 0;
}
