// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/png_file.hpp"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "picture/picture_error.hpp"
#include "system/atomic_file.hpp"
#include "system/regular_file.hpp"

namespace verdure::picture {
namespace {

// Reads and writes PNGs with libpng's simplified interface, in which one png_image carries the
// state from call to call. ReadPng goes from an opened descriptor to a stream, the signature, the
// header with its size check, and last the pixels. WriteIndexedPng encodes into a string and hands
// that to the atomic writer. Pixel vectors go to libpng as raw bytes, which is why the size of Rgb
// is asserted here. Where libpng returns 0, its message is copied into a PictureToolError before
// PngImage frees the state.
static_assert(sizeof(console::Rgb) == 3, "pixels are handed to libpng as RGB byte triples");

constexpr std::size_t kSignatureSize = 8;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng's state for one picture, freed however reading or writing ends.
class PngImage {
 public:
  // libpng wants the version set and the other members zero before the first call; the initializer
  // of image_ does the zeroing, which also lets the destructor run when nothing was read.
  PngImage() { image_.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  png_image* operator->() { return &image_; }
  png_image* get() { return &image_; }

 private:
  png_image image_{};
};

// `error` is taken by value, so the caller's errno is saved before building the message can change
// it.
[[noreturn]] void ThrowUnreadable(const std::filesystem::path& path, int error) {
  throw PictureToolError("cannot read " + Quoted(path) + ": " + std::strerror(error));
}

}  // namespace

RgbImage ReadPng(const std::filesystem::path& path, int width, int height,
                 console::Rgb background) {
  system::OpenedFile opened = system::OpenRegularFile(path);
  if (opened.not_regular)
    throw PictureToolError("cannot read " + Quoted(path) + ": not a regular file");
  if (!opened) ThrowUnreadable(path, opened.error);
  const File file(fdopen(opened.descriptor.get(), "rb"));
  if (!file) ThrowUnreadable(path, errno);
  // From here the stream owns the descriptor and fclose closes it; without the release it would be
  // closed twice. It comes after the check of fdopen, because a failed fdopen leaves the
  // descriptor with `opened`.
  opened.descriptor.Release();
  std::array<png_byte, kSignatureSize> signature{};
  const std::size_t got = std::fread(signature.data(), 1, signature.size(), file.get());
  // A short count alone does not tell an error from the end of the file: a file of 5 bytes passes
  // this line and is reported below as not a PNG.
  if (std::ferror(file.get())) ThrowUnreadable(path, errno);
  if (got < signature.size() || png_sig_cmp(signature.data(), 0, signature.size()) != 0) {
    throw PictureToolError(Quoted(path) + " is not a PNG picture");
  }
  // libpng reads the signature itself, so the stream must stand at its start again.
  std::rewind(file.get());

  PngImage png;
  if (png_image_begin_read_from_stdio(png.get(), file.get()) == 0) {
    throw PictureToolError(Quoted(path) + " is not a readable PNG picture: " + png->message);
  }
  // Checked before anything is allocated, so a huge picture costs nothing.
  if (png->width != static_cast<png_uint_32>(width) ||
      png->height != static_cast<png_uint_32>(height)) {
    throw PictureToolError(Quoted(path) + " is " + std::to_string(png->width) + "x" +
                           std::to_string(png->height) + " pixels; it must be " +
                           std::to_string(width) + "x" + std::to_string(height));
  }
  // The first call filled in the format found in the file; setting another between the two calls
  // makes libpng convert to it. As RGB has no alpha, transparent pixels are blended with `under`.
  png->format = PNG_FORMAT_RGB;
  RgbImage image{width, height,
                 std::vector<console::Rgb>(static_cast<std::size_t>(width) *
                                           static_cast<std::size_t>(height))};
  const png_color under{background.red, background.green, background.blue};
  // A row stride of 0 means rows without gaps, 320 * 3 = 960 bytes for a row of 320 pixels, which
  // is how the vector holds them.
  if (png_image_finish_read(png.get(), &under, image.pixels.data(), 0, nullptr) == 0) {
    throw PictureToolError(Quoted(path) + " is not a readable PNG picture: " + png->message);
  }
  return image;
}

void WriteIndexedPng(const std::filesystem::path& path, int width, int height,
                     std::span<const std::uint8_t> indices, std::span<const console::Rgb> palette) {
  PngImage png;
  png->width = static_cast<png_uint_32>(width);
  png->height = static_cast<png_uint_32>(height);
  png->format = PNG_FORMAT_RGB_COLORMAP;
  png->colormap_entries = static_cast<png_uint_32>(palette.size());
  // Made in memory (the first call only measures), then written whole in one step.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(png.get(), nullptr, &size, 0, indices.data(), 0, palette.data()) ==
      0) {
    throw PictureToolError("cannot write " + Quoted(path) + ": " + png->message);
  }
  std::string bytes(size, '\0');
  // `size` goes in as the room in the buffer and comes back as the bytes written, so the string is
  // cut to it afterwards.
  if (png_image_write_to_memory(png.get(), bytes.data(), &size, 0, indices.data(), 0,
                                palette.data()) == 0) {
    throw PictureToolError("cannot write " + Quoted(path) + ": " + png->message);
  }
  bytes.resize(size);
  if (const int error = system::WriteFileAtomically(path, bytes)) {
    throw PictureToolError("cannot write " + Quoted(path) + ": " + std::strerror(error));
  }
}

}  // namespace verdure::picture
