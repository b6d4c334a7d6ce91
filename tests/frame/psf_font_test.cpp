// SPDX-License-Identifier: GPL-3.0-or-later
// Console fonts in PSF1 and PSF2, plain and compressed, mapped to code page 437 through their
// Unicode tables; and every way a font file can fail to serve.
#include "frame/psf_font.hpp"
#include "window/psf_font_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <variant>

#include "console/cp437.hpp"
#include "harness/psf_fixture.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::window {
namespace {

using test::FixtureGlyph;

// Distinct rows for glyph number `index`.
GlyphRows Numbered(int index) {
  GlyphRows rows{};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Glyph 0 has rows 1, 2, 3 and so on, and glyph 1 starts at 8. The cast wraps at 256, but
    // since 7 is odd, the first row alone still differs between any two of the indices 0 to 255.
    rows[row] = static_cast<std::uint8_t>(index * 7 + static_cast<int>(row) + 1);
  }
  return rows;
}

// ADD_FAILURE is used because the ASSERT macros cannot stand in a function that returns a value.
// After a refusal the caller goes on with a default Font, so its own expectations may fail as
// well.
Font Parsed(const std::vector<std::uint8_t>& bytes) {
  const FontResult result = ParseFont(bytes);
  if (const FontError* error = std::get_if<FontError>(&result)) {
    ADD_FAILURE() << "font refused: " << MessageOf(*error);
    return {};
  }
  return std::get<Font>(result);
}

// Glyphs in an order of their own: the table, not the order, says which code each draws.
std::vector<FixtureGlyph> ShuffledGlyphs() {
  return {
      {Numbered(0), {U'é'}},
      {Numbered(1), {U'A'}, {{U'A', U'\u0301'}}},  // with a combining sequence to pass over
      {Numbered(2), {U'\u2302', U'\u0394'}},       // ⌂ and an alias the program never uses
      {Numbered(3), {U'═'}},
      {Numbered(4), {U' ', U'\u00A0'}},
      {Numbered(5), {U'☺'}},
  };
}

// Expects a font built from ShuffledGlyphs, in either format. No glyph stands at the index of its
// code: 'A' is code 0x41 but glyph 1, so a parser that went by position would be caught.
void ExpectShuffledMapping(const Font& font) {
  EXPECT_EQ(font.glyphs[0x82], Numbered(0));  // é
  EXPECT_EQ(font.glyphs['A'], Numbered(1));
  EXPECT_EQ(font.glyphs[0x7F], Numbered(2));  // ⌂
  EXPECT_EQ(font.glyphs[0xCD], Numbered(3));  // ═
  EXPECT_EQ(font.glyphs[' '], Numbered(4));
  EXPECT_EQ(font.glyphs[0x00], Numbered(4));  // code 0 shows as a blank
  EXPECT_EQ(font.glyphs[0xFF], Numbered(4));  // no-break space
  EXPECT_EQ(font.glyphs[0x01], Numbered(5));  // ☺
  // Characters the table does not name are blank, whatever glyph stands at their index.
  EXPECT_EQ(font.glyphs['B'], GlyphRows{});
  EXPECT_EQ(font.glyphs[0x02], GlyphRows{});
}

TEST(PsfFontTest, Psf1DrawsEachCodeWithTheGlyphItsTableNames) {
  ExpectShuffledMapping(Parsed(test::Psf1Bytes(ShuffledGlyphs())));
}

TEST(PsfFontTest, Psf1Of512GlyphsReadsItsTableAfterAllOfThem) {
  // The fixture pads the list to 512 glyphs. Glyph 299 lies past the first 256, and the table
  // starts at byte 4 + 512 * 16 = 8196, so 'Z' is found only if all the glyphs are counted.
  std::vector<FixtureGlyph> glyphs(300, FixtureGlyph{GlyphRows{}, {}});
  glyphs[299] = {Numbered(9), {U'Z'}};
  EXPECT_EQ(Parsed(test::Psf1Bytes(glyphs, true, 512)).glyphs['Z'], Numbered(9));
}

TEST(PsfFontTest, Psf2DrawsEachCodeWithTheGlyphItsTableNames) {
  ExpectShuffledMapping(Parsed(test::Psf2Bytes(ShuffledGlyphs())));
}

TEST(PsfFontTest, AFontWithoutATableIsInCodePageOrder) {
  std::vector<FixtureGlyph> glyphs;
  // Without a table the index is the code, so all 256 glyphs are needed. Code 0 keeps its own
  // glyph here, while with a table it takes that of the space.
  for (int index = 0; index < 256; ++index) glyphs.push_back({Numbered(index), {}});
  for (const Font& font :
       {Parsed(test::Psf1Bytes(glyphs, false)), Parsed(test::Psf2Bytes(glyphs, false))}) {
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(font.glyphs[static_cast<std::size_t>(code)], Numbered(code)) << "code " << code;
    }
  }
}

TEST(PsfFontTest, ReadsPlainAndCompressedFiles) {
  const ::verdure::test::TempWorkingDirectory directory;
  const std::vector<std::uint8_t> bytes = test::Psf2Bytes(ShuffledGlyphs());
  const auto write = [&](const char* name, const std::vector<std::uint8_t>& content) {
    ::verdure::test::WriteFile(directory.path() / name,
                               std::string(content.begin(), content.end()));
    return directory.path() / name;
  };
  for (const std::filesystem::path& path :
       {write("plain.psf", bytes), write("packed.psf.gz", test::Gzipped(bytes))}) {
    const FontResult result = LoadFont(path);
    // Stops the test here on a refusal, since std::get below would throw on the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<Font>(result)) << path;
    ExpectShuffledMapping(std::get<Font>(result));
  }
}

// The font the window uses where none is named, when it is installed: every code page 437
// character has a glyph, and the letters are not blank.
TEST(PsfFontTest, TheDefaultFontDrawsEveryCharacter) {
  const std::filesystem::path path = VERDURE_DEFAULT_FONT;
  // The font belongs to the system and not to the sources, so a machine without it skips the test
  // and does not fail it.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed (console-data)";
  const FontResult result = LoadFont(path);
  ASSERT_TRUE(std::holds_alternative<Font>(result));
  const Font& font = std::get<Font>(result);
  EXPECT_NE(font.glyphs['A'], GlyphRows{});
  EXPECT_NE(font.glyphs[0xC4], GlyphRows{});  // ─
  EXPECT_EQ(font.glyphs[' '], GlyphRows{});
  // Catches a mapping that gives the same glyph to different letters, which the checks above would
  // let through.
  EXPECT_NE(font.glyphs['A'], font.glyphs['B']);
}

// One font that ParseFont must refuse, with the reason it must give. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct BadFontCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  FontError error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFontCase. A failure then prints the name and not the bytes.
void PrintTo(const BadFontCase& c, std::ostream* out) {
  *out << c.name;
}

// Works on its own copy. The size must not exceed that of the input, or resize would append zeros
// where a cut was wanted.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// A PSF2 header that promises `count` glyphs of 16 bytes.
std::vector<std::uint8_t> Psf2Promising(std::uint32_t count) {
  std::vector<std::uint8_t> bytes = test::Psf2Bytes({{Numbered(0), {U'A'}}});
  // The count is the fifth 32-bit field of the header, hence byte 16, lowest byte first. With
  // 0xFFFFFFFF glyphs of 16 bytes the true size needs 36 bits, and a 32-bit product would wrap to
  // 0xFFFFFFF0.
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(16 + i)] = (count >> (8 * i)) & 0xFF;
  return bytes;
}

class BadFontTest : public ::testing::TestWithParam<BadFontCase> {};

TEST_P(BadFontTest, IsRefusedWithItsReason) {
  const FontResult result = ParseFont(GetParam().bytes);
  ASSERT_TRUE(std::holds_alternative<FontError>(result));
  EXPECT_EQ(std::get<FontError>(result), GetParam().error)
      << MessageOf(std::get<FontError>(result));
}

// One glyph is enough for a font with a table and too few without one. As PSF2 it takes 32 bytes
// of header and 16 of rows, so a cut at 20 falls in the header and a cut at 40 in the middle of
// the glyph.
const std::vector<FixtureGlyph> kOneGlyph = {{Numbered(0), {U'A'}}};

INSTANTIATE_TEST_SUITE_P(
    Fonts, BadFontTest,
    ::testing::Values(
        BadFontCase{"Empty", {}, FontError::kNotPsf},
        BadFontCase{"Text", {'h', 'e', 'l', 'l', 'o'}, FontError::kNotPsf},
        BadFontCase{"Psf1HeaderCut", {0x36, 0x04, 0x02}, FontError::kTruncated},
        BadFontCase{"Psf1GlyphsCut", Cut(test::Psf1Bytes(kOneGlyph), 4 + 100 * 16),
                    FontError::kTruncated},
        BadFontCase{"Psf1Of14Rows", {0x36, 0x04, 0x00, 14}, FontError::kWrongSize},
        BadFontCase{"Psf2HeaderCut", Cut(test::Psf2Bytes(kOneGlyph), 20), FontError::kTruncated},
        BadFontCase{"Psf2GlyphsCut", Cut(test::Psf2Bytes(kOneGlyph), 40), FontError::kTruncated},
        // A count whose bytes would overflow any size computed from it.
        BadFontCase{"Psf2HugeCount", Psf2Promising(0xFFFFFFFF), FontError::kTruncated},
        BadFontCase{"Psf2NineWide", test::Psf2Bytes(kOneGlyph, true, 9, 16), FontError::kWrongSize},
        BadFontCase{"Psf2Of8Rows", test::Psf2Bytes(kOneGlyph, true, 8, 8), FontError::kWrongSize},
        BadFontCase{"NoTableTooFewGlyphs", test::Psf2Bytes(kOneGlyph, false),
                    FontError::kTooFewGlyphs}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FontFileTest, FilesThatCannotServeSayWhy) {
  const ::verdure::test::TempWorkingDirectory directory;
  const std::filesystem::path fifo = directory.path() / "fifo";
  // Nothing ever writes to this pipe, so a loader that simply opened it for reading would block
  // and hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path unreadable = directory.path() / "secret.psf";
  const std::vector<std::uint8_t> font = test::Psf2Bytes(kOneGlyph);
  ::verdure::test::WriteFile(unreadable, std::string(font.begin(), font.end()));
  // Taken away only after the file is written, as the write itself needs the permission.
  std::filesystem::permissions(unreadable, std::filesystem::perms::none);
  // A compressed font cut in the middle of its stream.
  const std::filesystem::path broken = directory.path() / "broken.psf.gz";
  // The compressed bytes must number more than 30 for the cut below. A gzip header takes at least
  // 10 bytes, so the cut falls behind its fixed part.
  const std::vector<std::uint8_t> packed = test::Gzipped(test::Psf2Bytes(ShuffledGlyphs()));
  ::verdure::test::WriteFile(broken, std::string(packed.begin(), packed.begin() + 30));
  // Two mebibytes of 0x36, which is the first byte of the PSF1 mark; the second byte should be
  // 0x04, so the file is no font despite its start.
  const std::filesystem::path huge = directory.path() / "huge.psf";
  ::verdure::test::WriteFile(huge, std::string(2 << 20, '\x36'));

  struct Case {
    std::filesystem::path path;
    FontError error;
  };
  std::vector<Case> cases = {
      {directory.path() / "missing.psf", FontError::kFileNotFound},
      {directory.path() / "missing" / "font.psf", FontError::kFileNotFound},
      {directory.path(), FontError::kUnreadable},
      {fifo, FontError::kUnreadable},
      {huge, FontError::kNotPsf},
  };
  // Root reads any file.
  if (geteuid() != 0) cases.push_back({unreadable, FontError::kUnreadable});
  for (const Case& c : cases) {
    const FontResult result = LoadFont(c.path);
    ASSERT_TRUE(std::holds_alternative<FontError>(result)) << c.path;
    EXPECT_EQ(std::get<FontError>(result), c.error) << c.path;
  }
  // Only the refusal is checked, not its reason, so the loader may report a broken stream as it
  // likes.
  const FontResult cut = LoadFont(broken);
  EXPECT_TRUE(std::holds_alternative<FontError>(cut));
}

}  // namespace
}  // namespace verdure::window
