// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/sharp_scaler.hpp"

#include <algorithm>
#include <cstring>

namespace verdure::window {
namespace {

// Turns a frame into window pixels in two passes, across and then down, with the position
// arithmetic done beforehand. PlaceFrame gives the rectangle, and a SharpScaler built for its size
// works out through Samples which one or two source pixels each target column and row takes. Scale
// then walks the target rows, gets source lines already stretched across from ScaledLine, and
// blends two where a row falls between them. A scaler serves one set of sizes, so a new frame
// width or rectangle needs a new scaler.
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;
constexpr int kFirstMultiple = 2;
constexpr int kWeightOne = 256;

// `weight` 256ths of `b` blended into `a`, two channels at a time.
inline Pixel Blend(Pixel a, Pixel b, int weight) {
  const auto w = static_cast<std::uint32_t>(weight);
  const std::uint32_t keep = kWeightOne - w;
  // Each channel has a 16-bit lane, and the largest sum, 255 * 256 + 128 = 65408, fits it, so
  // nothing carries into the neighbour. The 128 rounds to nearest.
  const std::uint32_t red_blue =
      ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8;
  const std::uint32_t alpha_green =
      (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) >> 8;
  return (red_blue & 0x00FF00FFu) | ((alpha_green & 0x00FF00FFu) << 8);
}

}  // namespace

Placement PlaceFrame(int width, int height) {
  // The largest 4:3 rectangle: as high as the window where the window is wider than 4:3.
  if (width * 3 >= height * 4) {
    // A 1920x1080 window gives 1440 columns, with 240 left over on either side.
    const int placed = height * 4 / 3;
    return {.x = (width - placed) / 2, .y = 0, .width = placed, .height = height};
  }
  const int placed = width * 3 / 4;
  return {.x = 0, .y = (height - placed) / 2, .width = width, .height = placed};
}

Placement CellPlace(const Placement& placement, int row, int column) {
  // Cell sizes are differences of two rounded edges, so neighbouring cells meet without gaps or
  // overlaps.
  const auto edge = [](int origin, int length, int cell, int cells) {
    return origin + length * cell / cells;
  };
  const int left = edge(placement.x, placement.width, column - 1, console::kColumns);
  const int top = edge(placement.y, placement.height, row - 1, console::kRows);
  return {.x = left,
          .y = top,
          .width = edge(placement.x, placement.width, column, console::kColumns) - left,
          .height = edge(placement.y, placement.height, row, console::kRows) - top};
}

WindowSize InitialWindowSize(int usable_width, int usable_height) {
  // 1920x1080 usable gives min(3, 2) = 2, a 1280x960 window; 1280x900 gives 640x480.
  const int fits = std::min(usable_width / kBaseWidth, usable_height / kBaseHeight);
  if (fits >= 1) {
    const int multiple = std::min(fits, kFirstMultiple);
    return {kBaseWidth * multiple, kBaseHeight * multiple};
  }
  // The floors of 4 and 3 keep the size above zero even where the usable area is empty.
  const Placement largest = PlaceFrame(std::max(usable_width, 4), std::max(usable_height, 3));
  return {largest.width, largest.height};
}

SharpScaler::SharpScaler(int source_width, int target_width, int target_height)
    : source_width_(source_width),
      target_width_(target_width),
      target_height_(target_height),
      columns_(Samples(source_width, target_width)),
      rows_(Samples(kFrameHeight, target_height)) {
  for (std::vector<Pixel>& line : scaled_) line.resize(static_cast<std::size_t>(target_width));
}

std::vector<SharpScaler::Sample> SharpScaler::Samples(int source_size, int target_size) {
  const int multiple = std::max(1, target_size / source_size);
  const std::int64_t repeated = static_cast<std::int64_t>(multiple) * source_size;
  std::vector<Sample> samples(static_cast<std::size_t>(target_size));
  for (int i = 0; i < target_size; ++i) {
    // The centre of target pixel i on the axis of the repeated pixels, less half a pixel:
    // ((2i + 1) * repeated - target) / (2 * target).
    const std::int64_t numerator = (2 * static_cast<std::int64_t>(i) + 1) * repeated - target_size;
    const std::int64_t denominator = 2 * static_cast<std::int64_t>(target_size);
    Sample& sample = samples[static_cast<std::size_t>(i)];
    if (numerator <= 0) continue;  // before the centre of the first pixel: the first alone
    const std::int64_t left = std::min(numerator / denominator, repeated - 1);
    // The last repeated pixel has no right neighbour; clamping pairs it with itself, so no index
    // passes the end of the source.
    const std::int64_t right = std::min(left + 1, repeated - 1);
    const auto weight =
        static_cast<int>(((numerator % denominator) * kWeightOne + denominator / 2) / denominator);
    // From 400 to 960 the multiple is 2 and repeated is 800. Target pixel 1 falls between repeated
    // pixels 0 and 1, both source pixel 0, and takes it alone; pixel 2 lies 1120/1920 of the way
    // from 1 to 2, giving {0, 1, 149}.
    const int first = static_cast<int>(left / multiple);
    const int second = static_cast<int>(right / multiple);
    if (first == second || weight == 0) {
      sample = {first, first, 0};
    } else if (weight == kWeightOne) {
      sample = {second, second, 0};
    } else {
      sample = {first, second, weight};
    }
  }
  return samples;
}

void SharpScaler::ScaleLine(const Pixel* source, Pixel* out) const {
  for (const Sample& sample : columns_) {
    const Pixel first = source[sample.first];
    *out++ = sample.weight == 0 ? first : Blend(first, source[sample.second], sample.weight);
  }
}

const Pixel* SharpScaler::ScaledLine(const Frame& frame, int line) {
  // Consecutive lines fall into different slots, so a target row's two are both at hand.
  const int slot = line & 1;
  // The returned pointer holds until another line of the same parity is scaled. Samples pairs only
  // adjacent lines, so fetching a row's second line cannot overwrite its first.
  std::vector<Pixel>& scaled = scaled_[slot];
  if (scaled_line_[slot] != line) {
    ScaleLine(frame.pixels.data() + static_cast<std::ptrdiff_t>(line * frame.width), scaled.data());
    scaled_line_[slot] = line;
  }
  return scaled.data();
}

std::vector<RowSpan> SharpScaler::Scale(const Frame& frame, const std::bitset<kFrameHeight>& lines,
                                        Pixel* target, int pitch) {
  scaled_line_[0] = scaled_line_[1] = -1;  // the frame may have changed since
  std::vector<RowSpan> spans;
  const auto width = static_cast<std::size_t>(target_width_);
  for (int y = 0; y < target_height_; ++y) {
    const Sample& sample = rows_[static_cast<std::size_t>(y)];
    // A blended row is redone when either of its lines changed, and may read the unchanged one
    // too, so the frame must be complete.
    const bool needed = lines.test(static_cast<std::size_t>(sample.first)) ||
                        (sample.weight != 0 && lines.test(static_cast<std::size_t>(sample.second)));
    if (!needed) continue;
    Pixel* out = target + static_cast<std::ptrdiff_t>(y) * pitch;
    const Pixel* first = ScaledLine(frame, sample.first);
    if (sample.weight == 0) {
      std::memcpy(out, first, width * sizeof(Pixel));
    } else {
      const Pixel* second = ScaledLine(frame, sample.second);
      for (std::size_t x = 0; x < width; ++x) out[x] = Blend(first[x], second[x], sample.weight);
    }
    // Rows 4, 5 and 9 come out as {4, 2} and {9, 1}.
    if (!spans.empty() && spans.back().first + spans.back().count == y) {
      ++spans.back().count;
    } else {
      spans.push_back({y, 1});
    }
  }
  return spans;
}

}  // namespace verdure::window
