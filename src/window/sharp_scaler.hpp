// SPDX-License-Identifier: GPL-3.0-or-later
// Where the frame stands in the window and how it is scaled there.
//
// The frame keeps the 4:3 shape of the monitor it was made for: it fills the largest 4:3
// rectangle that fits the window, centred, black around it. It is scaled sharply: each axis
// first by the largest whole multiple that fits (each pixel repeated), then by one smooth
// (linear) step to the rectangle's size. So most of the window's pixels are the frame's own
// colours, and only the edges between pixels are blended, at most two window pixels wide.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "window/frame.hpp"

namespace verdure::window {

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const Placement&, const Placement&) = default;
};

// The 4:3 rectangle of the frame in a window of `width` x `height` pixels.
Placement PlaceFrame(int width, int height);

// The window pixels of the text cell at 1-based `row` and `column`, the frame placed at
// `placement`: where input methods put their windows when that cell has the focus.
Placement CellPlace(const Placement& placement, int row, int column);

// The window's first size: twice 640x480, or the largest whole multiple of it that fits the
// usable area of the display, or where not even 640x480 fits, the largest 4:3 size that does.
struct WindowSize {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const WindowSize&, const WindowSize&) = default;
};
WindowSize InitialWindowSize(int usable_width, int usable_height);

// A run of target rows, for presenting only what changed.
struct RowSpan {
  int first = 0;
  int count = 0;
  friend constexpr bool operator==(const RowSpan&, const RowSpan&) = default;
};

class SharpScaler {
 public:
  // From a frame of `source_width` x kFrameHeight to `target_width` x `target_height`.
  SharpScaler(int source_width, int target_width, int target_height);

  int source_width() const { return source_width_; }
  int target_width() const { return target_width_; }
  int target_height() const { return target_height_; }

  // Writes every target row that depends on one of the frame's `lines`, into `target`
  // (rows `pitch` pixels apart), and returns them as spans, top first.
  std::vector<RowSpan> Scale(const Frame& frame, const std::bitset<kFrameHeight>& lines,
                             Pixel* target, int pitch);

 private:
  // Where one target pixel along an axis takes its colour: `weight` 256ths of source pixel
  // `second` blended into `first` (weight 0: `first` alone).
  struct Sample {
    int first = 0;
    int second = 0;
    int weight = 0;
  };
  static std::vector<Sample> Samples(int source_size, int target_size);
  void ScaleLine(const Pixel* source, Pixel* out) const;
  const Pixel* ScaledLine(const Frame& frame, int line);

  int source_width_;
  int target_width_;
  int target_height_;
  std::vector<Sample> columns_;
  std::vector<Sample> rows_;
  // The last two source lines scaled across, the only ones the next target row can need.
  std::vector<Pixel> scaled_[2];
  int scaled_line_[2] = {-1, -1};
};

}  // namespace verdure::window
