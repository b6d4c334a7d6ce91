// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/io_loops.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace verdure::system {
namespace {

// The one loop of both reads: `offset` set reads with pread from there.
ReadOutcome ReadLoop(int descriptor, std::span<char> buffer, std::optional<off_t> offset) {
  ReadOutcome outcome;
  while (outcome.count < buffer.size()) {
    char* const into = buffer.data() + outcome.count;
    const std::size_t wanted = buffer.size() - outcome.count;
    // pread leaves the file offset alone, so the position is worked out afresh each turn: with an
    // offset of 100 and 30 bytes already in, the next read starts at 130.
    const ssize_t got =
        offset ? pread(descriptor, into, wanted, *offset + static_cast<off_t>(outcome.count))
               : read(descriptor, into, wanted);
    // The end of the file is no error: the caller sees a count below the buffer's size and error
    // 0.
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // Bytes read before the failure stay counted, so count and error can both be non-zero.
      outcome.error = errno;
      break;
    }
    outcome.count += static_cast<std::size_t>(got);
  }
  return outcome;
}

}  // namespace

ReadOutcome ReadFully(int descriptor, std::span<char> buffer) {
  return ReadLoop(descriptor, buffer, std::nullopt);
}

ReadOutcome ReadFullyAt(int descriptor, std::span<char> buffer, off_t offset) {
  return ReadLoop(descriptor, buffer, offset);
}

int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable{descriptor, POLLOUT, 0};
      // Sleeps until the descriptor is ready, where retrying at once would spin; the next write
      // then reports any real error.
      poll(&writable, 1, -1);
      continue;
    }
    if (written < 0) return errno;
    if (written == 0) return EIO;  // write takes at least one byte of a non-empty buffer
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace verdure::system
