// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the fuzz targets into the folder given (fuzz/corpus): key
// scripts that visit every option and view, one valid record of each data file and a few
// faulty ones, title pictures whole, short and overlong, the bytes a terminal sends for
// keys, whole and cut short, PSF fonts of both versions, and data-tool sources and files.
//
//   build/fuzz/fuzz/fuzz_make_seeds fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "datafiles/screen_image_file.hpp"
#include "harness/psf_fixture.hpp"
#include "harness/temp_dir.hpp"
#include "headless/named_keys.hpp"
#include "key_script.hpp"
#include "sample_data.hpp"
#include "verdure-data/record_text.hpp"
#include "verdure-data/source_writer.hpp"

namespace {

namespace fs = std::filesystem;
using verdure::fuzz::kBatchEnd;
using verdure::fuzz::KeyScriptOf;
using verdure::fuzz::SampleDataFile;
using verdure::fuzz::SamplePictureFile;

// Key script pieces (key_script.hpp): each key its own batch unless joined with Ahead.
const std::string kUp = KeyScriptOf(verdure::keys::kUp);
const std::string kDown = KeyScriptOf(verdure::keys::kDown);
const std::string kLeft = KeyScriptOf(verdure::keys::kLeft);
const std::string kRight = KeyScriptOf(verdure::keys::kRight);
const std::string kReturn = KeyScriptOf(verdure::keys::kReturn);

// The keys one by one, each typed when the program waits.
std::string OneByOne(std::initializer_list<std::string> keys) {
  std::string script;
  for (const std::string& key : keys) script += key + static_cast<char>(kBatchEnd);
  return script;
}

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key + static_cast<char>(kBatchEnd);
  return keys;
}

// The title picture's key and the DisclaimerScreen's.
const std::string kStart = OneByOne({" ", " "});
const std::string kLeave = OneByOne({"8", "s"});

void Write(const fs::path& folder, std::string_view name, const std::string& bytes) {
  fs::create_directories(folder);
  verdure::test::WriteFile(folder / name, bytes);
}

void WriteKeySeeds(const fs::path& folder) {
  Write(folder, "menu_pages_and_exit",
        kStart + OneByOne({"1", " ", " ", "7", "x", " ", "7", "m", "9", "\x1B", "a", "8", "n"}) +
            kLeave);
  Write(folder, "vegetables",
        kStart + OneByOne({"2", " "}) + Repeat(kDown, 2) + OneByOne({kReturn, " "}) +
            OneByOne({kUp, kReturn, " "}) +  // item 45: missing, the message and the Notice
            OneByOne({kLeft, kRight, kRight, " ", kReturn, "x", "m"}) + kLeave);
  Write(folder, "characteristics",
        kStart +
            OneByOne(
                {"3", "+", "+", "+", kUp, kReturn, " ", "+", "-", kRight, kReturn, " ", "-", "m"}) +
            kLeave);
  Write(folder, "ailments",
        kStart + OneByOne({"4", "-", "+", kDown, kReturn, " ", "+", kLeft, kReturn, " ", "M"}) +
            kLeave);
  Write(folder, "preparations",
        kStart + OneByOne({"5", " "}) + Repeat(kDown, 7) + OneByOne({kReturn, " "}) +
            Repeat(kDown, 11) + OneByOne({kReturn, " ", kUp, kReturn, " ", "m"}) + kLeave);
  Write(folder, "elements",
        kStart + OneByOne({"6", " ", kLeft, kReturn, " ", kUp, kReturn, kRight, kDown, "m"}) +
            kLeave);
  // Typed ahead: "5" and "," together give the re-prompt; "5" and "2" start option 5.
  Write(folder, "typed_ahead",
        " " + kDown + " " + static_cast<char>(kBatchEnd) + "5," + static_cast<char>(kBatchEnd) +
            "52 " + kDown + kReturn + " m2 " + kReturn + " m8n8s");
}

void WriteRecordSeeds(const fs::path& folder) {
  const auto layouts = verdure::datafiles::AllFileLayouts();
  for (std::size_t index = 0; index < layouts.size(); ++index) {
    const auto& layout = *layouts[index];
    std::string name(layout.file_name);
    Write(folder, name, static_cast<char>(index) + SampleDataFile(layout, 1));
  }
  // Two vegetables, the second incomplete and full of the codes formatted print acts on.
  std::string codes = SampleDataFile(verdure::datafiles::kVegetablesFile, 1);
  for (const char code : std::string_view("\a\t\n\v\f\r\x1C\x1D\x1E\x1F"))
    codes += std::string(20, code);
  Write(folder, "VERDUR.DAT-control-codes", '\0' + codes);
}

void WritePictureSeeds(const fs::path& folder) {
  Write(folder, "whole", SamplePictureFile(static_cast<int>(verdure::console::kPictureMemorySize)));
  Write(folder, "small", SamplePictureFile(2000));
  Write(folder, "truncated", SamplePictureFile(16384).substr(0, 1007));
  Write(folder, "empty_data", SamplePictureFile(0));
  Write(folder, "short_header", SamplePictureFile(0).substr(0, 5));
  // Offset 16000 and 1000 bytes: the last 616 are meant for beyond the memory.
  const auto header =
      verdure::datafiles::EncodeScreenImageHeader({.offset = 16000, .length = 1000});
  Write(folder, "past_the_end",
        std::string(header.begin(), header.end()) + SamplePictureFile(1000).substr(7));
}

void WriteKeyDecoderSeeds(const fs::path& folder) {
  Write(folder, "typed_keys", "ab\r\x1bOA\x1b[5~\x7f\x03\xc3\xa8\x1b[[A\x1bOM");
  std::string downs;
  for (int i = 0; i < 5; ++i) downs += "\x1bOB";
  Write(folder, "escape_and_byte_0", std::string("\x1b\0", 2) + downs);
  std::string endless = "\x1b[";
  for (int i = 0; i < 500; ++i) endless += ";1";
  Write(folder, "endless_sequence", endless);
  Write(folder, "keypad_and_alt",
        "\x1bOk\x1bOm\x1bOp\x1bOw\x1bm\x1b"
        "1\x1bZ\x1b!");
  Write(folder, "cut_short", "\x1b[1;5\x1bO\x1b[[\xe2\x82\x1b[1;5A\x1b");
}

void WriteFontSeeds(const fs::path& folder) {
  using namespace verdure::window::test;
  const auto glyphs = RendererGlyphs();
  const auto written = [&](std::string_view name, const std::vector<std::uint8_t>& bytes) {
    Write(folder, name, std::string(bytes.begin(), bytes.end()));
  };
  written("psf1_table", Psf1Bytes(glyphs));
  written("psf1_512_no_table", Psf1Bytes(glyphs, false, 512));
  written("psf2_table", Psf2Bytes(glyphs));
  written("psf2_no_table", Psf2Bytes(glyphs, false));
  written("psf2_8x14", Psf2Bytes(glyphs, true, 8, 14));
  const auto whole = Psf2Bytes(glyphs);
  written("psf2_cut_short", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 100));
}

// Sources of two records of each file, as a dump writes them, and one nested too deep.
void WriteSourceSeeds(const fs::path& folder) {
  const auto layouts = verdure::datafiles::AllFileLayouts();
  for (std::size_t index = 0; index < layouts.size(); ++index) {
    const auto& layout = *layouts[index];
    const std::string source = verdure::datatool::WriteSource(
        layout, verdure::datatool::DecodeFile(layout, SampleDataFile(layout, 2)));
    Write(folder, std::string(layout.file_name) + "-lenient",
          static_cast<char>(index | 0x80) + source);
  }
  std::string nested = "a = ";
  for (int level = 0; level < 200; ++level) nested += "[";
  Write(folder, "nested_too_deep", '\0' + nested);
}

// Data files whole, with an incomplete last record, and full of control codes.
void WriteRoundTripSeeds(const fs::path& folder) {
  const auto layouts = verdure::datafiles::AllFileLayouts();
  for (std::size_t index = 0; index < layouts.size(); ++index) {
    const auto& layout = *layouts[index];
    Write(folder, std::string(layout.file_name) + "-incomplete",
          static_cast<char>(index) + SampleDataFile(layout, 1, 7));
  }
  std::string codes;
  for (int byte = 0; byte < 256; ++byte) codes += static_cast<char>(byte);
  Write(folder, "every_byte", '\0' + codes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path corpus = argv[1];
  WriteKeySeeds(corpus / "fuzz_keys");
  WriteRecordSeeds(corpus / "fuzz_record_file");
  WritePictureSeeds(corpus / "fuzz_picture_file");
  WriteKeyDecoderSeeds(corpus / "fuzz_key_decoder");
  WriteFontSeeds(corpus / "fuzz_psf_font");
  WriteSourceSeeds(corpus / "fuzz_toml_source");
  WriteRoundTripSeeds(corpus / "fuzz_data_round_trip");
  return 0;
}
