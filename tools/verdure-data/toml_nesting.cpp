#include "verdure-data/toml_nesting.hpp"

#include <algorithm>
#include <vector>

namespace verdure::datatool {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Ends a bare key or a value that is neither a string nor a container.
bool EndsWord(char c) {
  return IsBlank(c) || c == '\n' || c == '#' || c == '=' || c == '.' || c == ',' || c == '[' ||
         c == ']' || c == '{' || c == '}' || c == '"' || c == '\'';
}

// Reads the text once, front to back, keeping only the inline tables and arrays that are
// open; it stops at the first level too deep.
class NestingScanner {
 public:
  NestingScanner(std::string_view text, std::size_t levels) : text_(text), levels_(levels) {}

  std::optional<std::size_t> Scan() {
    std::size_t at = 0;
    while (true) {
      at = SkipBlankLinesAndComments(at);
      if (at >= text_.size()) return std::nullopt;
      if (text_[at] == '[') {
        at = ScanHeader(at);
      } else {
        at = ScanKeyValue(at, table_level_);
      }
      if (deep_at_) return deep_at_;
      at = std::min(text_.find('\n', at), text_.size());
    }
  }

 private:
  struct Container {
    bool is_table;
    std::size_t level;  // of the container itself
  };

  std::size_t SkipBlanks(std::size_t at) const {
    while (at < text_.size() && IsBlank(text_[at])) ++at;
    return at;
  }

  std::size_t SkipBlankLinesAndComments(std::size_t at) const {
    while (at < text_.size()) {
      if (IsBlank(text_[at]) || text_[at] == '\n') {
        ++at;
      } else if (text_[at] == '#') {
        at = std::min(text_.find('\n', at), text_.size());
      } else {
        break;
      }
    }
    return at;
  }

  // The end of the string that starts at `at`: basic or literal, on one line or on many.
  std::size_t SkipString(std::size_t at) const {
    const char quote = text_[at];
    const bool multiline = text_.substr(at, 3) == (quote == '"' ? R"(""")" : "'''");
    at += multiline ? 3 : 1;
    while (at < text_.size()) {
      const char c = text_[at];
      if (c == '\\' && quote == '"') {
        at += 2;
      } else if (c == quote) {
        if (!multiline) return at + 1;
        std::size_t run = 0;
        while (at + run < text_.size() && text_[at + run] == quote) ++run;
        // Up to two quotes before the closing three belong to the text.
        if (run >= 3) return at + std::min<std::size_t>(run, 5);
        at += run;
      } else if (c == '\n' && !multiline) {
        return at;  // unterminated, for the library to report
      } else {
        ++at;
      }
    }
    return at;
  }

  // Reads the key at `at`, its parts joined by dots; sets `parts` and returns its end.
  std::size_t ReadKey(std::size_t at, std::size_t& parts) const {
    parts = 0;
    while (true) {
      at = SkipBlanks(at);
      if (at >= text_.size()) return at;
      const std::size_t part = at;
      if (text_[at] == '"' || text_[at] == '\'') {
        at = SkipString(at);
      } else {
        while (at < text_.size() && !EndsWord(text_[at])) ++at;
      }
      if (at == part) return at;
      ++parts;
      at = SkipBlanks(at);
      if (at >= text_.size() || text_[at] != '.') return at;
      ++at;
    }
  }

  bool TooDeep(std::size_t level, std::size_t at) {
    if (level > levels_ && !deep_at_) deep_at_ = at;
    return deep_at_.has_value();
  }

  // "[a.b]" or "[[a.b]]": the table that the keys after it belong to.
  std::size_t ScanHeader(std::size_t at) {
    const bool array_of_tables = text_.compare(at, 2, "[[") == 0;
    const std::size_t key = SkipBlanks(at + (array_of_tables ? 2 : 1));
    std::size_t parts = 0;
    const std::size_t end = ReadKey(key, parts);
    table_level_ = parts == 0 ? 0 : 2 * parts - (array_of_tables ? 0 : 1);
    TooDeep(table_level_, key);
    return end;
  }

  // "key = value" in a table of `level`; returns the end of the value.
  std::size_t ScanKeyValue(std::size_t at, std::size_t level) {
    std::size_t parts = 0;
    const std::size_t end = ReadKey(at, parts);
    if (TooDeep(level + parts, at) || end >= text_.size() || text_[end] != '=') return end;
    return ScanValue(end + 1, level + parts);
  }

  enum class Expect { kKey, kValue, kComma };

  // The value at `at`, of `level`, with all the inline tables and arrays in it; returns its
  // end, or where the text stops being TOML.
  std::size_t ScanValue(std::size_t at, std::size_t level) {
    std::vector<Container> open;  // innermost last
    Expect expect = Expect::kValue;
    while (true) {
      at = open.empty() ? SkipBlanks(at) : SkipBlankLinesAndComments(at);
      if (at >= text_.size()) return at;
      const char c = text_[at];
      if (!open.empty() && c == (open.back().is_table ? '}' : ']')) {
        open.pop_back();
        ++at;
        if (open.empty()) return at;
        expect = Expect::kComma;
        continue;
      }
      if (expect == Expect::kKey) {
        std::size_t parts = 0;
        const std::size_t end = ReadKey(at, parts);
        if (TooDeep(open.back().level + parts, at)) return at;
        if (end >= text_.size() || text_[end] != '=') return end;
        level = open.back().level + parts;
        at = end + 1;
        expect = Expect::kValue;
      } else if (expect == Expect::kComma) {
        if (c != ',') return at;
        ++at;
        expect = open.back().is_table ? Expect::kKey : Expect::kValue;
        level = open.back().level + 1;  // of an element, if an array
      } else if (c == '[') {
        if (TooDeep(level + 1, at)) return at;
        open.push_back({.is_table = false, .level = level});
        ++level;
        ++at;
      } else if (c == '{') {
        open.push_back({.is_table = true, .level = level});
        ++at;
        expect = Expect::kKey;
      } else {
        const std::size_t start = at;
        if (c == '"' || c == '\'') {
          at = SkipString(at);
        } else {
          // A number, a date or a word: a date may hold a blank, a number a dot.
          at = std::min(text_.find_first_of(",]}#\n", at), text_.size());
        }
        if (at == start || open.empty()) return at;
        expect = Expect::kComma;
      }
    }
  }

  std::string_view text_;
  std::size_t levels_;
  std::size_t table_level_ = 0;  // of the table the last header opened
  std::optional<std::size_t> deep_at_;
};

}  // namespace

std::optional<std::size_t> FindNestingDeeperThan(std::string_view toml, std::size_t levels) {
  return NestingScanner(toml, levels).Scan();
}

}  // namespace verdure::datatool
