// SPDX-License-Identifier: GPL-3.0-or-later
// The frames the web page must show: the program on the headless display under a script of
// keys, its last screen rendered by the frame renderer in each blink phase, for the browser
// test to compare with the page's canvas pixel for pixel.
//
//   verdure_reference_frames [--minimum-contrast=RATIO] DATA_DIRECTORY FONT OUTPUT KEY...
//
// With --minimum-contrast the text is drawn as the page's high-contrast setting draws it.
// A KEY is a key's name as the browser test types it: "Enter", "Space", "ArrowUp",
// "ArrowDown", "ArrowLeft", "ArrowRight", or one printable ASCII character. OUTPUT gets four
// frames one after the other (characters and cursor shown, characters hidden, cursor
// hidden, both hidden), each of width x 400 pixels as R, G, B, A bytes; the width, 720 or
// 640, goes to standard output.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.hpp"
#include "frame/frame.hpp"
#include "frame/psf_font.hpp"
#include "headless/headless_display.hpp"
#include "headless/named_keys.hpp"
#include "shell/program.hpp"
#include "window/psf_font_file.hpp"

namespace {

using verdure::console::Key;
namespace keys = verdure::keys;
namespace window = verdure::window;

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr std::array kNamedKeys = {
    NamedKey{.name = "Enter", .key = keys::kReturn},
    NamedKey{.name = "Space", .key = keys::kSpace},
    NamedKey{.name = "ArrowUp", .key = keys::kUp},
    NamedKey{.name = "ArrowDown", .key = keys::kDown},
    NamedKey{.name = "ArrowLeft", .key = keys::kLeft},
    NamedKey{.name = "ArrowRight", .key = keys::kRight},
};

std::optional<Key> KeyNamed(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F) {
    return Key::Char(static_cast<std::uint8_t>(name[0]));
  }
  return std::nullopt;
}

constexpr std::array<window::BlinkPhase, 4> kPhases = {{
    {.characters_shown = true, .cursor_shown = true},
    {.characters_shown = false, .cursor_shown = true},
    {.characters_shown = true, .cursor_shown = false},
    {.characters_shown = false, .cursor_shown = false},
}};

int Fail(const char* what, const char* detail) {
  std::fprintf(stderr, "verdure_reference_frames: %s: %s\n", what, detail);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kContrastOption = "--minimum-contrast=";
  std::optional<double> minimum_contrast;
  if (argc > 1 && std::string_view(argv[1]).starts_with(kContrastOption)) {
    minimum_contrast = std::strtod(argv[1] + kContrastOption.size(), nullptr);
    --argc;
    ++argv;
  }
  if (argc < 4) {
    return Fail("uso", "verdure_reference_frames DATA_DIRECTORY FONT OUTPUT KEY...");
  }
  const window::FontResult font = window::LoadFont(argv[2]);
  if (const auto* error = std::get_if<window::FontError>(&font)) {
    return Fail(argv[2], std::string(window::MessageOf(*error)).c_str());
  }
  verdure::headless::HeadlessDisplay display;
  for (int i = 4; i < argc; ++i) {
    const std::optional<Key> key = KeyNamed(argv[i]);
    if (!key) return Fail("tasto sconosciuto", argv[i]);
    display.TypeBatch({*key});
  }
  if (chdir(argv[1]) != 0) return Fail(argv[1], "la cartella non si apre");
  try {
    verdure::console::Console console(display);
    verdure::shell::RunProgram(console);
  } catch (const verdure::headless::ScriptExhausted&) {
    // The keys are used up: the program waits on its last screen.
  }
  if (display.frames().empty()) return Fail("nessuna schermata", argv[3]);
  const verdure::console::ScreenModel& last = display.frames().back();
  std::ofstream output(argv[3], std::ios::binary);
  window::Frame frame;
  const window::TextColours colours = window::TextColoursWith(minimum_contrast);
  for (const window::BlinkPhase phase : kPhases) {
    window::RenderFrame(last, std::get<window::Font>(font), phase, frame, colours);
    std::vector<char> bytes;
    bytes.reserve(frame.pixels.size() * 4);
    for (const window::Pixel pixel : frame.pixels) {
      for (const int shift : {16, 8, 0}) bytes.push_back(static_cast<char>(pixel >> shift & 0xFF));
      bytes.push_back(static_cast<char>(0xFF));
    }
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  if (!output) return Fail(argv[3], "non si può scrivere");
  std::printf("%d\n", frame.width);
  return 0;
}
