// SPDX-License-Identifier: GPL-3.0-or-later
// The console font that draws the window's characters: 8x16 glyphs from a PSF file.
//
// PSF1 and PSF2 files are read, plain or gzip-compressed. Each code page 437 code is drawn
// with the glyph the font's Unicode table gives its character (the program's own table,
// cp437::kGlyphs), so any PSF font with such a table serves; a font without one is taken as
// being in code page 437 order. A character the table lacks is drawn blank.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace verdure::window {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// One glyph's rows, top first; bit 7 of a row is its leftmost pixel.
using GlyphRows = std::array<std::uint8_t, kGlyphHeight>;

struct Font {
  std::array<GlyphRows, 256> glyphs{};  // by code page 437 code
};

// Why a font file cannot serve.
enum class FontError {
  kFileNotFound,
  kUnreadable,    // not a regular file, not readable, or broken compression
  kNotPsf,        // neither PSF1 nor PSF2
  kTruncated,     // shorter than its header says
  kWrongSize,     // glyphs other than 8x16 pixels
  kTooFewGlyphs,  // fewer than 256 glyphs and no Unicode table
};

// How the error report of the program says what is wrong with the file, in Italian.
std::string_view MessageOf(FontError error);

using FontResult = std::variant<Font, FontError>;

// The font in the bytes of a PSF file (already uncompressed).
FontResult ParseFont(std::span<const std::uint8_t> bytes);

// A font file is read by window/psf_font_file.hpp, the only part of the font that needs zlib.

}  // namespace verdure::window
