// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/output/writer.hpp"

#include "console/cp437.hpp"
#include "system/io_loops.hpp"
#include "terminal/output/colour_environment.hpp"
#include "terminal/session/terminfo.hpp"

// terminfo last: its macros must not reach the other headers.
#include "terminal/session/curses_library.hpp"

namespace verdure::terminal {
namespace {

std::string StringOf(const char* name) {
  return ExpandedCapability(name);
}

bool HasFlag(const char* name) {
  return Curses().tigetflag(name) > 0;
}

// setf and setb count colours blue, green, red in bits 0-2, setaf and setab red, green, blue.
int SwapRedAndBlue(int colour) {
  return (colour & ~5) | (colour & 1) << 2 | (colour & 4) >> 2;
}

// A colour setting for `colour`: through setaf or setab where the terminal has them, else
// through setf or setb.
std::string ColourSetting(const char* ansi_name, const char* old_name, int colour) {
  if (const char* ansi = StringCapability(ansi_name)) {
    return Expanded(Curses().tiparm(ansi, colour));
  }
  if (const char* old = StringCapability(old_name)) {
    return Expanded(Curses().tiparm(old, SwapRedAndBlue(colour)));
  }
  return "";
}

// The cursor address and the erase of most terminals, made here without terminfo's
// interpreter, which is slow beside the rest: a frame sends an address for every stretch of
// cells it changes.
constexpr std::string_view kAnsiCursorAddress = "\x1b[%i%p1%d;%p2%dH";
constexpr std::string_view kAnsiEraseCharacters = "\x1b[%p1%dX";

}  // namespace

TerminalWriter::TerminalWriter(int output_fd, ColourTier tier, GlyphSet glyphs)
    : output_fd_(output_fd),
      tier_(tier),
      scheme_(tier),
      glyphs_(glyphs),
      cursor_address_(StringCapability("cup")),
      erase_characters_(StringCapability("ech")),
      ansi_cursor_address_(cursor_address_ != nullptr && cursor_address_ == kAnsiCursorAddress),
      ansi_erase_characters_(erase_characters_ != nullptr &&
                             erase_characters_ == kAnsiEraseCharacters),
      reset_(StringOf("sgr0")),
      bold_(StringOf("bold")),
      blink_(StringOf("blink")),
      reverse_(StringOf("rev")),
      clear_(StringOf("clear")),
      line_drawing_on_(StringOf("smacs")),
      line_drawing_off_(StringOf("rmacs")),
      save_cursor_(StringOf("sc")),
      restore_cursor_(StringOf("rc")),
      erases_in_background_(HasFlag("bce")),
      scrolls_at_corner_(HasFlag("am") && !HasFlag("xenl")),
      direct_in_terminfo_(Curses().tigetnum("colors") >= (1 << 24)) {
  // Without a reset an attribute, once on, could never go: none is used then.
  if (reset_.empty()) {
    bold_.clear();
    blink_.clear();
    reverse_.clear();
  }
  pairs_.resize(static_cast<std::size_t>(scheme_.PairCount()));
  const GlyphTable table = MakeGlyphTable(glyphs, line_drawing_on_.empty() ? "" : StringOf("acsc"));
  for (std::size_t byte = 0; byte < glyph_bytes_.size(); ++byte) {
    glyph_bytes_[byte] = table[byte].bytes;
    glyph_line_drawing_[byte] = table[byte].line_drawing;
  }
}

void TerminalWriter::SetColours(const ColourScheme& scheme) {
  scheme_ = scheme;
  tier_ = scheme.tier();
  pairs_.assign(static_cast<std::size_t>(scheme_.PairCount()), std::nullopt);
  look_.reset();
  foreground_.reset();
  background_.reset();
}

void TerminalWriter::SetSize(int line_count, int column_count) {
  if (line_count == line_count_ && column_count == column_count_) return;
  line_count_ = line_count;
  column_count_ = column_count;
  longest_address_ = CursorAddress({line_count - 1, column_count - 1}).size();
}

// --- Putting cells ---

void TerminalWriter::Clear(CellLook look) {
  blank_run_.count = 0;  // blanks put before are cleared anyway
  SetLook(look);
  if (clear_.empty()) {
    for (int row = 0; row < line_count_; ++row) {
      for (int column = 0; column < column_count_; ++column) {
        PutCell({row, column}, " ", false, look);
      }
    }
    EndBlankRun();
    return;
  }
  if (glyphs_ == GlyphSet::kLocale) SetLineDrawing(false);
  out_ += clear_;
  cursor_ = Position{0, 0};
}

void TerminalWriter::PutGlyph(int row, int column, std::uint8_t character, CellLook look) {
  PutCell({row, column}, glyph_bytes_[character], glyph_line_drawing_[character], look);
}

void TerminalWriter::PutSymbol(int row, int column, char32_t symbol, CellLook look) {
  std::string bytes;
  cp437::AppendUtf8(bytes, glyphs_ == GlyphSet::kUnicode || symbol < 0x80 ? symbol : U' ');
  PutCell({row, column}, bytes, false, look);
}

void TerminalWriter::PutText(int row, int column, std::string_view text, CellLook look) {
  if (row < 0 || row >= line_count_) return;
  for (const char character : text) {
    if (column >= column_count_) return;
    PutCell({row, column++}, std::string_view(&character, 1), false, look);
  }
}

void TerminalWriter::PutCell(Position at, std::string_view bytes, bool line_drawing,
                             CellLook look) {
  const bool blank = bytes == " " && !line_drawing;
  if (blank && Erasable(look)) {
    const bool extends = blank_run_.count > 0 && blank_run_.look == look &&
                         blank_run_.start.row == at.row &&
                         blank_run_.start.column + blank_run_.count == at.column;
    if (!extends) {
      EndBlankRun();
      blank_run_ = {at, 0, look};
    }
    ++blank_run_.count;
    return;
  }
  EndBlankRun();
  // Where writing the last cell would scroll the screen, that cell is left as it is.
  if (scrolls_at_corner_ && at == Position{line_count_ - 1, column_count_ - 1}) return;
  MoveTo(at);
  SetLook(look);
  if (glyphs_ == GlyphSet::kLocale) SetLineDrawing(line_drawing);
  out_ += bytes;
  Advance(1);
}

void TerminalWriter::EndBlankRun() {
  if (blank_run_.count == 0) return;
  const BlankRun run = blank_run_;
  blank_run_.count = 0;
  MoveTo(run.start);
  SetLook(run.look);
  if (glyphs_ == GlyphSet::kLocale) SetLineDrawing(false);
  // The erase leaves the cursor where it was: what comes next may need an address again,
  // counted here at its longest.
  const std::string erase = EraseCharacters(run.count);
  const bool reaches_edge = run.start.column + run.count >= column_count_;
  const std::size_t erase_cost = erase.size() + (reaches_edge ? 0 : longest_address_);
  if (erase_cost < static_cast<std::size_t>(run.count)) {
    out_ += erase;
    return;
  }
  out_.append(static_cast<std::size_t>(run.count), ' ');
  Advance(run.count);
}

bool TerminalWriter::Erasable(CellLook look) const {
  // An erase gives blanks the background in force and nothing else of the look.
  const bool background_kept = erases_in_background_ || tier_ == ColourTier::kMonochrome;
  return erase_characters_ != nullptr && background_kept && !look.bold && !look.blink &&
         !look.reverse;
}

// --- Cursor, colours and attributes ---

std::string TerminalWriter::CursorAddress(Position at) const {
  if (ansi_cursor_address_) {
    return "\x1b[" + std::to_string(at.row + 1) + ";" + std::to_string(at.column + 1) + "H";
  }
  return Expanded(Curses().tiparm(cursor_address_, at.row, at.column));
}

std::string TerminalWriter::EraseCharacters(int count) const {
  if (ansi_erase_characters_) return "\x1b[" + std::to_string(count) + "X";
  return Expanded(Curses().tiparm(erase_characters_, count));
}

void TerminalWriter::MoveTo(Position at) {
  if (cursor_ == at) return;
  out_ += CursorAddress(at);
  cursor_ = at;
}

void TerminalWriter::Advance(int cells) {
  if (!cursor_) return;
  cursor_->column += cells;
  // Past the last column the terminal waits to wrap: where the cursor stands then differs
  // from terminal to terminal.
  if (cursor_->column >= column_count_) cursor_.reset();
}

void TerminalWriter::SetLook(CellLook look) {
  if (look_ == look) return;
  const bool attribute_goes = !look_ || (look_->bold && !look.bold) ||
                              (look_->blink && !look.blink) || (look_->reverse && !look.reverse);
  const CellLook before = attribute_goes ? CellLook{} : *look_;
  if (attribute_goes) {
    out_ += reset_;
    foreground_.reset();
    background_.reset();
    if (glyphs_ == GlyphSet::kLocale) in_line_drawing_.reset();
  }
  if (look.bold && !before.bold) out_ += bold_;
  if (look.blink && !before.blink) out_ += blink_;
  if (look.reverse && !before.reverse) out_ += reverse_;
  if (!pairs_.empty()) {
    const PairStrings& pair = StringsOfPair(look.pair);
    if (foreground_ != pair.foreground) out_ += pair.foreground_setting;
    if (background_ != pair.background) out_ += pair.background_setting;
    foreground_ = pair.foreground;
    background_ = pair.background;
  }
  look_ = look;
}

const TerminalWriter::PairStrings& TerminalWriter::StringsOfPair(int pair) {
  std::optional<PairStrings>& strings = pairs_[static_cast<std::size_t>(pair)];
  if (!strings) {
    const PairColours colours = scheme_.ColoursOfPair(pair);
    // Direct colours that the terminfo entry does not describe (COLORTERM) go in their own form.
    const bool own_form = tier_ == ColourTier::kDirect && !direct_in_terminfo_;
    strings = PairStrings{colours.foreground, colours.background,
                          own_form ? DirectColourSetting(true, colours.foreground)
                                   : ColourSetting("setaf", "setf", colours.foreground),
                          own_form ? DirectColourSetting(false, colours.background)
                                   : ColourSetting("setab", "setb", colours.background)};
  }
  return *strings;
}

void TerminalWriter::SetLineDrawing(bool on) {
  if (in_line_drawing_ == on) return;
  out_ += on ? line_drawing_on_ : line_drawing_off_;
  in_line_drawing_ = on;
}

// --- Sending ---

void TerminalWriter::PlaceCursor(int row, int column) {
  EndBlankRun();
  MoveTo({row, column});
}

void TerminalWriter::Flush() {
  EndBlankRun();
  // A failure means the terminal is gone: nobody is left to show anything to.
  system::WriteAll(output_fd_, out_);
  out_.clear();
}

void TerminalWriter::Send(std::string_view bytes) {
  EndBlankRun();
  out_ += bytes;
  Flush();
}

bool TerminalWriter::CanSendAt() const {
  return !save_cursor_.empty() && !restore_cursor_.empty();
}

void TerminalWriter::SendAt(int row, int column, std::string_view bytes) {
  EndBlankRun();
  out_ += save_cursor_;
  out_ += CursorAddress({row, column});
  out_ += bytes;
  out_ += restore_cursor_;
  Flush();
}

void TerminalWriter::Restore() {
  EndBlankRun();
  out_ += reset_;
  if (glyphs_ == GlyphSet::kLocale && in_line_drawing_ != false) out_ += line_drawing_off_;
  Flush();
  Forget();
}

void TerminalWriter::Forget() {
  blank_run_.count = 0;
  cursor_.reset();
  look_.reset();
  foreground_.reset();
  background_.reset();
  in_line_drawing_.reset();
}

}  // namespace verdure::terminal
