// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/kitty.hpp"

#include <string_view>

#include "terminal/picture/base64.hpp"

namespace verdure::terminal {
namespace {

// The picture's image id. kitty keeps the images of its alternate screen, where the program
// runs, apart from those of the normal screen; other terminals of the protocol may not, so
// the id is an unlikely one rather than 1.
constexpr std::string_view kImageId = "1986359908";

// The most base64 one command may carry; a larger payload goes in several, each but the last
// with m=1.
constexpr std::size_t kChunkSize = 4096;

std::string Command(std::string_view keys, std::string_view payload = {}) {
  std::string command = "\x1b_G";
  command += keys;
  if (!payload.empty()) {
    command += ';';
    command += payload;
  }
  command += "\x1b\\";
  return command;
}

// The keys that place the picture over `rows` x `columns` cells from the cursor.
std::string PlacementKeys(int rows, int columns) {
  return "i=" + std::string(kImageId) + ",c=" + std::to_string(columns) +
         ",r=" + std::to_string(rows) + ",C=1,q=2";
}

}  // namespace

std::string KittyPicture::Show(const console::ScreenModel& model, int rows, int columns,
                               const PngLibrary& png) {
  const bool held =
      held_ && held_->picture == model.picture && held_->colours == model.picture_colours;
  shown_ = true;
  if (held) return Command("a=p," + PlacementKeys(rows, columns));
  // Transmitted and placed (a=T), as a PNG (f=100); the payload in chunks.
  const std::string payload = Base64(png.PicturePng(model));
  std::string commands;
  std::string keys = "a=T,f=100," + PlacementKeys(rows, columns);
  std::string_view rest = payload;
  while (rest.size() > kChunkSize) {
    commands += Command(keys + ",m=1", rest.substr(0, kChunkSize));
    rest.remove_prefix(kChunkSize);
    keys = "q=2";
  }
  // The only chunk, or the last, which m=0 marks.
  commands += Command(commands.empty() ? keys : keys + ",m=0", rest);
  held_ = Held{model.picture, model.picture_colours};
  return commands;
}

std::string KittyPicture::Hide() {
  if (!shown_) return {};
  shown_ = false;
  // d=i: the placements of this image; lower case keeps its data.
  return Command("a=d,d=i,i=" + std::string(kImageId) + ",q=2");
}

std::string KittyPicture::Release() {
  if (!held_) return {};
  held_.reset();
  shown_ = false;
  // d=I: the same, and its data freed.
  return Command("a=d,d=I,i=" + std::string(kImageId) + ",q=2");
}

}  // namespace verdure::terminal
