// SPDX-License-Identifier: GPL-3.0-or-later
// Round trips: the source that `dump` writes builds the same bytes again, for normal files,
// for odd ones and for random bytes; and the dump of a normal file reads as a person
// would write it.
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/printable.hpp"
#include "datatool_sources.hpp"
#include "harness/temp_dir.hpp"
#include "verdure-data/build_command.hpp"
#include "verdure-data/cli.hpp"
#include "verdure-data/record_text.hpp"
#include "verdure-data/source_writer.hpp"
#include "verdure-data/text_codec.hpp"

namespace verdure::datatool {
namespace {

using datafiles::FileLayout;
using ::testing::HasSubstr;
using ::testing::Not;

// Decoding returns no fault list here, so bytes of any kind and any length, even none, must give a
// source.
std::string Dump(const FileLayout& layout, std::string_view bytes) {
  return WriteSource(layout, DecodeFile(layout, bytes));
}

// The bytes that the dump of `bytes` builds, leniently as a dump of any file must.
std::string DumpThenBuild(const FileLayout& layout, std::string_view bytes) {
  // The source stays in a variable because a failure below prints it whole next to the fault.
  const std::string source = Dump(layout, bytes);
  std::vector<Diagnostic> faults;
  // Lenient, because the odd and random bytes would break the checks of content that a strict
  // build makes.
  const auto rebuilt = BuildDataFile(layout, source, "dump.toml", {.lenient = true}, faults);
  for (const auto& fault : faults) ADD_FAILURE() << FormatDiagnostic(fault) << "\n" << source;
  // A build without a result gives an empty string, which differs from any input that is not
  // empty, so the caller's comparison fails as well as the faults above.
  return rebuilt.value_or("");
}

// `text` padded with `filler` to `width` bytes.
std::string Field(std::string_view text, std::size_t width, char filler = ' ') {
  std::string field(text);
  // The resize pads a short text and would also cut a longer one, so a field never changes the
  // length of its record.
  field.resize(width, filler);
  return field;
}

// Both builds here take the default options, so the checks of content stay on: a dump of a valid
// file must itself be a valid source.
TEST(DataToolRoundTrip, GoodFilesOfAllLayoutsDumpCleanAndBuildStrictlyTheSame) {
  for (const auto* layout : datafiles::AllFileLayouts()) {
    SCOPED_TRACE(layout->file_name);
    std::vector<Diagnostic> faults;
    const auto built = BuildDataFile(*layout, test::ValidSource(*layout, layout->record_count),
                                     "valid.toml", {}, faults);
    ASSERT_TRUE(built);

    // None of these words belongs in the dump of a normal file: they stand for escaped characters
    // and for the keys that record odd filler, unused bytes and a cut record.
    const std::string dump = Dump(*layout, *built);
    for (const char* odd : {"\\u", "filler", "unused", "partial_length"}) {
      EXPECT_THAT(dump, Not(HasSubstr(odd)));
    }
    EXPECT_THAT(dump, HasSubstr(" records of " + std::to_string(layout->record_length)));
    const auto rebuilt = BuildDataFile(*layout, dump, "dump.toml", {}, faults);
    // The list has gathered the faults of both builds, so this one check covers the valid source
    // and its dump.
    EXPECT_THAT(faults, ::testing::IsEmpty());
    // Two optionals are compared. The first is known to hold a value, so a second build that
    // returned nothing fails here too.
    EXPECT_EQ(rebuilt, built);
  }
  std::vector<Diagnostic> faults;
  const auto vegetables =
      BuildDataFile(datafiles::kVegetablesFile, test::ValidSource(datafiles::kVegetablesFile, 45),
                    "v.toml", {}, faults);
  // Pins the form a person reads: a numbered comment for each record, one line of text a line, and
  // the accented letter as itself and not as an escape.
  EXPECT_THAT(Dump(datafiles::kVegetablesFile, *vegetables),
              HasSubstr("\n# record 2\n[[record]]\nname = \"Alghe\"\ncharacteristics = [\n"
                        "  \"characteristics 2.1 è\",\n"));
}

// A file of CARAVER.DAT's shape (fields of 40, 20, 15, 15, 15, 15 and 5 unused bytes) with
// all that a foreign file may hold.
std::string OddCharacteristicsFile() {
  // 40 + 20 + 4 * 15 + 5 = 125 bytes, one whole record. Zeros pad it throughout, so the dump can
  // say so once with the filler key and keep the texts short.
  const std::string zero_filled =
      Field("Antianemico", 40, '\0') + Field("Aglio", 20, '\0') + std::string(4 * 15 + 5, '\0');
  // Padded with spaces except where zeros follow "Aglio   " (8 characters and 7 zeros). The
  // lengths given to the string constructors keep the zero bytes inside the literals, where a
  // plain literal would end early.
  const std::string odd = Field("\x01\x1b[31mRosso\x1b[0m\x7f\xff\"\\", 40) +
                          Field(std::string_view("Ag\0lio", 6), 20) + Field("Aglio   ", 15, '\0') +
                          std::string(15, '\xDB') + Field("", 15) + Field("\t\r\n", 15) +
                          std::string("AB\0DE", 5);
  // 10 + 50 = 60 bytes, which is exactly the first two fields (40 and 20) of a third record that
  // then breaks off.
  const std::string incomplete = "Incompleto" + std::string(50, ' ');
  return zero_filled + odd + incomplete;
}

TEST(DataToolRoundTrip, OddFileSurvivesAndItsDumpSaysWhatIsOdd) {
  const std::string bytes = OddCharacteristicsFile();
  // The bytes are compared first. The dump could look right below and still lose something in the
  // way back.
  EXPECT_EQ(DumpThenBuild(datafiles::kCharacteristicsFile, bytes), bytes);

  const std::string dump = Dump(datafiles::kCharacteristicsFile, bytes);
  // The four empty vegetables after "Aglio" are left out, and no zero shows in the texts because
  // the filler key accounts for them.
  EXPECT_THAT(dump, HasSubstr("[[record]]\nfiller = \"zero\"\nname = \"Antianemico\"\n"
                              "vegetables = [\n  \"Aglio\",\n]\n"));
  // Control bytes appear as their code page 437 pictures. Byte 0xFF, a no-break space there, is
  // escaped because it would look like padding.
  EXPECT_THAT(dump, HasSubstr("name = \"☺←[31mRosso←[0m⌂\\u00A0\\\"\\\\\"\n"));
  // This record is filled with spaces, so its 7 zeros count as text and are written out. The empty
  // fourth vegetable stays, since a fifth one follows it and must keep its place.
  EXPECT_THAT(dump, HasSubstr("  \"Ag\\u0000lio\",\n  \"Aglio   \\u0000\\u0000\\u0000\\u0000"
                              "\\u0000\\u0000\\u0000\",\n  \"███████████████\",\n  \"\",\n"
                              "  \"○♪◙\",\n]\nunused = \"AB\\u0000DE\"\n"));
  // The length must be written down: the dropped spaces of the cut record could not otherwise be
  // told from bytes that were never there.
  EXPECT_THAT(dump, HasSubstr("name = \"Incompleto\"\nvegetables = []\npartial_length = 60\n"));
  EXPECT_THAT(
      dump, HasSubstr("# CARAVER.DAT: 2 records of 125 bytes and an incomplete one of 60 bytes\n"));
}

TEST(DataToolRoundTrip, OddFilesOfEveryShapeSurvive) {
  for (const auto* layout : datafiles::AllFileLayouts()) {
    SCOPED_TRACE(layout->file_name);
    const auto length = static_cast<std::size_t>(layout->record_length);
    // The edges of a record's length: nothing, a single zero, exactly one record, one byte less,
    // two records, and one byte more. For 125 bytes that gives 0, 1, 125, 125, 124, 250 and 126.
    for (const std::string& bytes :
         {std::string(), std::string("\0", 1), std::string(length, '\0'),
          std::string(length, '\xFF'), std::string(length - 1, ' '), std::string(2 * length, '"'),
          std::string(length + 1, '\x1b')}) {
      EXPECT_EQ(DumpThenBuild(*layout, bytes), bytes);
    }
  }
}

TEST(DataToolRoundTrip, EveryByteHasOneCharacter) {
  std::string bytes;
  // The counter is an int because a byte would wrap before it reached 256 and the loop would not
  // end.
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  const std::string text = DecodeText(bytes);
  const EncodedText encoded = EncodeText(text);
  EXPECT_FALSE(encoded.fault);
  // Equality also shows that no two bytes share a character: if two did, both would come back as
  // the same byte.
  EXPECT_EQ(encoded.bytes, bytes);
  // Ten bytes: one for the zero, which stays a zero, and three for each of the three pictures in
  // UTF-8.
  EXPECT_THAT(text, ::testing::StartsWith(std::string("\0☺☻♥", 10)));
}

TEST(DataToolRoundTrip, MalformedUtf8IsAFaultAtItsCharacter) {
  // An overlong form, a surrogate and a continuation byte without a start, each after two good
  // characters.
  for (const std::string_view text : {"ab\xC0\xA0", "ab\xED\xA0\x80", "ab\x80"}) {
    const EncodedText encoded = EncodeText(text);
    // Printed through the escaper, as the raw bytes are not valid UTF-8 and would spoil the log.
    ASSERT_TRUE(encoded.fault.has_value()) << console::Printable(text);
    // Positions count from 1, so the character after "ab" is the third.
    EXPECT_EQ(encoded.fault->position, 3u);
    EXPECT_EQ(encoded.fault->character, U'\uFFFD');
  }
}

// Random files of every layout and of any length: bytes drawn evenly, or runs of the bytes
// that the dump treats apart (filler, escapes, quotes), so that records mix them.
TEST(DataToolRoundTrip, RandomFilesSurvive) {
  // The fixed seed repeats the same files on each run. One engine serves all layouts, so a change
  // to any draw changes the files that come after it.
  std::mt19937 random(20240611);
  // The length of 10 is needed because the first character is a zero. It must be kept in step with
  // the literal.
  const std::string special("\0 \xFF\x01\x7F\"\\\na\xDB", 10);
  for (const auto* layout : datafiles::AllFileLayouts()) {
    SCOPED_TRACE(layout->file_name);
    const auto length = static_cast<std::size_t>(layout->record_length);
    for (int file = 0; file < 30; ++file) {
      // From an empty file to three records and one byte, so most sizes end inside a record; with
      // 125 bytes a record the range is 0 to 376.
      std::uniform_int_distribution<std::size_t> size(0, 3 * length + 1);
      std::string bytes(size(random), '\0');
      if (file % 2 == 0) {
        // Drawn as int, since the standard does not allow the distribution to work on a character
        // type.
        std::uniform_int_distribution<int> any(0, 255);
        for (char& byte : bytes) byte = static_cast<char>(any(random));
      } else {
        std::uniform_int_distribution<std::size_t> pick(0, special.size() - 1);
        // A run has at least one byte, so the loop below moves forward. Runs of up to 40 cross the
        // borders of fields and records, and the last one is clipped at the end of the file.
        std::uniform_int_distribution<std::size_t> run(1, 40);
        for (std::size_t at = 0; at < bytes.size();) {
          const char byte = special[pick(random)];
          for (std::size_t n = run(random); n > 0 && at < bytes.size(); --n) bytes[at++] = byte;
        }
      }
      ASSERT_EQ(DumpThenBuild(*layout, bytes), bytes) << "file " << file;
    }
  }
}

TEST(DataToolRoundTrip, CommandLineDumpOfAnOddFileBuildsItAgain) {
  verdure::test::TempWorkingDirectory directory;
  const std::string bytes = OddCharacteristicsFile();
  // The name is in mixed case on purpose: the tool must still find the layout, and the build
  // writes the file as "CARAVER.DAT".
  verdure::test::WriteFile(directory.path() / "Caraver.dat", bytes);

  std::ostringstream dump;
  std::ostringstream err;
  const std::string data_file = (directory.path() / "Caraver.dat").string();
  ASSERT_EQ(RunDataTool(std::vector<std::string_view>{"dump", data_file}, dump, err), 0);
  std::filesystem::create_directories(directory.path() / "source");
  // The only source in the directory, and the lenient build must still succeed with it alone.
  verdure::test::WriteFile(directory.path() / "source" / "caraver.toml", dump.str());

  const std::string source = (directory.path() / "source").string();
  const std::string out = (directory.path() / "out").string();
  std::ostringstream notes;
  EXPECT_EQ(RunDataTool(std::vector<std::string_view>{"build", source, out}, notes, err), 1)
      << "a foreign file fails the checks of content";
  // The same source and target as the strict run, so the option alone makes the difference. On
  // failure the message also holds what the earlier runs wrote to this stream.
  ASSERT_EQ(
      RunDataTool(std::vector<std::string_view>{"build", "--lenient", source, out}, notes, err), 0)
      << err.str();
  EXPECT_EQ(verdure::test::ReadFile(directory.path() / "out" / "CARAVER.DAT"), bytes);
}

}  // namespace
}  // namespace verdure::datatool
