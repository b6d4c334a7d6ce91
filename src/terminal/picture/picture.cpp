// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/picture.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "terminal/picture/chafa.hpp"
#include "terminal/picture/iterm2.hpp"
#include "terminal/picture/sixel.hpp"

namespace verdure::terminal {
namespace {

// Variables that tell a terminal with images apart, before chafa's reading.
struct ProtocolHint {
  const char* variable;
  const char* value;  // nullptr: any value
  PictureProtocol protocol;
};

constexpr ProtocolHint kHints[] = {
    {"KITTY_WINDOW_ID", nullptr, PictureProtocol::kKitty},  // kitty under another TERM
    {"TERM_PROGRAM", "mintty", PictureProtocol::kSixel},
};

// The variables by which terminals make themselves known, as chafa reads them.
constexpr const char* kTerminalVariables[] = {
    "TERM_PROGRAM", "LC_TERMINAL", "TERMINAL_NAME", "KONSOLE_VERSION", "VTE_VERSION", "CTX_BACKEND",
};

// Terminal types that many terminals share and that name none with images: under one of
// these, and with none of the variables above, chafa has nothing to tell.
constexpr std::string_view kSharedTerms[] = {
    "xterm",        "xterm-color", "xterm-16color", "xterm-88color", "xterm-256color",
    "xterm-direct", "linux",       "vt100",         "vt220",         "ansi",
};

const char* Lookup(char** environment, std::string_view name) {
  for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    if (text.size() > name.size() && text.substr(0, name.size()) == name &&
        text[name.size()] == '=') {
      return *entry + name.size() + 1;
    }
  }
  return nullptr;
}

std::string_view TermOf(char** environment) {
  const char* term = Lookup(environment, "TERM");
  return term != nullptr ? term : "";
}

bool InsideMultiplexer(char** environment) {
  const std::string_view term = TermOf(environment);
  return Lookup(environment, "TMUX") != nullptr || term.starts_with("screen") ||
         term.starts_with("tmux");
}

std::optional<PictureProtocol> HintedProtocol(char** environment) {
  for (const ProtocolHint& hint : kHints) {
    const char* value = Lookup(environment, hint.variable);
    if (value != nullptr && (hint.value == nullptr || std::strcmp(value, hint.value) == 0)) {
      return hint.protocol;
    }
  }
  return std::nullopt;
}

// Whether the environment may name a terminal that shows images.
bool MayShowImages(char** environment) {
  if (InsideMultiplexer(environment)) return false;
  if (HintedProtocol(environment)) return true;
  for (const char* variable : kTerminalVariables) {
    if (Lookup(environment, variable) != nullptr) return true;
  }
  const std::string_view term = TermOf(environment);
  for (const std::string_view shared : kSharedTerms) {
    if (term == shared) return false;
  }
  return true;
}

// The protocol that chafa's terminal database finds; symbols where chafa is not installed.
PictureProtocol DetectedProtocol(char** environment) {
  const std::unique_ptr<ChafaLibrary> chafa = ChafaLibrary::Load();
  return chafa ? chafa->Detect(environment) : PictureProtocol::kSymbols;
}

bool SendsPng(PictureProtocol protocol) {
  return protocol == PictureProtocol::kKitty || protocol == PictureProtocol::kIterm2;
}

}  // namespace

PictureRenderer::PictureRenderer(char** environment, bool unicode) : unicode_(unicode) {
  if (!MayShowImages(environment)) return;
  const std::optional<PictureProtocol> hinted = HintedProtocol(environment);
  protocol_ = hinted ? *hinted : DetectedProtocol(environment);
  if (SendsPng(protocol_)) {
    png_ = PngLibrary::Load();
    if (!png_) protocol_ = PictureProtocol::kSymbols;
  }
}

PictureRenderer::~PictureRenderer() = default;

std::vector<SymbolCell> PictureRenderer::Symbols(const console::ScreenModel& model, int rows,
                                                 int columns) const {
  return PictureSymbols(model, rows, columns, unicode_);
}

std::string PictureRenderer::Image(const console::ScreenModel& model, int rows, int columns,
                                   int cell_width, int cell_height) {
  switch (protocol_) {
    case PictureProtocol::kKitty:
      return kitty_.Show(model, rows, columns, *png_);
    case PictureProtocol::kIterm2:
      return Iterm2Image(png_->PicturePng(model), rows, columns);
    case PictureProtocol::kSixel: {
      // Pixel for pixel, so no larger than four times the picture each way: the image is made
      // whole in memory first.
      constexpr int kMostWidth = 4 * console::kPictureWidth;
      constexpr int kMostHeight = 4 * console::kPictureHeight * 6 / 5;  // at 4:3
      const int width = columns * cell_width;
      const int height = rows * cell_height;
      if (width <= kMostWidth && height <= kMostHeight) return PictureSixel(model, width, height);
      const double scale = std::min(static_cast<double>(kMostWidth) / width,
                                    static_cast<double>(kMostHeight) / height);
      return PictureSixel(model, static_cast<int>(width * scale), static_cast<int>(height * scale));
    }
    case PictureProtocol::kSymbols:
      break;
  }
  return {};
}

std::string PictureRenderer::ImageRemoval(bool to_show_again) {
  // Sixel and iTerm2 images are cells of the screen, cleared with it.
  if (protocol_ != PictureProtocol::kKitty) return {};
  return to_show_again ? kitty_.Hide() : kitty_.Release();
}

}  // namespace verdure::terminal
