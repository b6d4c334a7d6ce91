// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/psf_font.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <unordered_map>

#include "console/cp437.hpp"
#include "console/utf8.hpp"

namespace verdure::window {
namespace {

constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t kPsf1Has512Glyphs = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
constexpr std::size_t kPsf1HeaderSize = 4;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;      // ends a glyph's entry
constexpr std::uint16_t kPsf1SequenceStart = 0xFFFE;  // the rest of the entry is sequences

constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::size_t kPsf2HeaderSize = 32;
constexpr std::uint8_t kPsf2Separator = 0xFF;
constexpr std::uint8_t kPsf2SequenceStart = 0xFE;

// The parts of a font file that the mapping to code page 437 needs.
struct FontLayout {
  std::size_t glyph_count = 0;
  std::size_t glyph_size = 0;  // bytes of one glyph
  // A view into the bytes given to ParseFont, not a copy: a layout must not outlive them.
  std::span<const std::uint8_t> glyphs;
  std::unordered_map<char32_t, std::size_t> table;  // character to its first glyph
  bool has_table = false;
};

// The caller makes sure that four bytes are there from `at`. Each byte is widened before its
// shift, so that the top one is not shifted as a signed int.
std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The size is compared first, so a file shorter than the magic is not read past its end.
bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The PSF1 table: for each glyph, 16-bit characters up to the separator, any sequences of
// combining characters after a sequence start.
void ReadPsf1Table(std::span<const std::uint8_t> table, FontLayout& layout) {
  std::size_t glyph = 0;
  bool in_sequences = false;
  // The glyph limit keeps every index in the table within the glyphs, which GlyphAt relies on. An
  // odd last byte is ignored, and a table that ends early leaves the remaining glyphs without
  // characters.
  for (std::size_t at = 0; at + 1 < table.size() && glyph < layout.glyph_count; at += 2) {
    const auto value = static_cast<std::uint16_t>(table[at] | table[at + 1] << 8);
    if (value == kPsf1Separator) {
      ++glyph;
      in_sequences = false;
    } else if (value == kPsf1SequenceStart) {
      in_sequences = true;
    } else if (!in_sequences) {
      // The first glyph to claim a character keeps it. With the words 0x0041, 0xFFFF, 0x0041, 'A'
      // stays with glyph 0.
      layout.table.try_emplace(value, glyph);
    }
  }
}

// The PSF2 table: for each glyph, UTF-8 characters up to the separator, sequences after a
// sequence start.
void ReadPsf2Table(std::span<const std::uint8_t> table, FontLayout& layout) {
  const std::string_view text(reinterpret_cast<const char*>(table.data()), table.size());
  std::size_t glyph = 0;
  bool in_sequences = false;
  std::size_t at = 0;
  while (at < table.size() && glyph < layout.glyph_count) {
    // Neither 0xFF nor 0xFE can occur in UTF-8, so both marks can be recognised from the raw byte
    // before anything is decoded.
    if (table[at] == kPsf2Separator) {
      ++at;
      ++glyph;
      in_sequences = false;
    } else if (table[at] == kPsf2SequenceStart) {
      ++at;
      in_sequences = true;
    } else {
      // A byte that starts no character is passed over on its own.
      const auto character = utf8::DecodeAt(text, at);
      at += character ? character->length : 1;
      // Characters in a sequence are decoded only to step past them: the glyph draws their
      // combination, and entering them would give a lone character the wrong shape.
      if (character && !in_sequences) layout.table.try_emplace(character->code_point, glyph);
    }
  }
}

// PSF1 glyphs are 8 pixels wide, one byte to a row, so the glyph size is also the height and is
// the only dimension to check.
std::variant<FontLayout, FontError> ReadPsf1(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kPsf1HeaderSize) return FontError::kTruncated;
  FontLayout layout;
  const std::uint8_t mode = bytes[2];
  layout.glyph_count = (mode & kPsf1Has512Glyphs) != 0 ? 512 : 256;
  layout.glyph_size = bytes[3];
  if (layout.glyph_size != kGlyphHeight) return FontError::kWrongSize;
  const std::size_t glyph_bytes = layout.glyph_count * layout.glyph_size;
  // With 256 glyphs of 16 bytes the file needs at least 4 + 4096 = 4100 bytes; with 512 it needs
  // 8196.
  if (bytes.size() < kPsf1HeaderSize + glyph_bytes) return FontError::kTruncated;
  layout.glyphs = bytes.subspan(kPsf1HeaderSize, glyph_bytes);
  // Either flag means that a table follows the glyphs, and both kinds are read alike.
  layout.has_table = (mode & (kPsf1HasTable | kPsf1HasSequences)) != 0;
  if (layout.has_table) ReadPsf1Table(bytes.subspan(kPsf1HeaderSize + glyph_bytes), layout);
  return layout;
}

std::variant<FontLayout, FontError> ReadPsf2(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kPsf2HeaderSize) return FontError::kTruncated;
  const std::uint32_t header_size = Le32(bytes, 8);
  const std::uint32_t flags = Le32(bytes, 12);
  const std::uint32_t glyph_count = Le32(bytes, 16);
  const std::uint32_t glyph_size = Le32(bytes, 20);
  const std::uint32_t height = Le32(bytes, 24);
  const std::uint32_t width = Le32(bytes, 28);
  // Past this test glyph_size is kGlyphHeight and not zero, so it can be divided by below.
  if (width != kGlyphWidth || height != kGlyphHeight || glyph_size != kGlyphHeight) {
    return FontError::kWrongSize;
  }
  // Sizes are checked against the file before any product of them is taken.
  if (header_size < kPsf2HeaderSize || header_size > bytes.size() ||
      glyph_count > (bytes.size() - header_size) / glyph_size) {
    // The header size is tested before it is subtracted, so the difference cannot wrap. A file of
    // 4128 bytes with a 32-byte header has room for 4096 / 16 = 256 glyphs, and a count of 257
    // ends here.
    return FontError::kTruncated;
  }
  FontLayout layout;
  layout.glyph_count = glyph_count;
  layout.glyph_size = glyph_size;
  const std::size_t glyph_bytes = layout.glyph_count * layout.glyph_size;
  // The glyphs start where the file says its header ends, which may lie beyond the 32 bytes read
  // here.
  layout.glyphs = bytes.subspan(header_size, glyph_bytes);
  layout.has_table = (flags & kPsf2HasTable) != 0;
  if (layout.has_table) ReadPsf2Table(bytes.subspan(header_size + glyph_bytes), layout);
  return layout;
}

// `index` must be below glyph_count. The rows are copied out, so the result does not depend on the
// file's bytes, and both readers admit only glyphs of kGlyphHeight bytes, so the copy stays inside
// one glyph.
GlyphRows GlyphAt(const FontLayout& layout, std::size_t index) {
  GlyphRows rows{};
  const std::span<const std::uint8_t> glyph = layout.glyphs.subspan(index * layout.glyph_size);
  std::copy_n(glyph.begin(), kGlyphHeight, rows.begin());
  return rows;
}

Font MapToCodePage(const FontLayout& layout) {
  Font font;
  for (std::size_t code = 0; code < font.glyphs.size(); ++code) {
    if (!layout.has_table) {
      // Without a table the glyphs are taken to be in code page order already, and those past the
      // code page are unused. ParseFont has by then refused a font with fewer than 256.
      font.glyphs[code] = GlyphAt(layout, code);
      continue;
    }
    const auto found = layout.table.find(cp437::kGlyphs[code]);
    // A character that the font lacks is no error: its glyph stays as Font initialises it.
    if (found != layout.table.end()) font.glyphs[code] = GlyphAt(layout, found->second);
  }
  return font;
}

}  // namespace

// The messages are Italian predicates without a subject, so the caller has to put one before them.
std::string_view MessageOf(FontError error) {
  switch (error) {
    case FontError::kFileNotFound:
      return "non esiste";
    case FontError::kUnreadable:
      return "non si può leggere";
    case FontError::kNotPsf:
      return "non è un carattere PSF";
    case FontError::kTruncated:
      return "è più corto di quanto dice la sua intestazione";
    case FontError::kWrongSize:
      return "non ha glifi di 8x16 punti";
    case FontError::kTooFewGlyphs:
      return "ha meno di 256 glifi e nessuna tabella Unicode";
  }
  // Reached only by a value outside the enumerators; the switch has no default, which lets a
  // compiler warn when a new one is not handled.
  return "non va bene";
}

FontResult ParseFont(std::span<const std::uint8_t> bytes) {
  // Starting from kNotPsf means that bytes matching neither magic, empty input included, end with
  // that error.
  std::variant<FontLayout, FontError> layout = FontError::kNotPsf;
  if (StartsWith(bytes, kPsf1Magic)) {
    layout = ReadPsf1(bytes);
  } else if (StartsWith(bytes, kPsf2Magic)) {
    layout = ReadPsf2(bytes);
  }
  if (const FontError* error = std::get_if<FontError>(&layout)) return *error;
  const FontLayout& read = std::get<FontLayout>(layout);
  // A small font is acceptable with a table, which says what each glyph is; without one, every
  // code needs a glyph at its own index.
  if (!read.has_table && read.glyph_count < 256) return FontError::kTooFewGlyphs;
  return MapToCodePage(read);
}

}  // namespace verdure::window
