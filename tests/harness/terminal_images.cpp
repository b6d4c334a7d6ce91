// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/terminal_images.hpp"

#include <png.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <tuple>

namespace verdure::pty {
namespace {

constexpr char kEscape = '\x1b';
constexpr char kBell = '\a';

// The `separator`-separated "key=value" items of `text`.
std::map<std::string, std::string> KeysOf(std::string_view text, char separator) {
  std::map<std::string, std::string> keys;
  while (!text.empty()) {
    // The last item has no separator after it, so npos is cut to the text's length; the same limit
    // below keeps remove_prefix in range. Thus "a=T,f=100" gives two keys. An item without '=' is
    // dropped, and a repeated key keeps its last value.
    const std::size_t end = std::min(text.find(separator), text.size());
    const std::string_view item = text.substr(0, end);
    const std::size_t equals = item.find('=');
    if (equals != std::string_view::npos) {
      keys[std::string(item.substr(0, equals))] = std::string(item.substr(equals + 1));
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return keys;
}

// Digits only: an empty text, a sign or any other character gives `otherwise`.
int ToInt(const std::string& text, int otherwise = 0) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      })) {
    return otherwise;
  }
  return std::stoi(text);
}

// Raw kitty pixels, three or four bytes each, of `width` x `height`.
std::optional<DecodedImage> DecodeRaw(std::string_view bytes, int format, int width, int height,
                                      std::string& problem) {
  const std::size_t size = format == 24 ? 3 : 4;
  // The exact size lets the loop below read whole pixels without further checks: 2 x 2 pixels in
  // format 24 must be 12 bytes.
  if (width <= 0 || height <= 0 ||
      bytes.size() != size * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    problem = "raw pixels of the wrong size";
    return std::nullopt;
  }
  DecodedImage image{width, height, {}};
  for (std::size_t at = 0; at < bytes.size(); at += size) {
    // The fourth byte of a four-byte pixel, its alpha, is passed over.
    image.pixels.push_back({static_cast<std::uint8_t>(bytes[at]),
                            static_cast<std::uint8_t>(bytes[at + 1]),
                            static_cast<std::uint8_t>(bytes[at + 2])});
  }
  return image;
}

// Reads a decimal number at `at` in `data`; 0 where there is none.
int NumberAt(std::string_view data, std::size_t& at) {
  // Moves `at` past the digits, so the caller goes on at the character that ended the number.
  int number = 0;
  while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at])) != 0) {
    number = number * 10 + (data[at++] - '0');
  }
  return number;
}

// The numbers separated by ';' at `at`.
std::vector<int> NumbersAt(std::string_view data, std::size_t& at) {
  // There is at least one number in the result, so callers may read the first unchecked. An
  // omitted number counts as 0: "1;;3" gives 1, 0, 3.
  std::vector<int> numbers = {NumberAt(data, at)};
  while (at < data.size() && data[at] == ';') {
    ++at;
    numbers.push_back(NumberAt(data, at));
  }
  return numbers;
}

// A sixel colour channel, given in percent, as terminals take it.
std::uint8_t FromPercent(int percent) {
  // Adding 50 rounds to the nearest value: 50 percent gives 12800 / 100 = 128. Values above 100
  // count as 100.
  return static_cast<std::uint8_t>((std::clamp(percent, 0, 100) * 255 + 50) / 100);
}

}  // namespace

// Strict decoding: line breaks, other characters, incomplete groups and misplaced padding all give
// nothing. An empty text gives an empty string.
std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string bytes;
  std::uint32_t group = 0;
  int digits = 0;
  std::size_t padding = 0;
  for (const char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    if (c >= '0' && c <= '9') value = c - '0' + 52;
    if (c == '+') value = 62;
    if (c == '/') value = 63;
    // Padding counts as a zero digit so that its group is completed, and the surplus bytes are cut
    // off at the end. "TWE=" decodes to 'M', 'a' and a zero byte, then loses the last one.
    if (c == '=') {
      ++padding;
      value = 0;
    } else if (padding > 0) {
      return std::nullopt;  // digits after the padding
    }
    if (value < 0) return std::nullopt;
    // Four digits of six bits fill 24 bits, which are taken out as three bytes, highest first.
    group = group << 6 | static_cast<std::uint32_t>(value);
    if (++digits == 4) {
      for (int shift = 16; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((group >> shift) & 0xFF));
      }
      group = 0;
      digits = 0;
    }
  }
  if (digits != 0 || padding > 2) return std::nullopt;
  bytes.resize(bytes.size() - padding);
  return bytes;
}

// libpng's simplified reading has two steps: the first reads the header, which gives the size to
// allocate, and the second decodes the pixels.
std::optional<DecodedImage> DecodePng(std::string_view png, std::string& problem) {
  png_image reading{};
  reading.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&reading, png.data(), png.size()) == 0) {
    problem = std::string("not a PNG: ") + reading.message;
    png_image_free(&reading);
    return std::nullopt;
  }
  // Asks libpng to convert whatever the file holds to 8-bit red, green and blue.
  reading.format = PNG_FORMAT_RGB;
  DecodedImage image{static_cast<int>(reading.width), static_cast<int>(reading.height), {}};
  image.pixels.resize(static_cast<std::size_t>(reading.width) * reading.height);
  // The pixels go straight into the vector, so console::Rgb must stay exactly three bytes in this
  // order. The row stride of 0 means rows without gaps.
  if (png_image_finish_read(&reading, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    problem = std::string("a broken PNG: ") + reading.message;
    png_image_free(&reading);
    return std::nullopt;
  }
  return image;
}

DecodedImage DecodeSixel(std::string_view data) {
  std::map<int, console::Rgb> registers;
  std::vector<int> painted;  // the register of each pixel, -1 where none painted it
  int width = 0;
  int height = 0;
  int declared_width = 0;
  int declared_height = 0;
  // The picture only ever grows. A new width moves the start of each row, so the rows are copied
  // one at a time, and new cells start as unpainted.
  const auto grow = [&](int new_width, int new_height) {
    if (new_width <= width && new_height <= height) return;
    const int w = std::max(width, new_width);
    const int h = std::max(height, new_height);
    std::vector<int> grown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), -1);
    for (int y = 0; y < height; ++y) {
      std::copy_n(painted.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                  grown.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    painted = std::move(grown);
    width = w;
    height = h;
  };
  int x = 0;
  int band = 0;
  int current = 0;
  // Paints one sixel, a column of six pixels with the lowest bit on top, `count` times to the
  // right. Bit 3 in band 2 is row 15. A sixel with no bits set moves `x` without painting or
  // growing the picture.
  const auto paint = [&](int bits, int count) {
    for (int i = 0; i < 6; ++i) {
      if ((bits & (1 << i)) == 0) continue;
      const int y = band * 6 + i;
      grow(x + count, y + 1);
      for (int n = 0; n < count; ++n) {
        painted[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x + n)] = current;
      }
    }
    x += count;
  };
  for (std::size_t at = 0; at < data.size();) {
    const char c = data[at++];
    if (c == '"') {
      const std::vector<int> raster = NumbersAt(data, at);
      // Only the third and fourth numbers, the width and height, are used. They do not limit the
      // picture, which grows if painting goes beyond them.
      if (raster.size() >= 4) {
        declared_width = raster[2];
        declared_height = raster[3];
        grow(declared_width, declared_height);
      }
    } else if (c == '#') {
      const std::vector<int> colour = NumbersAt(data, at);
      current = colour[0];
      // "#5" only selects register 5, while "#5;2;100;0;0" also makes it red. A definition in
      // another colour system than 2 (RGB) selects without defining.
      if (colour.size() >= 5 && colour[1] == 2) {
        registers[current] = {FromPercent(colour[2]), FromPercent(colour[3]),
                              FromPercent(colour[4])};
      }
    } else if (c == '!') {
      const int count = NumberAt(data, at);
      // A repeat count applies to the one sixel after it: "!10~" paints ten columns with all six
      // bits set, as '~' - '?' is 63.
      if (at < data.size() && data[at] >= '?' && data[at] <= '~') {
        paint(data[at++] - '?', count);
      }
    } else if (c == '$') {
      // Back to the left edge of the same band, so that another colour can be laid over it; '-'
      // moves down to the next six rows.
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c >= '?' && c <= '~') {
      paint(c - '?', 1);
    }
  }
  DecodedImage image{width, height, {}};
  image.colour_registers = static_cast<int>(registers.size());
  for (int y = 0; y < height; ++y) {
    for (int column = 0; column < width; ++column) {
      const int index = painted[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(column)];
      // Colours are looked up only after all the data is read, so a register defined again colours
      // its earlier pixels too, with its last colour. Unpainted pixels and undefined registers
      // come out black.
      const auto colour = registers.find(index);
      image.pixels.push_back(colour != registers.end() ? colour->second : console::Rgb{0, 0, 0});
      // Gaps count only inside the declared size, so without raster attributes `unpainted` gets no
      // additions.
      if (index < 0 && column < declared_width && y < declared_height) ++image.unpainted;
    }
  }
  return image;
}

// A state machine over single bytes. The state and the collected content are members, so a
// sequence may be split anywhere between two calls. Text goes to `pass` as soon as an ESC follows
// it, so everything before an image has been passed on by the time Add asks `cursor` for the
// position.
void GraphicsReader::Read(std::string_view bytes, const Pass& pass, const Cursor& cursor) {
  std::size_t text_start = 0;  // of the bytes to pass on
  const auto pass_text = [&](std::size_t end) {
    if (end > text_start) pass(bytes.substr(text_start, end - text_start));
  };
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    ++read_;
    switch (state_) {
      case State::kGround:
        if (c == kEscape) {
          pass_text(at);
          text_start = at;  // passed on with what follows unless a control string follows
          state_ = State::kEscape;
        }
        break;
      case State::kEscape:
        if (c == '_' || c == ']' || c == 'P') {
          introducer_ = c;
          content_.clear();
          state_ = State::kString;
          // Leaves the ESC and the introducer out of the text; Dispatch puts them back if the
          // string turns out not to be an image.
          text_start = at + 1;
        } else {
          // An ESC in this piece would put `text_start` one before `at`. After pieces ending in
          // ESC and starting with "[m", the ESC is passed first and "[m" follows as text.
          if (text_start == at) pass("\x1b");  // its ESC came in an earlier piece
          state_ = c == kEscape ? State::kEscape : State::kGround;
          if (c == kEscape) {
            pass_text(at);
            text_start = at;
          }
        }
        break;
      case State::kString:
        if (c == kEscape) {
          // BEL ends only the strings begun by ']'; in the others it is content.
          state_ = State::kStringEscape;
        } else if (c == kBell && introducer_ == ']') {
          state_ = State::kGround;
          Dispatch(introducer_, content_, "\a", pass, cursor);
        } else {
          content_ += c;
        }
        text_start = at + 1;
        break;
      case State::kStringEscape:
        if (c == '\\') {
          state_ = State::kGround;
          Dispatch(introducer_, content_, "\x1b\\", pass, cursor);
        } else {
          // An ESC without a backslash after it does not end the string, so both bytes are kept as
          // content.
          content_ += kEscape;
          content_ += c;
          state_ = State::kString;
        }
        text_start = at + 1;
        break;
    }
  }
  // An ESC that ends the piece waits for what follows it; a control string, for its end.
  if (state_ == State::kGround) pass_text(bytes.size());
}

// Sorts a finished control string by its beginning. One that is no image is put together again
// with the terminator it came with and passed on as it was.
void GraphicsReader::Dispatch(char introducer, std::string_view content,
                              std::string_view terminator, const Pass& pass, const Cursor& cursor) {
  if (introducer == '_' && content.starts_with('G')) return ReadKitty(content.substr(1), cursor);
  if (introducer == ']' && content.starts_with("1337;File=")) {
    // The prefix "1337;File=" is 10 characters long.
    return ReadIterm2(content.substr(10), cursor);
  }
  if (introducer == 'P') {
    // A sixel string may have numeric parameters before its 'q'; they are skipped. Other strings
    // begun by 'P' fail this test and are passed on.
    const std::size_t final = content.find_first_not_of("0123456789;");
    if (final != std::string_view::npos && content[final] == 'q') {
      return ReadSixel(content.substr(final + 1), cursor);
    }
  }
  std::string sequence = {kEscape, introducer};
  sequence += content;
  sequence += terminator;
  pass(sequence);
}

void GraphicsReader::ReadKitty(std::string_view content, const Cursor& cursor) {
  const std::size_t semicolon = std::min(content.find(';'), content.size());
  const std::map<std::string, std::string> keys = KeysOf(content.substr(0, semicolon), ',');
  const std::string_view payload = content.substr(std::min(semicolon + 1, content.size()));
  // The first chunk's keys describe the whole image; of a later chunk only the payload and `m` are
  // used.
  if (!kitty_chunks_) {
    kitty_chunks_.emplace();
    kitty_chunks_->protocol = ImageProtocol::kKitty;
    kitty_chunks_->keys = keys;
    kitty_bytes_.clear();
  }
  // Counts the base64 characters as sent, not the decoded bytes.
  kitty_chunks_->payload_bytes += payload.size();
  // Each chunk is base64 of its own, as the terminal decodes it.
  if (const std::optional<std::string> bytes = DecodeBase64(payload)) {
    kitty_bytes_ += *bytes;
  } else {
    kitty_chunks_->problem = "the payload is not base64";
  }
  const auto more = keys.find("m");
  // Only m=1 promises another chunk; a command without the key is complete at once.
  if (more != keys.end() && more->second == "1") return;
  GraphicsCommand command = std::move(*kitty_chunks_);
  kitty_chunks_.reset();
  // A command without a payload is recorded without an image and is no problem. One bad chunk is
  // enough to leave the image undecoded.
  if (command.payload_bytes > 0 && command.problem.empty()) {
    // The protocol's default is 32, four bytes a pixel.
    const int format = ToInt(command.Key("f"), 32);
    if (!command.Key("o").empty()) {
      command.problem = "compressed with o=" + command.Key("o") + ", which this reader lacks";
    } else if (format == 100) {
      command.image = DecodePng(kitty_bytes_, command.problem);
    } else if (format == 24 || format == 32) {
      command.image = DecodeRaw(kitty_bytes_, format, ToInt(command.Key("s")),
                                ToInt(command.Key("v")), command.problem);
    } else {
      command.problem = "format f=" + command.Key("f");
    }
  }
  Add(std::move(command), cursor);
}

void GraphicsReader::ReadIterm2(std::string_view content, const Cursor& cursor) {
  // Without a colon all the content is keys and the payload is empty; DecodePng then reports the
  // problem. The command is recorded either way.
  const std::size_t colon = std::min(content.find(':'), content.size());
  GraphicsCommand command;
  command.protocol = ImageProtocol::kIterm2;
  command.keys = KeysOf(content.substr(0, colon), ';');
  const std::string_view payload = content.substr(std::min(colon + 1, content.size()));
  command.payload_bytes = payload.size();
  const std::optional<std::string> bytes = DecodeBase64(payload);
  if (!bytes) {
    command.problem = "the payload is not base64";
  } else {
    command.image = DecodePng(*bytes, command.problem);
  }
  Add(std::move(command), cursor);
}

void GraphicsReader::ReadSixel(std::string_view data, const Cursor& cursor) {
  GraphicsCommand command;
  command.protocol = ImageProtocol::kSixel;
  command.payload_bytes = data.size();
  command.image = DecodeSixel(data);
  Add(std::move(command), cursor);
}

// Called when the terminator has been read, so `end` counts all bytes up to and including it, over
// all calls of Read.
void GraphicsReader::Add(GraphicsCommand command, const Cursor& cursor) {
  std::tie(command.row, command.column) = cursor();
  command.end = read_;
  commands_.push_back(std::move(command));
}

}  // namespace verdure::pty
