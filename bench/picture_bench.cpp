// SPDX-License-Identifier: GPL-3.0-or-later
// The title picture in each protocol a terminal may speak: the bytes verdure's start-up
// writes until the picture is whole, beside Debian's `chafa` command showing the same picture
// in the same protocol over the same cells, on an 80x25 pseudo-terminal of 8x16-pixel cells.
// Prints one table with each figure, its target and whether verdure meets it.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/comparison_table.hpp"
#include "bench/menu_programs.hpp"
#include "bench/process_figures.hpp"
#include "bench/pty_session.hpp"
#include "datafiles/screen_image_file.hpp"
#include "datafiles/title_picture.hpp"
#include "picture/png_file.hpp"
#include "picture/title_palette.hpp"
#include "terminal/output/layout.hpp"
#include "terminal/picture/picture_pixels.hpp"

namespace verdure::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChafa = "/usr/bin/chafa";
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// What the start-up wrote before the images were the program's own (chafa made them then),
// drawing the picture in symbols: that drawing stayed as it was.
constexpr std::size_t kSymbols256Before = 11185;
constexpr std::size_t kSymbols16Before = 6967;

struct ProtocolCase {
  std::string figure;
  std::string term;
  std::vector<std::string> environment{};  // what tells verdure the terminal's protocol
  std::vector<std::string> chafa_options;
  bool image = true;  // sent as an image; otherwise drawn in symbols
  std::size_t limit;  // the most bytes the target allows
  std::string target;
  bool resize = false;  // also measures the picture shown again after a resize
};

std::vector<ProtocolCase> Cases() {
  return {
      {.figure = "kitty graphics",
       .term = "xterm-256color",
       .environment = {"KITTY_WINDOW_ID=1"},
       .chafa_options = {"--format=kitty"},
       .limit = 10000,
       .target = "<= 10 KB",
       .resize = true},
      {.figure = "iTerm2 inline image",
       .term = "xterm-256color",
       .environment = {"TERM_PROGRAM=iTerm.app"},
       .chafa_options = {"--format=iterm"},
       .limit = 10000,
       .target = "<= 10 KB"},
      {.figure = "sixel",
       .term = "xterm-256color",
       .environment = {"TERM_PROGRAM=mintty"},
       .chafa_options = {"--format=sixels"},
       .limit = 40000,
       .target = "<= 40 KB"},
      {.figure = "symbols, 256 colours",
       .term = "xterm-256color",
       .chafa_options = {"--format=symbols", "--colors=256"},
       .image = false,
       .limit = kSymbols256Before,
       .target = "<= before (" + Bytes(kSymbols256Before) + ")"},
      {.figure = "symbols, 16 colours",
       .term = "xterm-16color",
       .chafa_options = {"--format=symbols", "--colors=16"},
       .image = false,
       .limit = kSymbols16Before,
       .target = "<= before (" + Bytes(kSymbols16Before) + ")"},
  };
}

SessionOptions OnTerminal(const ProtocolCase& c, std::vector<std::string> argv,
                          const fs::path& directory) {
  return {.argv = std::move(argv),
          .directory = directory,
          .term = c.term,
          .environment = c.environment,
          .cell_width = kCellWidth,
          .cell_height = kCellHeight};
}

// The bytes written until the first image is whole.
std::size_t BytesToImage(PtySession& session) {
  session.WaitUntil([&] { return !session.terminal().graphics().empty(); });
  return session.terminal().graphics().front().end;
}

// verdure's start-up to the picture, and its first image.
struct VerdureFigures {
  std::size_t bytes = 0;
  std::optional<std::size_t> resize_bytes;  // kitty: the picture shown again at 100x30
  bool resize_sent_image_data = false;
};

VerdureFigures MeasureVerdure(const ProtocolCase& c, const fs::path& directory) {
  PtySession session(OnTerminal(c, {VERDURE_BINARY}, directory));
  VerdureFigures figures;
  if (!c.image) {
    // The picture is drawn in one frame, and the program waits for a key.
    session.Settle();
    figures.bytes = session.TakeByteCount();
    return figures;
  }
  figures.bytes = BytesToImage(session);
  const pty::GraphicsCommand& image = session.terminal().graphics().front();
  if (!image.image || image.image->width == 0) {
    throw BenchFailure(c.figure + ": verdure's image cannot be decoded: " + image.problem);
  }
  if (c.resize) {
    session.Settle();
    session.TakeByteCount();
    const std::size_t before = session.terminal().graphics().size();
    session.Resize(30, 100);
    session.Settle();
    figures.resize_bytes = session.TakeByteCount();
    const auto& graphics = session.terminal().graphics();
    if (graphics.size() == before) throw BenchFailure("kitty: nothing sent after a resize");
    figures.resize_sent_image_data =
        std::any_of(graphics.begin() + static_cast<std::ptrdiff_t>(before), graphics.end(),
                    [](const pty::GraphicsCommand& command) { return command.payload_bytes > 0; });
  }
  return figures;
}

// chafa showing `png` over the cells verdure's picture takes.
std::size_t MeasureChafa(const ProtocolCase& c, const fs::path& png, const fs::path& directory) {
  // verdure's images stand one row short of the bottom; its symbols take every row.
  const terminal::CellArea area =
      terminal::PictureArea(c.image ? 24 : 25, 80, kCellWidth, kCellHeight);
  std::vector<std::string> argv = {kChafa};
  argv.insert(argv.end(), c.chafa_options.begin(), c.chafa_options.end());
  argv.insert(argv.end(),
              {"--size=" + std::to_string(area.columns) + "x" + std::to_string(area.rows),
               "--stretch", "--animate=off", png.string()});
  PtySession session(OnTerminal(c, argv, directory));
  if (c.image) return BytesToImage(session);
  session.ReadUntilClosed();
  return session.TakeByteCount();
}

// The title picture as a 320x200 PNG in its four colours, for chafa.
fs::path WriteTitlePng(const fs::path& directory) {
  console::PictureMemory memory{};
  const auto error = datafiles::LoadScreenImageFile(
      fs::path(VERDURE_DATA_DIR) / datafiles::kTitlePictureFile,
      [&](std::size_t offset, std::span<const std::uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), memory.begin() + static_cast<std::ptrdiff_t>(offset));
      });
  if (error) throw BenchFailure("the bundled title picture cannot be read");
  const fs::path png = directory / "title.png";
  picture::WriteIndexedPng(
      png, console::kPictureWidth, console::kPictureHeight,
      terminal::ScaledPixelValues(memory, console::kPictureWidth, console::kPictureHeight),
      picture::kTitlePalette);
  return png;
}

int Run() {
  const ScratchDirectory verdure_directory;
  const ScratchDirectory chafa_directory;
  std::filesystem::copy(VERDURE_DATA_DIR, verdure_directory.path(),
                        std::filesystem::copy_options::recursive);
  const fs::path png = WriteTitlePng(chafa_directory.path());
  const bool have_chafa = access(kChafa, X_OK) == 0;
  if (!have_chafa) std::fprintf(stderr, "chafa is not installed: no reference figures\n");

  std::vector<Comparison> rows;
  std::optional<VerdureFigures> resized;
  for (const ProtocolCase& c : Cases()) {
    std::fprintf(stderr, "measuring %s...\n", c.figure.c_str());
    const VerdureFigures v = MeasureVerdure(c, verdure_directory.path());
    if (v.resize_bytes) resized = v;
    const std::string reference =
        have_chafa ? Bytes(MeasureChafa(c, png, chafa_directory.path())) : "-";
    rows.push_back(
        {"title picture, " + c.figure, Bytes(v.bytes), reference, c.target, v.bytes <= c.limit});
  }
  if (resized) {
    rows.push_back(
        {"kitty: the picture again after a resize to 100x30",
         Bytes(*resized->resize_bytes) +
             (resized->resize_sent_image_data ? " (image data sent)" : " (no image data)"),
         "-", "no image data", !resized->resize_sent_image_data});
  }
  std::printf(
      "The title picture at start-up on an 80x25 pseudo-terminal of %dx%d-pixel cells, "
      "beside %s\n\n",
      kCellWidth, kCellHeight,
      have_chafa ? FirstLineOf("/usr/bin/chafa --version 2>/dev/null").c_str() : "no reference");
  PrintComparisons(
      rows,
      {"Bytes from the program's start until the picture is whole: to the end of its image "
       "sequence, or, in symbols, all the start-up writes before it waits for a key.",
       "chafa shows the same 320x200 picture (as a PNG) stretched over the same cells: 64x24 "
       "for images, 66x25 for symbols, with its defaults otherwise."},
      "chafa");
  return ExitStatusOf(rows);
}

}  // namespace
}  // namespace verdure::bench

int main() {
  return verdure::bench::RunBenchmark("verdure_picture_bench", verdure::bench::Run);
}
