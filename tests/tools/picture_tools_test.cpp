// SPDX-License-Identifier: GPL-3.0-or-later
// The title picture converters: PNG to picture file and back, the colour mapping and
// dithering, and the files they refuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "harness/temp_dir.hpp"
#include "picture/png_file.hpp"
#include "picture/title_palette.hpp"
#include "picture/title_picture_file.hpp"

namespace verdure::picture {
namespace {

using console::kPictureHeight;
using console::kPictureWidth;
using console::Rgb;
using test::ReadFile;
using test::TempWorkingDirectory;
using test::WriteFile;

// The order of the fields matters, because RunTool fills them by position: the error output comes
// before the standard output.
struct ToolRun {
  int status;
  std::string error_output;
  std::string output;
};

// Runs a tool with `arguments` in the working directory.
ToolRun RunTool(const std::string& tool, const std::string& arguments) {
  // The shell splits the arguments, so a name with special characters must arrive already quoted.
  // Both outputs go to files in the current directory, so a test needs its temporary directory
  // first; each run overwrites those of the run before.
  const int result = std::system((tool + " " + arguments + " >stdout.txt 2>stderr.txt").c_str());
  // A run that did not exit normally gives -1, which matches none of the statuses the tests
  // expect.
  return {WIFEXITED(result) ? WEXITSTATUS(result) : -1, ReadFile("stderr.txt"),
          ReadFile("stdout.txt")};
}

// Writes an 8-bit RGB PNG, or RGBA when `alpha` is given for each pixel.
void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgb>& pixels, const std::vector<std::uint8_t>& alpha = {}) {
  // Three bytes a pixel, or four with alpha. The pixels must number width times height, since
  // libpng reads that many, and an alpha list that is not empty must be as long as the pixels.
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    bytes.insert(bytes.end(), {pixels[i].red, pixels[i].green, pixels[i].blue});
    if (!alpha.empty()) bytes.push_back(alpha[i]);
  }
  // libpng wants the structure zeroed and its version set before the call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = alpha.empty() ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  // A row stride of 0 means rows packed without gaps. In a helper this assertion marks the test as
  // failed but leaves only the helper, so the caller runs on.
  ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr), 0)
      << image.message;
}

// The count is given only for pictures of another size; otherwise the colour fills a whole title
// picture.
std::vector<Rgb> Flat(Rgb colour, std::size_t count = kPixelCount) {
  return std::vector<Rgb>(count, colour);
}

RgbImage FlatImage(Rgb colour) {
  return {kPictureWidth, kPictureHeight, Flat(colour)};
}

// A value for every pixel that changes from pixel to pixel and row to row, so that a
// pixel put in the wrong place or the wrong bits shows.
PixelValues Pattern() {
  PixelValues values(kPixelCount);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      // Row by row from the top left. At x 10 and y 3 the sum is 70 + 39 + 9 / 5 = 110, with the
      // division rounded down, and the remainder brings it into the range of pixel values.
      values[static_cast<std::size_t>(y * kPictureWidth + x)] =
          static_cast<std::uint8_t>((x * 7 + y * 13 + (x ^ y) / 5) % kPixelValues);
    }
  }
  return values;
}

std::vector<Rgb> ColoursOf(const PixelValues& values) {
  std::vector<Rgb> colours;
  // The value is the index into the palette, so it must be a valid pixel value.
  for (std::uint8_t value : values) colours.push_back(kTitlePalette[value]);
  return colours;
}

TEST(PictureTools, APngBecomesAPictureFileAndComesBackPixelForPixel) {
  TempWorkingDirectory directory;
  const PixelValues pattern = Pattern();
  // The colours are exact palette colours, so the mapping has nothing to round and the pattern
  // must come through unchanged.
  WritePng("in.png", kPictureWidth, kPictureHeight, ColoursOf(pattern));
  ASSERT_EQ(RunTool(VERDURE_PNG2SCR, "in.png title.scr").status, 0);

  const std::string file = ReadFile("title.scr");
  ASSERT_EQ(file.size(), 7 + console::kPictureMemorySize);
  // The length is given because the header contains zeros, at which a plain literal would end.
  EXPECT_EQ(file.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7));
  console::PictureMemory memory{};
  std::copy(file.begin() + 7, file.end(), memory.begin());
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      // The pixels are read back through the console's own accessor, so the test follows the
      // memory layout the program uses. The assertion stops at the first wrong pixel instead of
      // reporting thousands.
      ASSERT_EQ(console::PixelValueAt(memory, x, y),
                pattern[static_cast<std::size_t>(y * kPictureWidth + x)])
          << "pixel (" << x << ", " << y << ")";
    }
  }
  // Each half of 8192 bytes holds 100 rows of 80 bytes, four pixels a byte, which is 8000. The 192
  // bytes left in each half show nothing and must be zero.
  for (std::size_t gap = 8000; gap < 8192; ++gap) {
    EXPECT_EQ(memory[gap], 0) << gap;
    EXPECT_EQ(memory[8192 + gap], 0) << 8192 + gap;
  }

  ASSERT_EQ(RunTool(VERDURE_SCR2PNG, "title.scr out.png").status, 0);
  // The last argument is the background for transparent parts, which plays no role in this opaque
  // picture.
  const RgbImage back = ReadPng("out.png", kPictureWidth, kPictureHeight, kTitlePalette[0]);
  EXPECT_TRUE(back.pixels == ColoursOf(pattern));
}

TEST(PictureTools, EachPixelTakesTheNearestTitleColour) {
  // None of the colours is exact, so each must be matched by distance. White has no counterpart
  // and goes to light grey, value 0. The 5 by 1 size shows that the mapping is not tied to the
  // title's size.
  const RgbImage image{5,
                       1,
                       {{0xB0, 0xB0, 0xB0},
                        {0x10, 0xA0, 0x10},
                        {0xC0, 0x10, 0x10},
                        {0xA0, 0x60, 0x08},
                        {0xFF, 0xFF, 0xFF}}};
  EXPECT_EQ(MapToTitlePalette(image, Dithering::kNone), (PixelValues{0, 1, 2, 3, 0}));
}

TEST(PictureTools, TransparentPartsBecomeTheBackground) {
  TempWorkingDirectory directory;
  // The hidden colour differs from the background asked for below, so a reader that ignored alpha
  // would return the wrong one.
  WritePng("in.png", kPictureWidth, kPictureHeight, Flat(kTitlePalette[2]),
           std::vector<std::uint8_t>(kPixelCount, 0));
  const RgbImage image = ReadPng("in.png", kPictureWidth, kPictureHeight, kTitlePalette[0]);
  EXPECT_TRUE(image.pixels == Flat(kTitlePalette[0]));
}

TEST(PictureTools, DitheringKeepsFlatTitleColoursAndMixesOthers) {
  // An exact colour leaves no error to pass on to the neighbours, so dithering must not change a
  // single pixel.
  for (std::uint8_t value = 0; value < kPixelValues; ++value) {
    const PixelValues values =
        MapToTitlePalette(FlatImage(kTitlePalette[value]), Dithering::kFloydSteinberg);
    EXPECT_TRUE(std::all_of(values.begin(), values.end(),
                            [value](std::uint8_t found) { return found == value; }))
        << "colour " << int{value};
  }
  // Halfway between light grey and green: without dithering all one colour, with it an
  // even mix of the two.
  const RgbImage between = FlatImage({0x55, 0xAA, 0x55});
  const PixelValues plain = MapToTitlePalette(between, Dithering::kNone);
  // Compared with the first pixel and not with a fixed value: the colour is equally far from both,
  // and the test leaves open which one wins.
  EXPECT_TRUE(std::all_of(plain.begin(), plain.end(),
                          [&plain](std::uint8_t found) { return found == plain.front(); }));
  const PixelValues dithered = MapToTitlePalette(between, Dithering::kFloydSteinberg);
  const auto greens = static_cast<double>(std::count(dithered.begin(), dithered.end(), 1));
  const auto greys = static_cast<double>(std::count(dithered.begin(), dithered.end(), 0));
  // The two counts must add up to the whole picture, so no third colour has crept in.
  EXPECT_EQ(greens + greys, static_cast<double>(kPixelCount));
  // Of 64000 pixels, between 30720 and 33280 must be green.
  EXPECT_NEAR(greens / static_cast<double>(kPixelCount), 0.5, 0.02);
}

TEST(PictureTools, TheDitherOptionIsTakenByTheTool) {
  TempWorkingDirectory directory;
  WritePng("in.png", kPictureWidth, kPictureHeight, Flat({0x55, 0xAA, 0x55}));
  ASSERT_EQ(RunTool(VERDURE_PNG2SCR, "--dither in.png title.scr").status, 0);
  const PixelValues values = PixelValuesOf(ReadScreenImage("title.scr"));
  // Both values must occur. Without the option this flat colour maps to a single value, so the
  // pair shows that the tool passed the option on.
  EXPECT_GT(std::count(values.begin(), values.end(), 0), 0);
  EXPECT_GT(std::count(values.begin(), values.end(), 1), 0);
}

TEST(PictureTools, FilesThatAreNotA320By200PngAreRefused) {
  struct Case {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // It runs later, inside the directory of its own case.
    void (*make)();
    const char* message;
  };
  const Case cases[] = {
      {"too wide", [] { WritePng("in.png", 321, 200, Flat(kTitlePalette[1], 321 * 200)); },
       "\"in.png\" is 321x200 pixels; it must be 320x200"},
      {"twice the size", [] { WritePng("in.png", 640, 400, Flat(kTitlePalette[1], 640 * 400)); },
       "\"in.png\" is 640x400 pixels; it must be 320x200"},
      {"a text file", [] { WriteFile("in.png", "not a picture at all\n"); },
       "\"in.png\" is not a PNG picture"},
      {"an empty file", [] { WriteFile("in.png", ""); }, "\"in.png\" is not a PNG picture"},
      {"a PNG cut short",
       [] {
         // The first 40 bytes hold the PNG signature (8) and the whole header chunk (25), so the
         // file passes as a PNG of the right size and fails only when its pixels are read. Hence
         // the different message.
         WritePng("in.png", 320, 200, Flat(kTitlePalette[1]));
         WriteFile("in.png", ReadFile("in.png").substr(0, 40));
       },
       "\"in.png\" is not a readable PNG picture"},
      {"missing", [] {}, "cannot read \"in.png\": No such file or directory"},
      {"a directory", [] { std::filesystem::create_directory("in.png"); },
       "cannot read \"in.png\": not a regular file"},
      // Refused unopened: opening it for reading would wait for a writer for ever.
      {"a FIFO", [] { ASSERT_EQ(mkfifo("in.png", 0600), 0); },
       "cannot read \"in.png\": not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case: the name must be free for the directory and the FIFO, and no
    // output of an earlier case may be found below.
    TempWorkingDirectory directory;
    c.make();
    const ToolRun run = RunTool(VERDURE_PNG2SCR, "in.png title.scr");
    EXPECT_EQ(run.status, 1);
    // Only the start is compared, so more text may follow the message.
    EXPECT_TRUE(run.error_output.starts_with(std::string("verdure-png2scr: ") + c.message))
        << run.error_output;
    // A refusal must leave no output behind, not even an empty file.
    EXPECT_FALSE(std::filesystem::exists("title.scr"));
  }
}

TEST(PictureTools, APictureFileThatTheProgramWouldRefuseIsRefused) {
  TempWorkingDirectory directory;
  // The header is the one the converter writes, but only 9 bytes follow it, so the refusal comes
  // from the missing picture data.
  WriteFile("title.scr", std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7) + "cut short");
  const ToolRun run = RunTool(VERDURE_SCR2PNG, "title.scr out.png");
  EXPECT_EQ(run.status, 1);
  // The whole output is compared, so the tool may say nothing beyond this one line.
  EXPECT_EQ(run.error_output, "verdure-scr2png: cannot load \"title.scr\": Bad file mode\n");
  EXPECT_FALSE(std::filesystem::exists("out.png"));
}

TEST(PictureTools, WrongArgumentsAreNamedWithTheUsage) {
  TempWorkingDirectory directory;
  // Help and version count only as the sole argument, and an option does not count as a file name:
  // "--dither" alone still lacks both names.
  const struct {
    const char* tool;
    const char* arguments;
    const char* problem;
  } kCases[] = {
      {VERDURE_PNG2SCR, "", "IN.png and OUT.scr are needed"},
      {VERDURE_PNG2SCR, "only-one.png", "IN.png and OUT.scr are needed"},
      {VERDURE_PNG2SCR, "a.png b.scr c", "IN.png and OUT.scr are needed"},
      {VERDURE_PNG2SCR, "--dither", "IN.png and OUT.scr are needed"},
      {VERDURE_PNG2SCR, "--colours a.png b.scr", "unexpected argument --colours"},
      {VERDURE_PNG2SCR, "--help extra", "unexpected argument extra"},
      {VERDURE_PNG2SCR, "a.png --version b.scr", "unexpected argument --version"},
      {VERDURE_SCR2PNG, "a.scr", "IN.scr and OUT.png are needed"},
      {VERDURE_SCR2PNG, "--version extra", "unexpected argument extra"},
      {VERDURE_SCR2PNG, "a.scr --help", "unexpected argument --help"},
  };
  for (const auto& c : kCases) {
    const ToolRun run = RunTool(c.tool, c.arguments);
    const std::string name = std::filesystem::path(c.tool).filename().string();
    // Status 2 is for wrong arguments and 1 for files that cannot be used. None of the named files
    // exists here, so the arguments must be judged before a file is opened.
    EXPECT_EQ(run.status, 2) << name << " " << c.arguments;
    // The first line names the problem; the usage comes after it and is checked separately.
    EXPECT_EQ(run.error_output.substr(0, run.error_output.find('\n')), name + ": " + c.problem)
        << c.arguments;
    EXPECT_THAT(run.error_output, ::testing::HasSubstr("usage: " + name)) << c.arguments;
    // Nothing may reach standard output, where a caller would expect only text that was asked for.
    EXPECT_EQ(run.output, "") << c.arguments;
  }
}

TEST(PictureTools, HelpAndVersionGoToStandardOutput) {
  TempWorkingDirectory directory;
  for (const char* tool : {VERDURE_PNG2SCR, VERDURE_SCR2PNG}) {
    const std::string name = std::filesystem::path(tool).filename().string();
    const ToolRun help = RunTool(tool, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("usage: " + name)) << help.output;
    const ToolRun version = RunTool(tool, "--version");
    EXPECT_EQ(version.status, 0);
    // The version is joined to the literals beside it by the compiler, so the macro must be a
    // string literal.
    EXPECT_EQ(version.output, name + " " VERDURE_VERSION "\n");
    // Joined so that one comparison shows both runs left the error output empty.
    EXPECT_EQ(help.error_output + version.error_output, "");
  }
}

// Controls in the names the tools are given reach no terminal.
TEST(PictureTools, NamesInMessagesAreMadePrintable) {
  TempWorkingDirectory directory;
  // Single quotes make the shell pass the control characters, the semicolon and the bracket on as
  // they are. The names cover an escape sequence, a character that turns the reading direction,
  // and a control above ASCII.
  const struct {
    const char* tool;
    const char* arguments;
    const char* message;
  } kCases[] = {
      {VERDURE_PNG2SCR, "'\x1b]0;x\x07.png' out.scr",
       "cannot read \"\\u001B]0;x\\u0007.png\": No such file or directory"},
      {VERDURE_SCR2PNG, "'\u202e.scr' out.png", "cannot load \"\\u202E.scr\": File not found"},
      {VERDURE_PNG2SCR, "'--\u009b2J' a b", "unexpected argument --\\u009B2J"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arguments);
    const std::string name = std::filesystem::path(c.tool).filename().string();
    const ToolRun run = RunTool(c.tool, c.arguments);
    EXPECT_EQ(run.error_output.substr(0, run.error_output.find('\n')), name + ": " + c.message);
    // The search covers the whole error output and not just its first line, so a raw name in a
    // later line would be found too.
    for (const std::string_view raw : {"\x1b", "\x07", "\u202E", "\u009B"}) {
      EXPECT_EQ(run.error_output.find(raw), std::string::npos) << run.error_output;
    }
  }
}

// Each output is written to a fresh file beside it and renamed into place: a link planted at
// the output's name is replaced, and what it points to keeps its bytes.
TEST(PictureTools, ALinkAtTheOutputIsReplacedNeverFollowed) {
  TempWorkingDirectory directory;
  WritePng("in.png", kPictureWidth, kPictureHeight, ColoursOf(Pattern()));
  WriteFile("victim", "precious");
  // Both links lead to the same file, so one look at its content after the two runs covers both
  // tools.
  std::filesystem::create_symlink("victim", "title.scr");
  std::filesystem::create_symlink("victim", "out.png");
  ASSERT_EQ(RunTool(VERDURE_PNG2SCR, "in.png title.scr").status, 0);
  // Reads what the first tool has just put in place of its link, so the order of the two runs
  // matters.
  ASSERT_EQ(RunTool(VERDURE_SCR2PNG, "title.scr out.png").status, 0);
  EXPECT_EQ(ReadFile("victim"), "precious");
  for (const char* output : {"title.scr", "out.png"}) {
    // Unchanged content alone is not enough: the name itself must now be a file and no longer a
    // link.
    EXPECT_FALSE(std::filesystem::is_symlink(output)) << output;
  }
  EXPECT_EQ(ReadFile("title.scr").size(), 7 + console::kPictureMemorySize);
  EXPECT_TRUE(ReadPng("out.png", kPictureWidth, kPictureHeight, kTitlePalette[0]).pixels ==
              ColoursOf(Pattern()));
  // Temporary files would show by a leading dot. The captured outputs of RunTool have none, so
  // they do not disturb the check.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "a temporary left behind";
  }
}

// A program that starts while the picture is rewritten reads the old picture or the new one,
// whole, never a file cut short.
TEST(PictureTools, AReaderMeanwhileFindsAWholePictureEveryTime) {
  constexpr int kRewrites = 60;
  TempWorkingDirectory directory;
  WritePng("in.png", kPictureWidth, kPictureHeight, ColoursOf(Pattern()));
  // The first picture must be in place before the reader starts, or a read of a missing file would
  // count as partial.
  ASSERT_EQ(RunTool(VERDURE_PNG2SCR, "in.png title.scr").status, 0);
  const std::size_t whole = 7 + console::kPictureMemorySize;
  // Atomic because both threads use it. The two counters can be plain, as only the reader changes
  // them and this thread looks at them after the join.
  std::atomic<bool> done{false};
  int reads = 0;
  int partial = 0;
  std::thread reader([&] {
    while (!done) {
      ++reads;
      // Size is the measure: a file caught while being written would be shorter than the header
      // and the full picture memory.
      if (ReadFile("title.scr").size() != whole) ++partial;
    }
  });
  for (int i = 0; i < kRewrites; ++i) RunTool(VERDURE_PNG2SCR, "in.png title.scr");
  // Must come before the join, since the reader loops until it sees this.
  done = true;
  reader.join();
  // The number of reads in the message tells how many tries the count rests on.
  EXPECT_EQ(partial, 0) << "of " << reads << " reads";
}

}  // namespace
}  // namespace verdure::picture
