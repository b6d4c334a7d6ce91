// SPDX-License-Identifier: GPL-3.0-or-later
// Records as lines of text in the locale's character set, as the terminal shows the screen:
// each code page 437 byte as the terminal back end converts it (accents where the locale has
// them, ASCII stand-ins elsewhere), so no byte of a data file reaches the output as a control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lines/search.hpp"
#include "lines/show.hpp"
#include "terminal/output/charset.hpp"

namespace verdure::lines {

class TextOutput {
 public:
  // `highlight`: the words found are marked with the terminal's bold red, as grep marks them.
  TextOutput(terminal::GlyphSet glyphs, bool highlight);

  // The heading of a record: "Verdure 18) Fava".
  void Heading(const Record& record, std::string& out) const;
  // The lines of a search's hits, with a count per catalogue and in all at the end.
  void SearchResults(const std::vector<RecordHit>& hits, std::string& out) const;
  // One record in full, with what else names it.
  void WholeRecord(const Record& record, const Mentions* mentions, std::string& out) const;
  // Code page 437 text in the output's character set; control bytes as "\xNN" when `escaped`.
  void Append(std::string_view cp437, std::string& out, bool escaped = false) const;

 private:
  void Line(std::string_view label_part, std::string_view line, const std::vector<Span>& spans,
            std::string& out) const;
  void Text(const RecordText& text, std::string_view indent, std::string& out) const;

  terminal::GlyphTable glyphs_;
  bool highlight_;
};

}  // namespace verdure::lines
