// SPDX-License-Identifier: GPL-3.0-or-later
// verdure: an interactive reference on the health properties of common vegetables.
#include <cstdio>
#include <cstring>
#include <exception>

#include "console/console.hpp"
#include "console/program_end.hpp"
#include "console/terminal_display.hpp"
#include "shell/program.hpp"

namespace {

constexpr const char* kUsage =
    "Uso: verdure [--help | --version]\n"
    "Consultazione interattiva delle proprietà delle verdure.\n"
    "Avviare il programma nella cartella che contiene i file di dati (VERDUR.DAT e gli\n"
    "altri) e l'immagine del titolo zolbena.scr.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("verdure " VERDURE_VERSION);
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "verdure: argomento non previsto: %s\n%s", argv[1], kUsage);
    return 2;
  }
  try {
    verdure::console::TerminalDisplay display;
    verdure::console::Console console(display);
    return verdure::shell::RunProgram(console);
  } catch (const verdure::console::TerminalUnavailable& error) {
    std::fprintf(stderr, "verdure: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // Caught here so that the display is destroyed, giving the terminal back, before the
    // program ends.
    std::fprintf(stderr, "verdure: errore interno: %s\n", error.what());
    return 1;
  }
}
