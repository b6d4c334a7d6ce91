// SPDX-License-Identifier: GPL-3.0-or-later
// The line mode: `verdure cerca PAROLA...` and `verdure mostra NOME|NUMERO`, on the data files
// of the working directory, with grep's exit statuses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "terminal/output/charset.hpp"

namespace verdure::lines {

struct LineRequest {
  enum class Command { kSearch, kShow };
  Command command = Command::kSearch;
  std::vector<std::string> words;        // as typed, in the locale's character set
  std::optional<std::string> catalogue;  // --catalogo
  bool json = false;                     // --json
  bool highlight = false;                // the words found marked (text only)
  std::string data_directory;            // for the messages on the data files
};

// The exit statuses, as grep's.
inline constexpr int kFound = 0;
inline constexpr int kNothingFound = 1;
inline constexpr int kTrouble = 2;

struct LineResult {
  int status = kTrouble;
  std::string output;       // for standard output
  std::string diagnostics;  // for standard error, each line starting "verdure: "
};

// Carries out `request` on the data files of the working directory; writes nothing anywhere.
LineResult RunLineMode(const LineRequest& request, terminal::GlyphSet glyphs);

}  // namespace verdure::lines
