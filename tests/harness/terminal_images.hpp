// SPDX-License-Identifier: GPL-3.0-or-later
// The images a program sends a terminal, taken out of its output and decoded back into
// pixels, as a terminal that shows them would: kitty graphics commands (APC G), iTerm2 inline
// images (OSC 1337;File=) and sixel sequences (DCS ... q). Everything else goes on to the
// terminal emulator, which shows no images.
//
//   GraphicsReader reader;
//   reader.Read(output, pass_to_emulator, cursor_of_emulator);
//   const GraphicsCommand& first = reader.commands().front();
//   first.image->At(0, 0);  // the top left pixel's colour
//
// The decoding is the tests' own, from the protocols' descriptions: base64, PNG through
// libpng's reading, raw kitty pixels, and sixel data with its colour registers, repeats and
// bands.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/attribute.hpp"

namespace verdure::pty {

enum class ImageProtocol { kKitty, kIterm2, kSixel };

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<console::Rgb> pixels;  // row by row from the top left
  // Sixel only: the colour registers the data defined, and its pixels left unpainted (black
  // in `pixels`) inside the size its raster attributes gave.
  int colour_registers = 0;
  int unpainted = 0;

  console::Rgb At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// One command to the terminal's graphics, whole (a kitty transmission in chunks is one).
struct GraphicsCommand {
  ImageProtocol protocol = ImageProtocol::kKitty;
  // The cursor when it came, 0-based: where the terminal puts the image.
  int row = 0;
  int column = 0;
  // kitty: the control keys (of its first chunk); iTerm2: the arguments before the data.
  std::map<std::string, std::string> keys;
  std::size_t payload_bytes = 0;  // the image data as sent: base64, or the sixel data
  std::size_t end = 0;            // bytes read before it and its own, from the first
  std::optional<DecodedImage> image;
  std::string problem;  // why a payload gave no image

  // A key's value; empty when it is not given.
  std::string Key(const std::string& name) const {
    const auto found = keys.find(name);
    return found == keys.end() ? std::string() : found->second;
  }
};

class GraphicsReader {
 public:
  using Pass = std::function<void(std::string_view)>;
  using Cursor = std::function<std::pair<int, int>()>;  // row and column, 0-based

  // Reads the next bytes of the output: what is not a graphics command goes to `pass`, in
  // order; `cursor` tells, when a command ends, where the terminal's cursor stands.
  void Read(std::string_view bytes, const Pass& pass, const Cursor& cursor);

  const std::vector<GraphicsCommand>& commands() const { return commands_; }

 private:
  enum class State { kGround, kEscape, kString, kStringEscape };

  // A whole control string: `introducer` ('_', ']' or 'P') and what followed it up to its end.
  void Dispatch(char introducer, std::string_view content, std::string_view terminator,
                const Pass& pass, const Cursor& cursor);
  void ReadKitty(std::string_view content, const Cursor& cursor);
  void ReadIterm2(std::string_view content, const Cursor& cursor);
  void ReadSixel(std::string_view data, const Cursor& cursor);
  void Add(GraphicsCommand command, const Cursor& cursor);

  State state_ = State::kGround;
  char introducer_ = 0;
  std::string content_;
  std::size_t read_ = 0;  // bytes read so far
  // A kitty transmission in chunks, until its last, and its data as far as it came.
  std::optional<GraphicsCommand> kitty_chunks_;
  std::string kitty_bytes_;
  std::vector<GraphicsCommand> commands_;
};

// For tests of the readers: base64 into bytes; nothing for text that is not base64.
std::optional<std::string> DecodeBase64(std::string_view text);
// A PNG file into pixels; nothing, and `problem` says why, for bytes libpng cannot read.
std::optional<DecodedImage> DecodePng(std::string_view png, std::string& problem);
// Sixel data (what follows the DCS's "q") into pixels.
DecodedImage DecodeSixel(std::string_view data);

}  // namespace verdure::pty
