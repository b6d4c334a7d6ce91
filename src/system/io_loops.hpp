// SPDX-License-Identifier: GPL-3.0-or-later
// The read loop and the write loop: every read and write of a whole buffer in the program and
// its tools goes through these, which go on after a signal interrupts them (EINTR) and after a
// partial transfer.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace verdure::system {

struct ReadOutcome {
  std::size_t count = 0;  // bytes read, fewer than asked only at the end of the file or on error
  int error = 0;          // errno of the read that failed, 0 when none did
};

// Reads into `buffer` until it is full or the file ends.
ReadOutcome ReadFully(int descriptor, std::span<char> buffer);
// Likewise from byte `offset` of the file (pread), leaving the file offset alone.
ReadOutcome ReadFullyAt(int descriptor, std::span<char> buffer, off_t offset);

// Writes all of `bytes`. On a descriptor that would block (O_NONBLOCK), waits until it can
// take more. 0 when all went, else the errno of the write that failed.
int WriteAll(int descriptor, std::string_view bytes);

}  // namespace verdure::system
