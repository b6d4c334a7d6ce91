// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/json_output.hpp"

#include "console/cp437.hpp"

namespace verdure::lines {
namespace {

// The inside of a JSON string of code page 437 text. Every byte is a printable glyph (byte 0
// a blank), so only the quote and the backslash need escapes.
std::string JsonBody(std::string_view cp437) {
  std::string json;
  for (const char byte : cp437) {
    if (byte == '"' || byte == '\\') json += '\\';
    // The cast keeps bytes from 0x80 up as indexes 128 to 255; where char is signed they would
    // otherwise index before the table.
    cp437::AppendUtf8(json, cp437::kGlyphs[static_cast<unsigned char>(byte)]);
  }
  return json;
}

// A text's lines as one JSON string, joined by line ends.
std::string JsonText(const RecordText& text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    // Two characters, a backslash and an n: JSON allows no raw line end inside a string.
    if (i > 0) json += "\\n";
    json += JsonBody(text.lines[i].text);
  }
  return json + "\"";
}

// A record's object without its closing brace: {"catalogo": ..., "numero": ..., "nome": ...,
// "campi": {...} with the `text_count` texts `pick` gives.
template <typename Pick>
std::string OpenObject(const Record& record, std::size_t text_count, Pick pick) {
  std::string json = "{\"catalogo\": " + JsonString(record.catalogue->key) +
                     ", \"numero\": " + std::to_string(record.number) +
                     ", \"nome\": " + JsonString(record.name) + ", \"campi\": {";
  for (std::size_t i = 0; i < text_count; ++i) {
    const RecordText& text = pick(i);
    if (i > 0) json += ", ";
    json += JsonString(text.Label()) + ": " + JsonText(text);
  }
  // This brace closes "campi" only. The record's own stays open so that JsonOfRecord can still add
  // members after it.
  return json + "}";
}

// The object with all the record's texts, left open as OpenObject leaves it: each caller adds the
// closing brace.
std::string Whole(const Record& record) {
  return OpenObject(record, record.texts.size(),
                    [&](std::size_t i) -> const RecordText& { return record.texts[i]; });
}

// Each object starts on a line of its own, with the comma before every one but the first. No
// objects give "[", a line end and "]", still a valid array.
std::string Array(const std::vector<std::string>& objects) {
  std::string json = "[";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    json += i == 0 ? "\n" : ",\n";
    json += objects[i];
  }
  return json + "\n]\n";
}

}  // namespace

std::string JsonString(std::string_view cp437) {
  return "\"" + JsonBody(cp437) + "\"";
}

std::string JsonOfHits(const std::vector<RecordHit>& hits) {
  std::vector<std::string> objects;
  for (const RecordHit& hit : hits) {
    objects.push_back(OpenObject(*hit.record, hit.texts.size(),
                                 [&](std::size_t i) -> const RecordText& {
                                   // A TextHit holds an index into the record's texts, not the
                                   // text itself, so i counts the hits and this turns it into the
                                   // text. The text goes out with all its lines, not just those
                                   // that matched.
                                   return hit.record->texts[hit.texts[i].text];
                                 }) +
                      "}");
  }
  return Array(objects);
}

std::string JsonOfRecord(const Record& record, const Mentions* mentions) {
  std::string json = Whole(record);
  // Without mentions both keys are left out; with them both are written, even when their lists are
  // empty.
  if (mentions != nullptr) {
    json += ", \"preparati\": [";
    for (std::size_t i = 0; i < mentions->preparations.size(); ++i) {
      json += (i > 0 ? ", " : "") + Whole(*mentions->preparations[i]) + "}";
    }
    json += "], \"elencata_in\": {";
    bool first_catalogue = true;
    for (const Catalogue& catalogue : Catalogues()) {
      // The preparations are already given in full above, and MentionsOf takes no listing from the
      // vegetable's own catalogue.
      if (catalogue.key == "verdure" || catalogue.key == "preparati") continue;
      json += std::string(first_catalogue ? "" : ", ") + JsonString(catalogue.key) + ": [";
      first_catalogue = false;
      bool first_name = true;
      for (const Record* listing : mentions->listed_in) {
        // Catalogues are told apart by address, so a record must point into the same table that
        // Catalogues() gives. One that lists nothing here still gets its key, with an empty array.
        if (listing->catalogue != &catalogue) continue;
        json += (first_name ? "" : ", ") + JsonString(listing->name);
        first_name = false;
      }
      json += "]";
    }
    json += "}";
  }
  return Array({json + "}"});
}

}  // namespace verdure::lines
