// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/psf_fixture.hpp"

#include <zlib.h>

#include <stdexcept>
#include <variant>

namespace verdure::window::test {
namespace {

// Builds font files in memory, byte by byte, for the parser to read. Both formats are laid out as
// a header, the rows of all glyphs and then an optional Unicode table, whose entries belong to the
// glyphs by position alone. The PSF1 table is written in 16-bit units and the PSF2 table in UTF-8,
// which is why there are separate small writers. The finished bytes can be compressed, or parsed
// into the font for the renderer's tests.
void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, so 0x12345678 is written as 78 56 34 12.
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

// The value's range decides the length: ═ (U+2550) takes three bytes, E2 95 90.
void PutUtf8(std::vector<std::uint8_t>& out, char32_t character) {
  const auto c = static_cast<std::uint32_t>(character);
  if (c < 0x80) {
    out.push_back(static_cast<std::uint8_t>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<std::uint8_t>(0xC0 | c >> 6));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<std::uint8_t>(0xE0 | c >> 12));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<std::uint8_t>(0xF0 | c >> 18));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

// Five glyphs serve ten characters, so this font depends on its table and cannot be read in code
// page order.
std::vector<FixtureGlyph> RendererGlyphs() {
  return {
      {kBlankRows, {U' '}},      {kLetterRows, {U'A', U'B'}},
      {kLineRows, {U'─', U'═'}}, {kRightEdgeRows, {U'└', U'▀', U'┐', U'α'}},
      {kFullRows, {U'█'}},
  };
}

std::vector<std::uint8_t> Psf1Bytes(const std::vector<FixtureGlyph>& glyphs, bool with_table,
                                    int glyph_count) {
  std::vector<std::uint8_t> out = {0x36, 0x04};
  out.push_back(
      static_cast<std::uint8_t>((glyph_count == 512 ? 0x01 : 0) | (with_table ? 0x02 : 0)));
  out.push_back(kGlyphHeight);
  for (int index = 0; index < glyph_count; ++index) {
    const auto i = static_cast<std::size_t>(index);
    // Positions past the end of the list are filled with blanks, so that the file holds as many
    // glyphs as its header says.
    const GlyphRows rows = i < glyphs.size() ? glyphs[i].rows : kBlankRows;
    out.insert(out.end(), rows.begin(), rows.end());
  }
  if (!with_table) return out;
  for (int index = 0; index < glyph_count; ++index) {
    const auto i = static_cast<std::size_t>(index);
    if (i < glyphs.size()) {
      for (char32_t character : glyphs[i].characters) PutLe16(out, character);
      for (const std::vector<char32_t>& sequence : glyphs[i].sequences) {
        // Opens a combining sequence; these come after the glyph's single characters.
        PutLe16(out, 0xFFFE);
        for (char32_t character : sequence) PutLe16(out, character);
      }
    }
    // Padding glyphs get their end mark too, since a reader knows which glyph an entry belongs to
    // only by counting the marks.
    PutLe16(out, 0xFFFF);
  }
  return out;
}

std::vector<std::uint8_t> Psf2Bytes(const std::vector<FixtureGlyph>& glyphs, bool with_table,
                                    int width, int height) {
  // Rounded up to whole bytes: a width of 8 takes one byte per row, a width of 9 takes two.
  const int row_bytes = (width + 7) / 8;
  std::vector<std::uint8_t> out = {0x72, 0xB5, 0x4A, 0x86};
  PutLe32(out, 0);   // version
  PutLe32(out, 32);  // header size
  PutLe32(out, with_table ? 1 : 0);
  PutLe32(out, static_cast<std::uint32_t>(glyphs.size()));
  PutLe32(out, static_cast<std::uint32_t>(row_bytes * height));
  PutLe32(out, static_cast<std::uint32_t>(height));
  PutLe32(out, static_cast<std::uint32_t>(width));
  for (const FixtureGlyph& glyph : glyphs) {
    for (int row = 0; row < height; ++row) {
      // Heights above the glyph's own are filled with blank rows, smaller ones drop the lower
      // rows. Columns past the eighth are blank.
      out.push_back(row < kGlyphHeight ? glyph.rows[static_cast<std::size_t>(row)] : 0);
      for (int extra = 1; extra < row_bytes; ++extra) out.push_back(0);
    }
  }
  if (!with_table) return out;
  for (const FixtureGlyph& glyph : glyphs) {
    for (char32_t character : glyph.characters) PutUtf8(out, character);
    for (const std::vector<char32_t>& sequence : glyph.sequences) {
      // The bytes FE and FF never occur in UTF-8, so they can mark sequences and ends without
      // being taken for text.
      out.push_back(0xFE);
      for (char32_t character : sequence) PutUtf8(out, character);
    }
    out.push_back(0xFF);
  }
  return out;
}

std::vector<std::uint8_t> Gzipped(const std::vector<std::uint8_t>& bytes) {
  z_stream stream{};
  // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer in place of
  // its own.
  constexpr int kGzipWindowBits = 15 + 16;
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // Room for the worst case, so that a single call with Z_FINISH can complete the stream.
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  // Called before the result is checked, so that the stream's memory is released on failure too.
  // total_out can still be read afterwards.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(stream.total_out);
  return out;
}

Font RendererFont() {
  const FontResult result = ParseFont(Psf2Bytes(RendererGlyphs()));
  if (!std::holds_alternative<Font>(result)) throw std::runtime_error("the fixture font");
  return std::get<Font>(result);
}

}  // namespace verdure::window::test
