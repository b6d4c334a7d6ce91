// SPDX-License-Identifier: GPL-3.0-or-later
// Names that lead to something other than a regular file: every file the program reads is
// opened so that a terminal never becomes the controlling one, and no FIFO is ever opened
// for reading, even when the name is swapped while it is opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "datafiles/record_file.hpp"
#include "datafiles/screen_image_file.hpp"
#include "frame/psf_font.hpp"
#include "harness/temp_dir.hpp"
#include "system/regular_file.hpp"
#include "window/psf_font_file.hpp"

namespace verdure {
namespace {

namespace fs = std::filesystem;
using test::TempWorkingDirectory;

// Each reader of the program and its tools, opening the file `path` and giving it up.
const struct Reader {
  const char* name;
  std::function<void(const fs::path&)> open;
} kReaders[] = {
    {"the open helper", [](const fs::path& path) { (void)system::OpenRegularFile(path); }},
    {"a data file",
     [](const fs::path& path) {
       datafiles::RecordFile file;
       (void)datafiles::OpenRecordFile(file, path.string(), 16);
     }},
    {"the title picture",
     [](const fs::path& path) {
       (void)datafiles::LoadScreenImageFile(path,
                                            [](std::size_t, std::span<const std::uint8_t>) {});
     }},
    {"the font", [](const fs::path& path) { (void)window::LoadFont(path); }},
};

// A process without a controlling terminal (the window program started from a desktop) that
// finds its file linked to a pseudo-terminal keeps having none.
TEST(HostileFiles, APseudoTerminalNeverBecomesTheControllingTerminal) {
  TempWorkingDirectory directory;
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    EXPECT_EXIT(
        {
          int master = -1;
          int slave = -1;
          char name[128];
          if (openpty(&master, &slave, name, nullptr, nullptr) != 0) std::_Exit(10);
          close(slave);
          if (setsid() < 0) std::_Exit(11);
          unlink("linked");
          if (symlink(name, "linked") != 0) std::_Exit(12);
          reader.open("linked");
          // With a controlling terminal, /dev/tty opens.
          const int tty = open("/dev/tty", O_RDONLY | O_NOCTTY);
          std::_Exit(tty < 0 && errno == ENXIO ? 0 : 13);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The name swaps between a regular file and a link to a FIFO while the reader opens it over
// and over. A writer waits on the FIFO: its open returns only when a reader opens the other
// end, so each time it returns counts an open of the FIFO for reading.
TEST(HostileFiles, NoFifoIsOpenedForReadingWhileItsNameIsSwapped) {
  constexpr int kOpens = 20000;
  TempWorkingDirectory directory;
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  test::WriteFile("file", std::string(32, 'x'));
  ASSERT_EQ(symlink("fifo", "to_fifo"), 0);
  ASSERT_EQ(symlink("file", "to_file"), 0);
  fs::copy_file("file", "VERDUR.DAT");

  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    std::atomic<bool> done{false};
    std::atomic<int> fifo_opens{0};
    std::thread writer([&] {
      while (true) {
        const int end = open("fifo", O_WRONLY | O_CLOEXEC);  // waits for a reader
        if (done) {
          if (end >= 0) close(end);
          return;
        }
        if (end >= 0) {
          ++fifo_opens;
          close(end);
        }
      }
    });
    std::thread swapper([&] {
      // Each rename puts a whole link in the name's place at once.
      while (!done) {
        symlink("fifo", "next_fifo");
        rename("next_fifo", "VERDUR.DAT");
        symlink("file", "next_file");
        rename("next_file", "VERDUR.DAT");
      }
    });
    for (int i = 0; i < kOpens; ++i) reader.open("VERDUR.DAT");
    done = true;
    swapper.join();
    // The test's own reader lets the writer's last open return.
    const int own = open("fifo", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    close(own);
    EXPECT_EQ(fifo_opens, 0) << "of " << kOpens << " opens";
  }
}

}  // namespace
}  // namespace verdure
