// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_factory.hpp"

#include <utility>

#include "frame/psf_font.hpp"
#include "window/psf_font_file.hpp"
#include "window/window_display.hpp"

namespace verdure {

bool WindowBuiltIn() {
  return true;
}

std::variant<DisplayMaker, std::string> PrepareWindow(const std::optional<std::string>& font) {
  const std::string path = font.value_or(VERDURE_DEFAULT_FONT);
  window::FontResult loaded = window::LoadFont(path);
  if (const auto* error = std::get_if<window::FontError>(&loaded)) {
    return "il carattere " + path + " " + std::string(window::MessageOf(*error)) +
           " (quello predefinito, " VERDURE_DEFAULT_FONT ", viene dal pacchetto console-data).";
  }
  return DisplayMaker([font = std::get<window::Font>(std::move(loaded))] {
    return std::make_unique<window::WindowDisplay>(font);
  });
}

}  // namespace verdure
