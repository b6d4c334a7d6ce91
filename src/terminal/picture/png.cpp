// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/png.hpp"

#include <png.h>

#include <array>
#include <new>
#include <utility>

#include "terminal/picture/picture_pixels.hpp"

namespace verdure::terminal {

// The library's functions the program calls: its simplified interface, which reports
// failures by its result rather than by longjmp.
struct PngLibrary::Functions {
  decltype(&::png_image_write_to_memory) png_image_write_to_memory;
  decltype(&::png_image_free) png_image_free;
};

namespace {

// The library's stable name: the interface of libpng 1.6, whose simplified writing to
// memory came with 1.6.29.
constexpr const char* kLibraryName = "libpng16.so.16";

static_assert(sizeof(console::Rgb) == 3, "the palette is handed to libpng as RGB byte triples");

}  // namespace

std::unique_ptr<PngLibrary> PngLibrary::Load() {
  system::SharedLibrary library =
      system::SharedLibrary::Load(kLibraryName, system::SharedLibrary::Unloading::kOnRelease);
  auto functions = std::make_unique<Functions>();
  library.Bind("png_image_write_to_memory", functions->png_image_write_to_memory)
      .Bind("png_image_free", functions->png_image_free);
  if (!library.Complete()) return nullptr;
  return std::unique_ptr<PngLibrary>(new PngLibrary(std::move(library), std::move(functions)));
}

PngLibrary::PngLibrary(system::SharedLibrary library, std::unique_ptr<Functions> functions)
    : library_(std::move(library)), functions_(std::move(functions)) {}

PngLibrary::~PngLibrary() = default;

std::vector<std::uint8_t> PngLibrary::PicturePng(const console::ScreenModel& model) const {
  const std::vector<std::uint8_t> values =
      ScaledPixelValues(model.picture, console::kPictureWidth, console::kPictureHeight);
  const std::array<console::Rgb, 4> palette = PictureRgbs(model.picture_colours);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = console::kPictureWidth;
  image.height = console::kPictureHeight;
  // Four palette entries: libpng writes two bits a pixel.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(palette.size());
  png_alloc_size_t size = 0;
  // The first call only measures.
  const bool measured = functions_->png_image_write_to_memory(
                            &image, nullptr, &size, 0, values.data(), 0, palette.data()) != 0;
  std::vector<std::uint8_t> png(measured ? size : 0);
  const bool written =
      measured && functions_->png_image_write_to_memory(&image, png.data(), &size, 0, values.data(),
                                                        0, palette.data()) != 0;
  functions_->png_image_free(&image);
  if (!written) throw std::bad_alloc();
  png.resize(size);
  return png;
}

}  // namespace verdure::terminal
