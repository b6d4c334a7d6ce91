// SPDX-License-Identifier: GPL-3.0-or-later
// The read and write loops: whole buffers across partial transfers, interruptions by
// signals, a descriptor that would block, and the end of the file.
#include "system/io_loops.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include "harness/temp_dir.hpp"
#include "system/file_descriptor.hpp"

namespace verdure::system {
namespace {

// Pipes give the tests control over how much data is there, when it ends and when there is no
// room, while SIGUSR1 sent to the working thread interrupts its calls. The loop under test runs in
// a second thread where the main thread has to feed or drain the other end. Its results are looked
// at only after join(), which makes them visible to the main thread. An InterruptingSignal must be
// in place before the first pthread_kill, because the default action of SIGUSR1 ends the process.
struct Pipe {
  // The flags apply to both ends, so O_NONBLOCK makes reads as well as writes return at once.
  Pipe(int flags = 0) {
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC | flags), 0);
    read_end = FileDescriptor(ends[0]);
    write_end = FileDescriptor(ends[1]);
  }
  FileDescriptor read_end;
  FileDescriptor write_end;
};

// A handler that does nothing, set without SA_RESTART, so that a signal makes a waiting read
// or write fail with EINTR.
void Interrupted(int) {}

// Installs the handler for its lifetime and then restores the former one, so other tests see the
// signal unchanged.
class InterruptingSignal {
 public:
  InterruptingSignal() {
    // The braces zero the structure, which leaves sa_flags without SA_RESTART.
    struct sigaction action {};
    action.sa_handler = Interrupted;
    sigaction(SIGUSR1, &action, &former_);
  }
  ~InterruptingSignal() { sigaction(SIGUSR1, &former_, nullptr); }

 private:
  struct sigaction former_ {};
};

TEST(ReadFully, GathersAWholeBufferFromPiecesAndInterruptions) {
  const InterruptingSignal signal;
  Pipe pipe;
  std::string read(1000, '\0');
  ReadOutcome outcome;
  // Signals are held back until the thread is running, so that they can meet it in its read.
  std::atomic<bool> reading{false};
  std::thread reader([&] {
    reading = true;
    outcome = ReadFully(pipe.read_end.get(), read);
  });
  const pthread_t reader_thread = reader.native_handle();
  while (!reading) std::this_thread::yield();
  std::string sent;
  for (int piece = 0; piece < 100; ++piece) {
    // The signal goes out before its piece, so the reader still lacks at least ten bytes and
    // cannot have finished. 100 pieces of 10 bytes fill the buffer of 1000 exactly.
    pthread_kill(reader_thread, SIGUSR1);
    const std::string bytes(10, static_cast<char>('a' + piece % 26));
    ASSERT_EQ(write(pipe.write_end.get(), bytes.data(), bytes.size()), 10);
    sent += bytes;
  }
  reader.join();
  EXPECT_EQ(outcome.error, 0);
  EXPECT_EQ(outcome.count, 1000u);
  EXPECT_EQ(read, sent);
}

TEST(ReadFully, StopsAtTheEndOfTheFileAndReportsAFailedRead) {
  Pipe pipe;
  ASSERT_EQ(write(pipe.write_end.get(), "abc", 3), 3);
  // The end of the file is seen only once the last write end is closed; with it open, the loop
  // would wait for the other seven bytes.
  pipe.write_end.Close();
  std::string read(10, '\0');
  ReadOutcome outcome = ReadFully(pipe.read_end.get(), read);
  EXPECT_EQ(outcome.count, 3u);
  EXPECT_EQ(outcome.error, 0);
  EXPECT_EQ(read.substr(0, 3), "abc");

  Pipe other;
  outcome = ReadFully(other.write_end.get(), read);  // the end that cannot be read
  EXPECT_EQ(outcome.count, 0u);
  EXPECT_EQ(outcome.error, EBADF);
}

TEST(ReadFullyAt, ReadsFromTheOffsetAndLeavesTheFileOffsetAlone) {
  test::TempWorkingDirectory directory;
  test::WriteFile("file", "0123456789");
  const FileDescriptor file(open("file", O_RDONLY | O_CLOEXEC));
  std::string read(4, '\0');
  EXPECT_EQ(ReadFullyAt(file.get(), read, 3).count, 4u);
  EXPECT_EQ(read, "3456");
  // Only bytes 8 and 9 are left, so the count is 2 of the 4 asked for, without an error being
  // needed to say so.
  EXPECT_EQ(ReadFullyAt(file.get(), read, 8).count, 2u);  // the end of the file
  EXPECT_EQ(lseek(file.get(), 0, SEEK_CUR), 0);
}

// More than a pipe holds, through a descriptor that would block, with interruptions.
TEST(WriteAll, WritesEverythingThroughAFullNonBlockingPipe) {
  const InterruptingSignal signal;
  Pipe pipe(O_NONBLOCK);
  std::string bytes(1 << 20, '\0');
  // The repeating length of 251 does not divide the chunk size, so a lost or doubled chunk changes
  // the result.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  int error = -1;
  std::thread writer([&] { error = WriteAll(pipe.write_end.get(), bytes); });
  const pthread_t writer_thread = writer.native_handle();
  std::string received;
  char chunk[4096];
  while (received.size() < bytes.size()) {
    pthread_kill(writer_thread, SIGUSR1);
    const ssize_t got = read(pipe.read_end.get(), chunk, sizeof chunk);
    if (got > 0) received.append(chunk, static_cast<std::size_t>(got));
    // An empty pipe or a signal only means trying again; any other error ends the loop, and the
    // comparison below then fails.
    if (got < 0 && errno != EAGAIN && errno != EINTR) break;
  }
  writer.join();
  EXPECT_EQ(error, 0);
  EXPECT_EQ(received, bytes);
}

TEST(WriteAll, ReportsTheFailedWrite) {
  Pipe pipe;
  pipe.read_end.Close();
  struct sigaction ignore {};
  // By default SIGPIPE would end the process before write could return EPIPE.
  ignore.sa_handler = SIG_IGN;
  struct sigaction former {};
  sigaction(SIGPIPE, &ignore, &former);
  EXPECT_EQ(WriteAll(pipe.write_end.get(), "bytes"), EPIPE);
  sigaction(SIGPIPE, &former, nullptr);
}

}  // namespace
}  // namespace verdure::system
