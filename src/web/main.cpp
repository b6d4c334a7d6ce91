// SPDX-License-Identifier: GPL-3.0-or-later
// verdure in a web page: the program on the web back end, started again each time the
// visitor asks after it ended.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "console/console.hpp"
#include "frame/psf_font.hpp"
#include "shell/program.hpp"
#include "web/web_display.hpp"

namespace {

// Where the page's file system holds the bundled data files and the title picture (the
// program reads them from the directory it runs in), and the font.
constexpr const char* kDataDirectory = "/verdure";
constexpr const char* kFontFile = "/font/default8x16.psf";

std::vector<std::uint8_t> ReadWholeFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main() {
  const verdure::window::FontResult font = verdure::window::ParseFont(ReadWholeFile(kFontFile));
  if (const auto* error = std::get_if<verdure::window::FontError>(&font)) {
    std::fprintf(stderr, "verdure: il carattere %s %s\n", kFontFile,
                 std::string(verdure::window::MessageOf(*error)).c_str());
    return 1;
  }
  if (chdir(kDataDirectory) != 0) {
    std::perror("verdure: la cartella dei dati");
    return 1;
  }
  verdure::web::WebDisplay display(std::get<verdure::window::Font>(font));
  for (;;) {
    try {
      verdure::console::Console console(display);
      verdure::shell::RunProgram(console);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "verdure: errore interno: %s\n", error.what());
    }
    display.AwaitRestart();
  }
}
