#include "console/terminal_picture.hpp"

#include <chafa.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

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

bool InsideMultiplexer(char** environment) {
  const char* term = Lookup(environment, "TERM");
  const std::string_view name = term != nullptr ? term : "";
  return Lookup(environment, "TMUX") != nullptr || name.starts_with("screen") ||
         name.starts_with("tmux");
}

ChafaPixelMode PixelModeOf(PictureProtocol protocol) {
  switch (protocol) {
    case PictureProtocol::kSixel:
      return CHAFA_PIXEL_MODE_SIXELS;
    case PictureProtocol::kKitty:
      return CHAFA_PIXEL_MODE_KITTY;
    case PictureProtocol::kIterm2:
      return CHAFA_PIXEL_MODE_ITERM2;
    case PictureProtocol::kSymbols:
      break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

// The picture's four colours, as PC colour numbers, for pixel values 0-3.
std::array<int, 4> ColoursOf(const ScreenModel& model) {
  std::array<int, 4> colours{};
  for (int value = 0; value < 4; ++value) {
    colours[static_cast<std::size_t>(value)] = PictureColourOf(model.picture_colours, value);
  }
  return colours;
}

// The value 0-3 of pixel (x, y) of the picture scaled to `width` x `height`: the value of
// the picture pixel it falls on. Scaled here without blending, chafa sees only the picture's
// own colours, and a cell's colours can be told from the pixels under it.
int ScaledPixelValue(const ScreenModel& model, int x, int y, int width, int height) {
  return PixelValueAt(model.picture, x * kPictureWidth / width, y * kPictureHeight / height);
}

// The picture as RGBA pixels, scaled to `width` x `height`.
std::vector<std::uint8_t> PictureRgba(const ScreenModel& model, int width, int height) {
  const std::array<int, 4> colours = ColoursOf(model);
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int value = ScaledPixelValue(model, x, y, width, height);
      const Rgb rgb = kPalette[colours[static_cast<std::size_t>(value)]];
      pixels.insert(pixels.end(), {rgb.red, rgb.green, rgb.blue, 0xFF});
    }
  }
  return pixels;
}

// Which of the four pixel values occur under cell (column, row) of a canvas of `columns` x
// `rows` cells of `cell_width` x `cell_height` pixels.
std::array<bool, 4> ValuesUnderCell(const ScreenModel& model, int row, int column, int rows,
                                    int columns, int cell_width, int cell_height) {
  std::array<bool, 4> present{};
  for (int y = row * cell_height; y < (row + 1) * cell_height; ++y) {
    for (int x = column * cell_width; x < (column + 1) * cell_width; ++x) {
      present[static_cast<std::size_t>(
          ScaledPixelValue(model, x, y, columns * cell_width, rows * cell_height))] = true;
    }
  }
  return present;
}

// The one of the colours of the `present` pixel values nearest to chafa's packed 0xRRGGBB:
// chafa's colour for a mixed cell may be a blend, which must not show as a colour that is not
// there.
int NearestPictureColour(const std::array<int, 4>& colours, const std::array<bool, 4>& present,
                         int packed) {
  const Rgb rgb{static_cast<std::uint8_t>(packed >> 16 & 0xFF),
                static_cast<std::uint8_t>(packed >> 8 & 0xFF),
                static_cast<std::uint8_t>(packed & 0xFF)};
  int best = colours[0];
  int best_distance = -1;
  for (std::size_t value = 0; value < colours.size(); ++value) {
    if (!present[value]) continue;
    const int colour = colours[value];
    const Rgb other = kPalette[colour];
    const int red = rgb.red - other.red;
    const int green = rgb.green - other.green;
    const int blue = rgb.blue - other.blue;
    const int distance = red * red + green * green + blue * blue;
    if (best_distance < 0 || distance < best_distance) {
      best = colour;
      best_distance = distance;
    }
  }
  return best;
}

// A canvas of `rows` x `columns` cells with the picture drawn on it.
ChafaCanvas* DrawCanvas(const ScreenModel& model, ChafaPixelMode pixel_mode,
                        const ChafaSymbolMap* symbols, int rows, int columns, int cell_width,
                        int cell_height) {
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_pixel_mode(config, pixel_mode);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_canvas_config_set_work_factor(config, 1.0f);
  if (symbols != nullptr) chafa_canvas_config_set_symbol_map(config, symbols);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  const int width = columns * cell_width;
  const int height = rows * cell_height;
  const std::vector<std::uint8_t> pixels = PictureRgba(model, width, height);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), width, height,
                               width * 4);
  return canvas;
}

// Cell size that chafa's symbols are shaped for; only the proportion matters.
constexpr int kSymbolCellWidth = 8;
constexpr int kSymbolCellHeight = 16;

}  // namespace

PictureProtocol DetectPictureProtocol(char** environment) {
  if (InsideMultiplexer(environment)) return PictureProtocol::kSymbols;
  for (const ProtocolHint& hint : kHints) {
    const char* value = Lookup(environment, hint.variable);
    if (value != nullptr && (hint.value == nullptr || std::strcmp(value, hint.value) == 0)) {
      return hint.protocol;
    }
  }
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  PictureProtocol protocol = PictureProtocol::kSymbols;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    protocol = PictureProtocol::kKitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    protocol = PictureProtocol::kIterm2;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    protocol = PictureProtocol::kSixel;
  }
  chafa_term_info_unref(info);
  return protocol;
}

PictureRenderer::PictureRenderer(char** environment, bool unicode)
    : protocol_(DetectPictureProtocol(environment)),
      unicode_(unicode),
      term_info_(chafa_term_db_detect(chafa_term_db_get_default(), environment)),
      symbols_(chafa_symbol_map_new()) {
  // The sequences of a protocol chosen from a hint come from chafa's fallback set.
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  chafa_term_info_supplement(term_info_, fallback);
  chafa_term_info_unref(fallback);
  const auto tags =
      unicode ? static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                             CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_QUAD)
              : CHAFA_SYMBOL_TAG_SPACE;
  chafa_symbol_map_add_by_tags(symbols_, tags);
}

PictureRenderer::~PictureRenderer() {
  chafa_symbol_map_unref(symbols_);
  chafa_term_info_unref(term_info_);
}

std::vector<SymbolCell> PictureRenderer::Symbols(const ScreenModel& model, int rows,
                                                 int columns) const {
  ChafaCanvas* canvas = DrawCanvas(model, CHAFA_PIXEL_MODE_SYMBOLS, symbols_, rows, columns,
                                   kSymbolCellWidth, kSymbolCellHeight);
  const std::array<int, 4> colours = ColoursOf(model);
  std::vector<SymbolCell> cells;
  cells.reserve(static_cast<std::size_t>(rows * columns));
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      gint foreground = 0;
      gint background = 0;
      chafa_canvas_get_colors_at(canvas, x, y, &foreground, &background);
      const gunichar symbol = chafa_canvas_get_char_at(canvas, x, y);
      const std::array<bool, 4> present =
          ValuesUnderCell(model, y, x, rows, columns, kSymbolCellWidth, kSymbolCellHeight);
      cells.push_back({unicode_ ? static_cast<char32_t>(symbol) : U' ',
                       NearestPictureColour(colours, present, foreground),
                       NearestPictureColour(colours, present, background)});
    }
  }
  chafa_canvas_unref(canvas);
  return cells;
}

std::string PictureRenderer::Image(const ScreenModel& model, int rows, int columns, int cell_width,
                                   int cell_height) const {
  ChafaCanvas* canvas =
      DrawCanvas(model, PixelModeOf(protocol_), nullptr, rows, columns, cell_width, cell_height);
  GString* printed = chafa_canvas_print(canvas, term_info_);
  std::string image(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  return image;
}

std::string PictureRenderer::ImageRemoval() const {
  return protocol_ == PictureProtocol::kKitty ? std::string(kKittyDeleteAll) : std::string();
}

}  // namespace verdure::console::terminal
