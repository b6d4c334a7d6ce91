// SPDX-License-Identifier: GPL-3.0-or-later
// PSF font files made by the tests: a few glyphs, each given with the characters it draws.
//
//   const std::vector<FixtureGlyph> glyphs = {{kBlankRows, {U' '}}, {kLetterRows, {U'A'}}};
//   const std::vector<std::uint8_t> file = Psf2Bytes(glyphs);
//   const Font font = std::get<Font>(ParseFont(file));
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/psf_font.hpp"

namespace verdure::window::test {

struct FixtureGlyph {
  GlyphRows rows;
  std::vector<char32_t> characters;  // its entry in the Unicode table
  // Combining sequences after the characters, which the font's reader must pass over.
  std::vector<std::vector<char32_t>> sequences = {};
};

// Glyphs whose pixels tell them apart.
inline constexpr GlyphRows kBlankRows{};
// A letter-like shape: rows of different patterns, bit 0 clear.
inline constexpr GlyphRows kLetterRows = {0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6,
                                          0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00, 0x00};
// A horizontal line across the whole cell, as the box-drawing characters have.
inline constexpr GlyphRows kLineRows = {0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0};
// The rightmost column set on every row.
inline constexpr GlyphRows kRightEdgeRows = {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
                                             0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
// Every pixel set.
inline constexpr GlyphRows kFullRows = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The small font the renderer's tests draw with: blank, the letter (for 'A' and 'B'), the
// line (for '─' and '═'), the right edge (for '└', '▀', '┐' and 'α', the characters at either
// end of the line-drawing range 0xC0-0xDF), the full block.
std::vector<FixtureGlyph> RendererGlyphs();

// A PSF1 file of the glyphs (padded with blank ones to 256, or 512), with its Unicode table
// unless `with_table` is false.
std::vector<std::uint8_t> Psf1Bytes(const std::vector<FixtureGlyph>& glyphs, bool with_table = true,
                                    int glyph_count = 256);
// A PSF2 file of the glyphs, of `height`-pixel rows, with its UTF-8 table unless `with_table`
// is false.
std::vector<std::uint8_t> Psf2Bytes(const std::vector<FixtureGlyph>& glyphs, bool with_table = true,
                                    int width = kGlyphWidth, int height = kGlyphHeight);

// The bytes compressed as gzip does.
std::vector<std::uint8_t> Gzipped(const std::vector<std::uint8_t>& bytes);

// The renderer's font, read through ParseFont from its PSF2 file.
Font RendererFont();

}  // namespace verdure::window::test
