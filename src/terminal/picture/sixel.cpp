// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/sixel.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "terminal/picture/picture_pixels.hpp"

namespace verdure::terminal {
namespace {

constexpr int kBandHeight = 6;  // pixel rows of one sixel
constexpr char kEmptySixel = '?';
// A run this long or longer is sent as "!count" and its sixel.
constexpr std::size_t kShortestRepeat = 4;

// A colour channel as a register takes it: percent.
int Percent(std::uint8_t channel) {
  return (channel * 100 + 127) / 255;
}

// One layer of a band: which of its rows each column paints, bit 0 the top row.
using Layer = std::vector<std::uint8_t>;

void AppendRuns(std::string& out, const Layer& layer) {
  const auto end = std::find_if(layer.rbegin(), layer.rend(), [](std::uint8_t bits) {
                     return bits != 0;
                   }).base();
  for (auto run = layer.begin(); run != end;) {
    const auto run_end = std::find_if(run, end, [&](std::uint8_t bits) { return bits != *run; });
    const auto length = static_cast<std::size_t>(run_end - run);
    const char sixel = static_cast<char>(kEmptySixel + *run);
    if (length >= kShortestRepeat) {
      out += '!';
      out += std::to_string(length);
      out += sixel;
    } else {
      out.append(length, sixel);
    }
    run = run_end;
  }
}

// The band of `rows` pixel rows from `top`, as sixel data.
void AppendBand(std::string& out, const std::vector<std::uint8_t>& values, int width, int top,
                int rows) {
  // Each value's own pixels in the band, and how many there are.
  std::array<Layer, 4> own;
  own.fill(Layer(static_cast<std::size_t>(width), 0));
  std::array<int, 4> counts{};
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* line = values.data() + static_cast<std::size_t>((top + row) * width);
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      own[line[x]][x] |= static_cast<std::uint8_t>(1u << row);
      ++counts[line[x]];
    }
  }
  std::array<int, 4> order = {0, 1, 2, 3};
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
  });
  const auto present = static_cast<std::size_t>(
      std::count_if(counts.begin(), counts.end(), [](int count) { return count > 0; }));
  // Layer k paints the pixels of the k-th value and of all values after it: later layers
  // paint over it where they must.
  std::array<Layer, 4> layers;
  Layer later(static_cast<std::size_t>(width), 0);
  for (std::size_t k = present; k-- > 0;) {
    const Layer& pixels = own[static_cast<std::size_t>(order[k])];
    for (std::size_t x = 0; x < later.size(); ++x) later[x] |= pixels[x];
    layers[k] = later;
  }
  for (std::size_t k = 0; k < present; ++k) {
    if (k > 0) out += '$';  // back to the band's left edge
    out += '#';
    out += std::to_string(order[k]);
    AppendRuns(out, layers[k]);
  }
}

}  // namespace

std::string PictureSixel(const console::ScreenModel& model, int width, int height) {
  const std::vector<std::uint8_t> values = ScaledPixelValues(model.picture, width, height);
  // Pixels of aspect 1:1, every one painted; the raster attributes give the size.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  const std::array<console::Rgb, 4> rgbs = PictureRgbs(model.picture_colours);
  for (std::size_t value = 0; value < rgbs.size(); ++value) {
    out += "#" + std::to_string(value) + ";2;" + std::to_string(Percent(rgbs[value].red)) + ";" +
           std::to_string(Percent(rgbs[value].green)) + ";" +
           std::to_string(Percent(rgbs[value].blue));
  }
  for (int top = 0; top < height; top += kBandHeight) {
    if (top > 0) out += '-';  // the next band
    AppendBand(out, values, width, top, std::min(kBandHeight, height - top));
  }
  out += "\x1b\\";
  return out;
}

}  // namespace verdure::terminal
