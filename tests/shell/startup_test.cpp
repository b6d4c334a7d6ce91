// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up: loading the title picture file, its failures, and the way from the
// picture through the DisclaimerScreen to the main menu on colour and monochrome displays.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/screen_image_file.hpp"
#include "datafiles/title_picture.hpp"
#include "harness/screen_test.hpp"
#include "harness/temp_dir.hpp"
#include "shell/program.hpp"
#include "shell/startup.hpp"

namespace verdure::shell {
namespace {

using console::Key;
using console::PictureMemory;
using console::ScreenModel;
using headless::HeadlessDisplay;
using test::RunEnd;
using test::TempWorkingDirectory;
using test::TextIsAt;

// Each test builds a Machine, scripts its keys, runs the start-up or the whole program on a
// headless display, and then judges the recorded frames, the exit status and the fatal error note.
// Expected pictures come from the same Pattern bytes that PictureFile puts behind a header, placed
// by MemoryWith and compared by PictureIs. The loader looks in the working directory, so a
// TempWorkingDirectory has to exist before the picture file is written and the run starts. An
// OpenWatch, where used, is created after that file, or its creation would be recorded too.
constexpr const char* kHitAnyKey = "Hit any key to return to system";

// A test's own display and console; `colour` false is a monochrome display.
struct Machine {
  // The console is built from a reference to the display, so `display` has to stay declared before
  // `console`: members are initialised in declaration order.
  explicit Machine(bool colour = true) : display(colour) {}
  HeadlessDisplay display;
  console::Console console{display};

  // Runs the start-up alone. Nothing is taken from RunStartUp itself, so a failure is read from
  // the status in the RunEnd.
  RunEnd StartUp() {
    return test::RunScript([this] { RunStartUp(console); });
  }
  // Runs the whole program. The assignment happens only if RunProgram returns; a run that ends
  // because the keys ran out leaves `status` at -1.
  RunEnd Program() {
    return test::RunScript([this] { status = RunProgram(console); });
  }
  int status = -1;
};

// Low byte first: 0xB800 becomes 00 B8. The braces build the string from a list of characters, so
// a zero byte is kept instead of ending it.
std::string Word(std::uint16_t word) {
  return {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
}

// A picture file written byte by byte: type, segment, offset and length, then `data`.
std::string PictureFile(std::uint8_t type, std::uint16_t segment, std::uint16_t offset,
                        std::uint16_t length, const std::string& data) {
  // The length field is written as given and never checked against `data`, which lets the tests
  // make files that are cut short or carry extra bytes.
  return std::string(1, static_cast<char>(type)) + Word(segment) + Word(offset) + Word(length) +
         data;
}

// `count` bytes that differ from their neighbours, so a misplaced byte shows.
std::string Pattern(std::size_t count) {
  std::string bytes(count, '\0');
  // Values run from 1 to 251 and are never 0, so a stored byte always differs from empty memory.
  // Bytes 0, 1 and 7 are 1, 38 and 9 (7 * 37 = 259, 259 % 251 = 8, plus 1). The i / 256 term
  // breaks the period of 251 that the product alone would have.
  for (std::size_t i = 0; i < count; ++i)
    bytes[i] = static_cast<char>((i * 37 + i / 256) % 251 + 1);
  return bytes;
}

// An empty picture memory with `data` stored from `offset`, cut at the memory's end.
PictureMemory MemoryWith(std::size_t offset, const std::string& data) {
  PictureMemory memory{};
  // Bytes past the end are dropped, not wrapped: 1000 bytes from offset 16000 fill the last 384
  // places of the 16384.
  for (std::size_t k = 0; k < data.size() && offset + k < memory.size(); ++k) {
    memory[offset + k] = static_cast<std::uint8_t>(data[k]);
  }
  return memory;
}

// Compares every shown pixel, then the bytes of the gaps between the shown rows.
::testing::AssertionResult PictureIs(const PictureMemory& actual, const PictureMemory& expected) {
  // Pixels go first because a failure can then name a coordinate; the comparison of the whole
  // arrays below would only say that something differs.
  for (int y = 0; y < console::kPictureHeight; ++y) {
    for (int x = 0; x < console::kPictureWidth; ++x) {
      const int found = console::PixelValueAt(actual, x, y);
      const int wanted = console::PixelValueAt(expected, x, y);
      if (found != wanted) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << found << ", expected " << wanted;
      }
    }
  }
  if (actual != expected) return ::testing::AssertionFailure() << "a gap byte differs";
  return ::testing::AssertionSuccess();
}

// The message of the fatal error report on the screen, or nothing when there is none.
std::optional<std::string> ReportedMessage(const ScreenModel& model) {
  // The message stands one row above the key prompt, so the search starts at row 2 to keep row - 1
  // on the screen.
  for (int row = 2; row <= console::kRows; ++row) {
    if (headless::RowText(model, row).starts_with(kHitAnyKey)) {
      return headless::RowText(model, row - 1);
    }
  }
  return std::nullopt;
}

// Listing the directory needs a descriptor of its own, which is counted as well. The number is
// therefore only useful when compared with another one taken the same way.
std::size_t OpenFileDescriptors() {
  const auto fds = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(fds), end(fds)));
}

TEST(ScreenImageFile, EncodesThePictureMemoryBehindItsHeader) {
  const PictureMemory memory = MemoryWith(0, Pattern(console::kPictureMemorySize));
  const std::vector<std::uint8_t> file = datafiles::EncodeScreenImageFile(memory);
  ASSERT_EQ(file.size(), 7 + console::kPictureMemorySize);
  const std::vector<std::uint8_t> header(file.begin(), file.begin() + 7);
  // Type FD, then three words with the low byte first: segment B800, offset 0 and length 4000 hex,
  // which is 16384.
  EXPECT_EQ(header, (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), file.begin() + 7));
  // Seven different bytes make a swapped field or byte order visible: 34 56 has to come out as
  // 0x5634.
  const datafiles::ScreenImageHeader decoded =
      datafiles::DecodeScreenImageHeader({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE});
  EXPECT_EQ(decoded, (datafiles::ScreenImageHeader{0x12, 0x5634, 0x9A78, 0xDEBC}));
}

TEST(TitlePictureLoad, ShowsWhatTheFileHoldsOrReportsWhyNot) {
  constexpr std::uint16_t kFull = 16384;
  const std::string full = Pattern(kFull);
  struct Case {
    const char* name;
    std::string file;
    PictureMemory expected;
    std::optional<std::string> report;
  };
  // The edges of the format. Data running past the memory is cut there without an error, while a
  // file with fewer bytes than its header promises is reported, even when the one missing byte
  // (999 of 1000 from offset 16000) would have fallen outside the memory. What was read before the
  // cut stays visible. Offset 0xFFF0 must not wrap: in 16-bit arithmetic the byte 16 places
  // further on would land at offset 0, yet the memory is expected to stay empty.
  const Case cases[] = {
      {"a whole picture", PictureFile(0xFD, 0xB800, 0, kFull, full), MemoryWith(0, full), {}},
      {"a first byte other than 0xFD",
       PictureFile(0x00, 0xB800, 0, kFull, full),
       MemoryWith(0, full),
       {}},
      {"length 0, bytes behind the header", PictureFile(0xFD, 0xB800, 0, 0, Pattern(500)), {}, {}},
      {"bytes behind the data are not read",
       PictureFile(0xFD, 0xB800, 80, 100, Pattern(300)),
       MemoryWith(80, Pattern(100)),
       {}},
      {"another segment loads at its offset",
       PictureFile(0xFD, 0xA000, 8192, 80, Pattern(80)),
       MemoryWith(8192, Pattern(80)),
       {}},
      {"offset plus length past the memory",
       PictureFile(0xFD, 0xB800, 16000, 1000, Pattern(1000)),
       MemoryWith(16000, Pattern(1000)),
       {}},
      {"an offset beyond the memory",
       PictureFile(0xFD, 0xB800, 0xFFF0, 0xFFFF, Pattern(0xFFFF)),
       {},
       {}},
      {"cut in the middle of its data", PictureFile(0xFD, 0xB800, 0, kFull, full.substr(0, 5000)),
       MemoryWith(0, full.substr(0, 5000)), "Bad file mode"},
      {"cut past the memory's end", PictureFile(0xFD, 0xB800, 16000, 1000, Pattern(999)),
       MemoryWith(16000, Pattern(999)), "Bad file mode"},
      {"shorter than its header", std::string("\xFD\x00\xB8\x00", 4), {}, "Bad file mode"},
      {"empty", "", {}, "Bad file mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkingDirectory directory;
    test::WriteFile(datafiles::kTitlePictureFile, c.file);
    Machine machine;
    machine.display.TypeEach({Key::Char(' ')});
    // Taken once the directory and the machine exist, so that whatever they hold open is in both
    // counts.
    const std::size_t fds_before = OpenFileDescriptors();
    const RunEnd end = machine.StartUp();
    EXPECT_EQ(OpenFileDescriptors(), fds_before) << "the file is left open";

    // The first screen shown is the picture, with the report over it if the load failed.
    ASSERT_FALSE(machine.display.frames().empty());
    const ScreenModel& shown = machine.display.frames().front();
    EXPECT_EQ(shown.mode, console::DisplayMode::kPicture);
    EXPECT_EQ(shown.picture_colours, datafiles::kTitlePictureColours);
    EXPECT_TRUE(PictureIs(shown.picture, c.expected));
    const std::optional<std::string> report = ReportedMessage(shown);
    if (c.report) {
      ASSERT_TRUE(report.has_value());
      // The blank after the message makes sure that it ends there and is not the beginning of a
      // longer word.
      EXPECT_TRUE(report->starts_with(*c.report + " ")) << *report;
      EXPECT_EQ(end.status, 1);
    } else {
      // The streamed *report is evaluated only when the expectation fails, which is when there is
      // a value to read.
      EXPECT_FALSE(report.has_value()) << *report;
      EXPECT_TRUE(end.script_exhausted);  // the key left the picture, the disclaimer waits
    }
  }
}

TEST(TitlePictureLoad, FilesThatCannotBeReadAreReportedWithoutBlocking) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each is called after
    // the temporary directory is entered, so its relative paths land there.
    void (*make)();
    const char* report;
  };
  // Opening a FIFO for reading normally waits for a writer, so a loader that did this would hang
  // the test instead of failing it. In the removed directory the system reports the same ENOENT as
  // for a missing file, yet the user must be told that the path is gone.
  const Case cases[] = {
      {"missing", [] {}, "File not found"},
      {"a directory", [] { std::filesystem::create_directory(datafiles::kTitlePictureFile); },
       "Bad file mode"},
      {"a FIFO nobody writes to",
       [] { ASSERT_EQ(::mkfifo(datafiles::kTitlePictureFile, 0600), 0); }, "Bad file mode"},
      {"in a working directory that was removed",
       [] {
         std::filesystem::create_directory("gone");
         std::filesystem::current_path("gone");
         std::filesystem::remove("../gone");
       },
       "Path not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkingDirectory directory;
    c.make();
    Machine machine;
    machine.display.TypeEach({Key::Char(' ')});
    const std::size_t fds_before = OpenFileDescriptors();
    const RunEnd end = machine.StartUp();
    EXPECT_EQ(OpenFileDescriptors(), fds_before);
    EXPECT_EQ(end.status, 1);
    ASSERT_FALSE(machine.display.frames().empty());
    const ScreenModel& shown = machine.display.frames().front();
    EXPECT_EQ(shown.mode, console::DisplayMode::kPicture);
    // The empty braces stand for an all-zero picture memory: none of these cases delivers any
    // data.
    EXPECT_TRUE(PictureIs(shown.picture, {}));  // light grey under the report
    const std::optional<std::string> report = ReportedMessage(shown);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->starts_with(std::string(c.report) + " ")) << *report;
  }
}

TEST(TitlePictureLoad, APathWhoseDirectoryIsMissingIsPathNotFound) {
  TempWorkingDirectory directory;
  test::WriteFile("plain", "not a directory");
  // The sink discards its input, as only the returned error matters here.
  const datafiles::PictureMemorySink ignore = [](std::size_t, std::span<const std::uint8_t>) {};
  // The system answers ENOENT for a missing directory, ENOTDIR for a plain file used as one, and
  // ENOENT again for a missing file in a good directory. The error number alone thus cannot
  // separate the first case from the last.
  EXPECT_EQ(datafiles::LoadScreenImageFile("missing/zolbena.scr", ignore),
            console::FatalError::kPathNotFound);
  EXPECT_EQ(datafiles::LoadScreenImageFile("plain/zolbena.scr", ignore),
            console::FatalError::kPathNotFound);
  EXPECT_EQ(datafiles::LoadScreenImageFile("zolbena.scr", ignore),
            console::FatalError::kFileNotFound);
}

TEST(TitlePictureLoad, AFileThatMayNotBeOpenedIsAnAccessError) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  TempWorkingDirectory directory;
  // A well-formed file of length 0, so that the permissions are the one reason for the load to
  // fail.
  test::WriteFile(datafiles::kTitlePictureFile, PictureFile(0xFD, 0xB800, 0, 0, ""));
  std::filesystem::permissions(datafiles::kTitlePictureFile, std::filesystem::perms::none);
  const datafiles::PictureMemorySink ignore = [](std::size_t, std::span<const std::uint8_t>) {};
  EXPECT_EQ(datafiles::LoadScreenImageFile(datafiles::kTitlePictureFile, ignore),
            console::FatalError::kPathFileAccessError);
  EXPECT_EQ(console::MessageOf(console::FatalError::kPathFileAccessError),
            "Path/File access error");
}

// Records which names in the working directory are opened or created while it lives.
class OpenWatch {
 public:
  // Watches the directory that is current at construction and stays with it. Without IN_NONBLOCK
  // the last read in Names() would wait for another event instead of ending the loop.
  OpenWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_, ".", IN_OPEN | IN_CREATE);
  }
  ~OpenWatch() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  // The names touched so far.
  std::vector<std::string> Names() {
    // Reading takes the events out of the queue, so a later call returns only what happened since
    // this one.
    std::vector<std::string> names;
    alignas(inotify_event) std::array<char, 4096> buffer{};
    // One read can deliver several events. The loop ends when read returns -1 because the queue is
    // empty.
    for (ssize_t got; (got = ::read(fd_, buffer.data(), buffer.size())) > 0;) {
      for (ssize_t at = 0; at < got;) {
        inotify_event event{};
        // Copied out rather than accessed through a cast pointer, so the position of the event in
        // the buffer does not matter.
        std::copy_n(buffer.data() + at, sizeof event, reinterpret_cast<char*>(&event));
        // An event on the directory itself has no name and a len of 0. Otherwise the name is
        // padded with zero bytes, and building the string from a pointer stops at the first of
        // them.
        if (event.len > 0) names.emplace_back(buffer.data() + at + sizeof event);
        // len includes the padding: a 16-byte header with a len of 16 moves on by 32 bytes.
        at += static_cast<ssize_t>(sizeof event + event.len);
      }
    }
    return names;
  }

 private:
  int fd_;
};

bool ShowsPicture(const ScreenModel& model) {
  return model.mode == console::DisplayMode::kPicture;
}
// The attribute check covers ten cells, the length of ATTENZIONE, so the colours are tested along
// with the text.
bool ShowsDisclaimer(const ScreenModel& model) {
  return model.mode == console::DisplayMode::kText && TextIsAt(model, 4, 35, "ATTENZIONE") &&
         test::AttributeIsAt(model, 4, 35, 10, 0x14) &&  // red on blue
         TextIsAt(model, 22, 25, "Premere un tasto per iniziare");
}
bool ShowsMenu(const ScreenModel& model) {
  return model.mode == console::DisplayMode::kText && TextIsAt(model, 5, 33, "MENU PRINCIPALE");
}

TEST(StartUp, OnAColourDisplayShowsThePictureThenTheDisclaimerThenTheMenu) {
  const std::string full = Pattern(console::kPictureMemorySize);
  // Any key leaves each screen, arrow keys included.
  struct Case {
    const char* name;
    Key picture_key;
    Key disclaimer_key;
  };
  const Case cases[] = {
      {"blank, RETURN", Key::Char(' '), Key::Char(console::code::kReturn)},
      {"Up, Right", Key::Extended(console::scan::kUp), Key::Extended(console::scan::kRight)},
      {"ESC, Down", Key::Char(console::code::kEscape), Key::Extended(console::scan::kDown)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkingDirectory directory;
    test::WriteFile(datafiles::kTitlePictureFile, PictureFile(0xFD, 0xB800, 0, 16384, full));
    OpenWatch watch;
    Machine machine;
    // One key for each of the two screens and none for the menu, so the script runs out while the
    // menu waits.
    machine.display.TypeEach({c.picture_key, c.disclaimer_key});
    ASSERT_TRUE(machine.Program().script_exhausted);
    const auto& frames = machine.display.frames();
    // Two keys make three frames: one before each key and the menu at the end.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(ShowsPicture(frames[0]));
    EXPECT_TRUE(PictureIs(frames[0].picture, MemoryWith(0, full)));
    EXPECT_TRUE(ShowsDisclaimer(frames[1]));
    EXPECT_TRUE(ShowsMenu(frames[2]));
    // The picture is the only name opened or created in the directory; neither the disclaimer nor
    // the menu touches another file there.
    EXPECT_EQ(watch.Names(), std::vector<std::string>{datafiles::kTitlePictureFile});
  }
}

TEST(StartUp, KeysTypedAheadDuringTheLoadLeaveThePictureAndTheDisclaimer) {
  TempWorkingDirectory directory;
  test::WriteFile(datafiles::kTitlePictureFile,
                  PictureFile(0xFD, 0xB800, 0, 16384, Pattern(16384)));
  Machine machine;
  // Both keys are handed over together, unlike with TypeEach above, so the second is already
  // waiting when the disclaimer asks for one.
  machine.display.Type({Key::Char('a'), Key::Extended(console::scan::kLeft)});
  ASSERT_TRUE(machine.Program().script_exhausted);
  const auto& frames = machine.display.frames();
  // The disclaimer was drawn and left at once, before anything showed it.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(ShowsPicture(frames[0]));
  EXPECT_TRUE(ShowsMenu(frames[1]));
  EXPECT_EQ(machine.display.batches_left(), 0u);
}

TEST(StartUp, OnAMonochromeDisplayTheDisclaimerComesFirstAndThePictureIsNeverOpened) {
  struct Case {
    const char* name;
    std::optional<std::string> picture_file;
  };
  // The two bytes are fewer than the seven of a header, so opening this file would end in an error
  // report instead of the disclaimer. The explicit length keeps the zero byte in the string.
  const Case cases[] = {
      {"no picture file", std::nullopt},
      {"a picture file that would fail", std::string("\xFD\x00", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkingDirectory directory;
    if (c.picture_file) test::WriteFile(datafiles::kTitlePictureFile, *c.picture_file);
    OpenWatch watch;
    Machine machine(false);
    // A single key suffices, as there is no picture to leave.
    machine.display.TypeEach({Key::Extended(console::scan::kDown)});
    ASSERT_TRUE(machine.Program().script_exhausted);
    const auto& frames = machine.display.frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(ShowsDisclaimer(frames[0]));
    EXPECT_TRUE(ShowsMenu(frames[1]));
    EXPECT_TRUE(watch.Names().empty());
    // The run neither creates a picture file nor removes the one that was there.
    EXPECT_EQ(std::filesystem::exists(datafiles::kTitlePictureFile), c.picture_file.has_value());
  }
}

TEST(StartUp, AFailedLoadEndsTheProgramWithTheReport) {
  TempWorkingDirectory directory;
  Machine machine;
  // The key dismisses the report. The program then returns by itself, which is why `returned` is
  // checked here and not `script_exhausted`.
  machine.display.TypeEach({Key::Char(' ')});
  EXPECT_TRUE(machine.Program().returned);
  EXPECT_EQ(machine.status, 1);
  EXPECT_EQ(machine.display.frames().size(), 1u);  // the menu never came
  // Kept for the line on standard error once the terminal is given back.
  EXPECT_EQ(
      machine.console.fatal_error(),
      (console::FatalErrorNote{console::FatalError::kFileNotFound, datafiles::kTitlePictureFile}));
}

}  // namespace
}  // namespace verdure::shell
