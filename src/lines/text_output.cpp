// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/text_output.hpp"

#include "console/printable.hpp"

namespace verdure::lines {
namespace {

// grep's marks of a match, which terminals have shown for decades.
constexpr std::string_view kMarkStart = "\x1b[1;31m";
constexpr std::string_view kMarkEnd = "\x1b[m";

// Only 1 takes the singular; zero reads "0 risultati".
std::string Count(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " risultato" : " risultati");
}

bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

TextOutput::TextOutput(terminal::GlyphSet glyphs, bool highlight)
    : glyphs_(terminal::MakeGlyphTable(glyphs, "")), highlight_(highlight) {}

// Alternates between a run of ASCII and one converted byte: "a", 0x82, "b" goes out as "a", the
// glyph of 0x82, then "b". Bytes from 0x80 up end a run whether char is signed or not, failing the
// lower bound in one case and the upper in the other.
void TextOutput::Append(std::string_view cp437, std::string& out, bool escaped) const {
  for (std::size_t at = 0; at < cp437.size();) {
    // Printable ASCII is itself in every character set: a run of it goes at once.
    std::size_t end = at;
    while (end < cp437.size() && cp437[end] >= 0x20 && cp437[end] < 0x7F) ++end;
    out.append(cp437, at, end - at);
    // The text ended within the run, so no byte is left to convert.
    if (end == cp437.size()) return;
    const char character = cp437[end];
    const auto byte = static_cast<unsigned char>(character);
    if (escaped && IsControl(byte)) {
      out += console::Printable(std::string_view(&character, 1));
    } else {
      out += glyphs_[byte].bytes;
    }
    at = end + 1;
  }
}

void TextOutput::Heading(const Record& record, std::string& out) const {
  out += record.catalogue->title;
  out += ' ' + std::to_string(record.number) + ") ";
  Append(record.name, out);
  out += '\n';
}

// Spans must be in order and not overlap, as FindWords returns them, or the lengths below would
// wrap around. They are offsets in the folded line used to cut the unfolded one, so folding must
// keep every byte's position. With the span [5, 8), "fava secca" is written as "fava ", then "sec"
// marked, then "ca".
void TextOutput::Line(std::string_view label_part, std::string_view line,
                      const std::vector<Span>& spans, std::string& out) const {
  Append(label_part, out);
  std::size_t at = 0;
  for (const Span& span : spans) {
    Append(line.substr(at, span.begin - at), out);
    // The marks are added directly, since Append would turn their escape byte into a glyph.
    if (highlight_) out += kMarkStart;
    Append(line.substr(span.begin, span.end - span.begin), out);
    if (highlight_) out += kMarkEnd;
    at = span.end;
  }
  // The rest after the last span, or the whole line when there are none.
  Append(line.substr(at), out);
  out += '\n';
}

void TextOutput::SearchResults(const std::vector<RecordHit>& hits, std::string& out) const {
  for (const RecordHit& hit : hits) {
    Heading(*hit.record, out);
    for (const TextHit& text_hit : hit.texts) {
      const RecordText& text = hit.record->texts[text_hit.text];
      const std::string label = "  " + text.Label() + ": ";
      for (std::size_t i = 0; i < text_hit.lines.size(); ++i) {
        const LineHit& line = text_hit.lines[i];
        // Only the first line shown carries the label; the others get as many blanks, so that the
        // text lines up beneath it.
        Line(i == 0 ? label : std::string(label.size(), ' '), text.lines[line.line].text,
             line.spans, out);
      }
    }
    out += '\n';
  }
  // Every catalogue gets a count, even zero or when the search was limited to another. What is
  // counted is records, not lines or words.
  for (const Catalogue& catalogue : Catalogues()) {
    std::size_t count = 0;
    for (const RecordHit& hit : hits) count += hit.record->catalogue == &catalogue ? 1 : 0;
    out += std::string(catalogue.title) + ": " + Count(count) + '\n';
  }
  out += "In tutto: " + Count(hits.size()) + '\n';
}

void TextOutput::Text(const RecordText& text, std::string_view indent, std::string& out) const {
  const std::string label = std::string(indent) + text.Label() + ": ";
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    Line(i == 0 ? label : std::string(label.size(), ' '), text.lines[i].text, {}, out);
  }
}

void TextOutput::WholeRecord(const Record& record, const Mentions* mentions,
                             std::string& out) const {
  Heading(record, out);
  for (const RecordText& text : record.texts) Text(text, "  ", out);
  if (mentions == nullptr) return;
  if (!mentions->preparations.empty()) {
    out += "  Preparazioni particolari:\n";
    for (const Record* preparation : mentions->preparations) {
      // Preparations are written without a heading, only their texts indented further, whereas the
      // listings below are a heading alone.
      for (const RecordText& text : preparation->texts) Text(text, "    ", out);
    }
  }
  if (!mentions->listed_in.empty()) {
    out += "  Elencata in:\n";
    for (const Record* listing : mentions->listed_in) {
      out += "    ";
      Heading(*listing, out);
    }
  }
}

}  // namespace verdure::lines
