// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_factory.hpp"

#include <utility>

#include "frame/psf_font.hpp"
#include "window/psf_font_file.hpp"
#include "window/window_display.hpp"

namespace verdure {

// The font is read and checked before anything is built, so a bad font comes back as a message and
// a good one inside a callable that opens the window later.
bool WindowBuiltIn() {
  return true;
}

std::variant<DisplayMaker, std::string> PrepareWindow(const std::optional<std::string>& font,
                                                      std::optional<double> minimum_contrast) {
  const std::string path = font.value_or(VERDURE_DEFAULT_FONT);
  window::FontResult loaded = window::LoadFont(path);
  if (const auto* error = std::get_if<window::FontError>(&loaded)) {
    std::string message =
        "il carattere " + path + " " + std::string(window::MessageOf(*error)) + ".";
    // The default font comes with a package the program only recommends.
    if (!font) message += "\n(La finestra lo prende dal pacchetto console-data, da installare.)";
    return message;
  }
  // The callable owns the font, moved out of the result, so it outlives this call. std::function
  // needs a copyable target, so the font type must stay copyable.
  return DisplayMaker([font = std::get<window::Font>(std::move(loaded)), minimum_contrast] {
    return std::make_unique<window::WindowDisplay>(font, minimum_contrast);
  });
}

}  // namespace verdure
