/*
 * Loads libchafa at run time and uses it to find which graphics protocol a terminal has and to
 * turn the picture memory into the bytes of an image. Load opens the library and binds its
 * functions into a table; a ChafaLibrary exists only once that table is complete, so the other
 * methods call through it without checks. Detect stores the terminal's sequences in term_info_,
 * and Image later prints with them, so Detect comes first.
 */
#include "console/terminal_chafa.hpp"

#include <chafa.h>
#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <vector>

namespace verdure::console::terminal {

// The library's functions the program calls.
struct ChafaLibrary::Functions {
  // The types come from the chafa headers through decltype, so the compiler checks calls through
  // the table, while the addresses come from dlsym. The member names must be the library's own,
  // since Bind looks each one up by name.
  decltype(&::chafa_term_db_get_default) chafa_term_db_get_default;
  decltype(&::chafa_term_db_detect) chafa_term_db_detect;
  decltype(&::chafa_term_db_get_fallback_info) chafa_term_db_get_fallback_info;
  decltype(&::chafa_term_info_supplement) chafa_term_info_supplement;
  decltype(&::chafa_term_info_have_seq) chafa_term_info_have_seq;
  decltype(&::chafa_term_info_unref) chafa_term_info_unref;
  decltype(&::chafa_canvas_config_new) chafa_canvas_config_new;
  decltype(&::chafa_canvas_config_set_geometry) chafa_canvas_config_set_geometry;
  decltype(&::chafa_canvas_config_set_cell_geometry) chafa_canvas_config_set_cell_geometry;
  decltype(&::chafa_canvas_config_set_canvas_mode) chafa_canvas_config_set_canvas_mode;
  decltype(&::chafa_canvas_config_set_pixel_mode) chafa_canvas_config_set_pixel_mode;
  decltype(&::chafa_canvas_config_set_dither_mode) chafa_canvas_config_set_dither_mode;
  decltype(&::chafa_canvas_config_set_color_extractor) chafa_canvas_config_set_color_extractor;
  decltype(&::chafa_canvas_config_set_preprocessing_enabled)
      chafa_canvas_config_set_preprocessing_enabled;
  decltype(&::chafa_canvas_config_set_work_factor) chafa_canvas_config_set_work_factor;
  decltype(&::chafa_canvas_config_unref) chafa_canvas_config_unref;
  decltype(&::chafa_canvas_new) chafa_canvas_new;
  decltype(&::chafa_canvas_draw_all_pixels) chafa_canvas_draw_all_pixels;
  decltype(&::chafa_canvas_print) chafa_canvas_print;
  decltype(&::chafa_canvas_unref) chafa_canvas_unref;
  decltype(&::g_string_free) g_string_free;  // from GLib, which the library brings

  // Finds each function in the library; false when one is missing.
  bool Bind(void* handle);
};

namespace {

// The library's stable name: its interface has kept this version since chafa 1.0.
constexpr const char* kLibraryName = "libchafa.so.0";

// Stores what dlsym gives, converted to the member's own pointer type; a null result means the
// symbol is absent and makes Bind fail.
template <typename Function>
bool BindFunction(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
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

// The picture as RGBA pixels, scaled to `width` x `height` without blending, so that the
// image shows only the picture's own colours.
std::vector<std::uint8_t> PictureRgba(const ScreenModel& model, int width, int height) {
  std::array<Rgb, 4> colours{};
  for (int value = 0; value < 4; ++value) {
    colours[static_cast<std::size_t>(value)] =
        kPalette[PictureColourOf(model.picture_colours, value)];
  }
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Nearest pixel by integer division: at width 640, x 0 and 1 both read picture column 0, and
      // x 639 reads 639 * 320 / 640 = 319, so the result stays inside the picture.
      const int value =
          PixelValueAt(model.picture, x * kPictureWidth / width, y * kPictureHeight / height);
      const Rgb rgb = colours[static_cast<std::size_t>(value)];
      pixels.insert(pixels.end(), {rgb.red, rgb.green, rgb.blue, 0xFF});
    }
  }
  return pixels;
}

}  // namespace

std::unique_ptr<ChafaLibrary> ChafaLibrary::Load() {
  // Never unloaded: GLib cannot be.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) return nullptr;
  auto functions = std::make_unique<Functions>();
  if (!functions->Bind(handle)) {
    // Only gives back the reference: RTLD_NODELETE keeps the library mapped.
    dlclose(handle);
    return nullptr;
  }
  // Plain new, because std::make_unique cannot reach the private constructor.
  return std::unique_ptr<ChafaLibrary>(new ChafaLibrary(handle, std::move(functions)));
}

ChafaLibrary::ChafaLibrary(void* handle, std::unique_ptr<Functions> functions)
    : handle_(handle), functions_(std::move(functions)) {}

ChafaLibrary::~ChafaLibrary() {
  // Released before dlclose, because the release is itself a call into the library.
  if (term_info_ != nullptr) functions_->chafa_term_info_unref(term_info_);
  dlclose(handle_);
}

PictureProtocol ChafaLibrary::Detect(char** environment) {
  const Functions& f = *functions_;
  ChafaTermDb* database = f.chafa_term_db_get_default();
  if (term_info_ != nullptr) f.chafa_term_info_unref(term_info_);
  term_info_ = f.chafa_term_db_detect(database, environment);
  PictureProtocol protocol = PictureProtocol::kSymbols;
  // A terminal may have several protocols: the first match wins, Kitty before iTerm2 before Sixel.
  if (f.chafa_term_info_have_seq(term_info_, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    protocol = PictureProtocol::kKitty;
  } else if (f.chafa_term_info_have_seq(term_info_, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    protocol = PictureProtocol::kIterm2;
  } else if (f.chafa_term_info_have_seq(term_info_, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    protocol = PictureProtocol::kSixel;
  }
  // The sequences of a protocol that the caller chooses from a hint come from chafa's
  // fallback set.
  ChafaTermInfo* fallback = f.chafa_term_db_get_fallback_info(database);
  // Done only after the tests above: with the fallback sequences merged in, they could report
  // protocols the terminal did not show. Sequences already found are kept.
  f.chafa_term_info_supplement(term_info_, fallback);
  f.chafa_term_info_unref(fallback);
  return protocol;
}

std::string ChafaLibrary::Image(const ScreenModel& model, PictureProtocol protocol, int rows,
                                int columns, int cell_width, int cell_height) const {
  const Functions& f = *functions_;
  ChafaCanvasConfig* config = f.chafa_canvas_config_new();
  f.chafa_canvas_config_set_geometry(config, columns, rows);
  f.chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
  // True colour without dithering or preprocessing, so that chafa is not asked to mix or adjust
  // the picture's four colours.
  f.chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  f.chafa_canvas_config_set_pixel_mode(config, PixelModeOf(protocol));
  f.chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  f.chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  f.chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  f.chafa_canvas_config_set_work_factor(config, 1.0f);
  ChafaCanvas* canvas = f.chafa_canvas_new(config);
  // The canvas holds what it needs of the configuration, so this reference can go at once.
  f.chafa_canvas_config_unref(config);
  // The pixel size of the whole cell area: 80 columns of 8 pixels make an image 640 wide.
  // PictureRgba does the scaling to it.
  const int width = columns * cell_width;
  const int height = rows * cell_height;
  const std::vector<std::uint8_t> pixels = PictureRgba(model, width, height);
  // The last argument is the length of a row in bytes: 4 for each pixel and no padding, as
  // PictureRgba packs them.
  f.chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), width,
                                 height, width * 4);
  GString* printed = f.chafa_canvas_print(canvas, term_info_);
  // Copied by its stored length before the GString goes; TRUE frees its characters with it.
  std::string image(printed->str, printed->len);
  f.g_string_free(printed, TRUE);
  f.chafa_canvas_unref(canvas);
  return image;
}

// The macro turns one member name into both the string for dlsym and the member to fill, so the
// two cannot differ. The && chain stops at the first missing function, and Load then drops the
// whole table. A new member has to be added here too, or it stays null.
bool ChafaLibrary::Functions::Bind(void* handle) {
// Each function by its own name.
#define VERDURE_BIND(function) BindFunction(handle, #function, function)
  return VERDURE_BIND(chafa_term_db_get_default) && VERDURE_BIND(chafa_term_db_detect) &&
         VERDURE_BIND(chafa_term_db_get_fallback_info) &&
         VERDURE_BIND(chafa_term_info_supplement) && VERDURE_BIND(chafa_term_info_have_seq) &&
         VERDURE_BIND(chafa_term_info_unref) && VERDURE_BIND(chafa_canvas_config_new) &&
         VERDURE_BIND(chafa_canvas_config_set_geometry) &&
         VERDURE_BIND(chafa_canvas_config_set_cell_geometry) &&
         VERDURE_BIND(chafa_canvas_config_set_canvas_mode) &&
         VERDURE_BIND(chafa_canvas_config_set_pixel_mode) &&
         VERDURE_BIND(chafa_canvas_config_set_dither_mode) &&
         VERDURE_BIND(chafa_canvas_config_set_color_extractor) &&
         VERDURE_BIND(chafa_canvas_config_set_preprocessing_enabled) &&
         VERDURE_BIND(chafa_canvas_config_set_work_factor) &&
         VERDURE_BIND(chafa_canvas_config_unref) && VERDURE_BIND(chafa_canvas_new) &&
         VERDURE_BIND(chafa_canvas_draw_all_pixels) && VERDURE_BIND(chafa_canvas_print) &&
         VERDURE_BIND(chafa_canvas_unref) && VERDURE_BIND(g_string_free);
#undef VERDURE_BIND
}

}  // namespace verdure::console::terminal
