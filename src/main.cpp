// verdure: an interactive reference on the health properties of common vegetables.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/program_end.hpp"
#include "shell/program.hpp"
#include "terminal/display.hpp"

#ifdef VERDURE_HAS_WINDOW
#include <variant>

#include "window/psf_font.hpp"
#include "window/window_display.hpp"
#endif

namespace {

constexpr const char* kUsage =
    "Uso: verdure [--window | --terminal] [--font FILE]\n"
    "     verdure --help | --version\n"
    "Consultazione interattiva delle proprietà delle verdure.\n"
    "Avviare il programma nella cartella che contiene i file di dati (VERDUR.DAT e gli\n"
    "altri) e l'immagine del titolo zolbena.scr.\n"
    "  --window     in una finestra che mostra lo schermo come il PC\n"
    "  --terminal   nel terminale\n"
    "  --font FILE  il carattere PSF 8x16 della finestra\n"
    "Senza --window né --terminal il programma usa il terminale se ne ha uno, altrimenti\n"
    "la finestra, se c'è uno schermo grafico.\n";

enum class BackEnd { kAutomatic, kTerminal, kWindow };

#ifdef VERDURE_HAS_WINDOW
constexpr bool kHasWindow = true;
#else
constexpr bool kHasWindow = false;
#endif

struct Options {
  BackEnd back_end = BackEnd::kAutomatic;
  const char* font = nullptr;
};

int UsageError(const char* argument) {
  std::fprintf(stderr, "verdure: argomento non previsto: %s\n%s", argument, kUsage);
  return 2;
}

// The back end where none was asked for: the terminal the program was started in, else a
// window where there is a graphical display, else the terminal, which then says why it
// cannot start.
BackEnd ChooseBackEnd() {
  if (!kHasWindow || (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1)) {
    return BackEnd::kTerminal;
  }
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return BackEnd::kWindow;
  }
  return BackEnd::kTerminal;
}

int RunOnTerminal() {
  try {
    verdure::terminal::TerminalDisplay display;
    verdure::console::Console console(display);
    return verdure::shell::RunProgram(console);
  } catch (const verdure::terminal::TerminalUnavailable& error) {
    std::fprintf(stderr, "verdure: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // Caught here so that the display is destroyed, giving the terminal back, before the
    // program ends.
    std::fprintf(stderr, "verdure: errore interno: %s\n", error.what());
    return 1;
  }
}

#ifdef VERDURE_HAS_WINDOW
int RunInWindow(const char* font_path) {
  const char* path = font_path != nullptr ? font_path : VERDURE_DEFAULT_FONT;
  const verdure::window::FontResult font = verdure::window::LoadFont(path);
  if (const auto* error = std::get_if<verdure::window::FontError>(&font)) {
    std::fprintf(stderr,
                 "verdure: il carattere %s %s (quello predefinito, %s, viene dal pacchetto "
                 "console-data).\n",
                 path, std::string(verdure::window::MessageOf(*error)).c_str(),
                 VERDURE_DEFAULT_FONT);
    return 1;
  }
  try {
    verdure::window::WindowDisplay display(std::get<verdure::window::Font>(font));
    verdure::console::Console console(display);
    return verdure::shell::RunProgram(console);
  } catch (const verdure::window::WindowUnavailable& error) {
    std::fprintf(stderr, "verdure: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "verdure: errore interno: %s\n", error.what());
    return 1;
  }
}
#else
int RunInWindow(const char*) {
  std::fputs("verdure: questo verdure è stato compilato senza la finestra (--window).\n", stderr);
  return 1;
}
#endif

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
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const BackEnd asked = argument == "--window"     ? BackEnd::kWindow
                          : argument == "--terminal" ? BackEnd::kTerminal
                                                     : BackEnd::kAutomatic;
    if (asked != BackEnd::kAutomatic && options.back_end == BackEnd::kAutomatic) {
      options.back_end = asked;
    } else if (argument == "--font" && i + 1 < argc && options.font == nullptr) {
      options.font = argv[++i];
    } else {
      return UsageError(argv[i]);
    }
  }
  const BackEnd back_end =
      options.back_end == BackEnd::kAutomatic ? ChooseBackEnd() : options.back_end;
  return back_end == BackEnd::kWindow ? RunInWindow(options.font) : RunOnTerminal();
}
