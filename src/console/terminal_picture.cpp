#include "console/terminal_picture.hpp"

#include <cstring>
#include <optional>
#include <string_view>

#include "console/terminal_chafa.hpp"

namespace verdure::console::terminal {
namespace {

// Variables that tell a terminal with images apart where chafa's reading does not.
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

// kitty keeps an image until told to delete it, clearing the screen leaves it there, and
// neither terminfo nor chafa has a sequence for that: this is kitty's "delete all images".
constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d\x1b\\";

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

}  // namespace

PictureRenderer::PictureRenderer(char** environment, bool unicode) : unicode_(unicode) {
  if (!MayShowImages(environment)) return;
  chafa_ = ChafaLibrary::Load();
  if (!chafa_) return;
  const PictureProtocol detected = chafa_->Detect(environment);
  protocol_ = HintedProtocol(environment).value_or(detected);
  // Only images need the library.
  if (protocol_ == PictureProtocol::kSymbols) chafa_.reset();
}

PictureRenderer::~PictureRenderer() = default;

std::vector<SymbolCell> PictureRenderer::Symbols(const ScreenModel& model, int rows,
                                                 int columns) const {
  return PictureSymbols(model, rows, columns, unicode_);
}

std::string PictureRenderer::Image(const ScreenModel& model, int rows, int columns, int cell_width,
                                   int cell_height) const {
  return chafa_->Image(model, protocol_, rows, columns, cell_width, cell_height);
}

std::string PictureRenderer::ImageRemoval() const {
  return protocol_ == PictureProtocol::kKitty ? std::string(kKittyDeleteAll) : std::string();
}

}  // namespace verdure::console::terminal
