// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/regular_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace verdure::system {
namespace {

// Every descriptor opened for reading: none leaks into a child, none takes a terminal, and
// the open itself never waits (on a FIFO's writer, or on another program's lease).
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

OpenedFile Failed(int error) {
  OpenedFile failed;
  failed.error = error;
  return failed;
}

OpenedFile NotRegular() {
  OpenedFile refused;
  refused.not_regular = true;
  return refused;
}

// The opened descriptor `descriptor` of the file `looked_at` describes, if it is that very
// file and regular, with its reads made blocking.
OpenedFile Accept(FileDescriptor descriptor, const struct stat& looked_at) {
  OpenedFile opened;
  if (fstat(descriptor.get(), &opened.status) != 0) return Failed(errno);
  if (!SameFile(opened.status, looked_at) || !S_ISREG(opened.status.st_mode)) return NotRegular();
  const int flags = fcntl(descriptor.get(), F_GETFL);
  if (flags < 0 || fcntl(descriptor.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return Failed(errno);
  opened.descriptor = std::move(descriptor);
  return opened;
}

// Opened by its name again, for where a descriptor cannot be reopened: a FIFO swapped in
// since the look is opened without waiting, and refused.
OpenedFile OpenByName(const std::filesystem::path& path, const struct stat& looked_at) {
  FileDescriptor descriptor(open(path.c_str(), kReadFlags));
  if (!descriptor) return Failed(errno);
  return Accept(std::move(descriptor), looked_at);
}

}  // namespace

OpenedFile OpenRegularFile(const std::filesystem::path& path) {
#if defined(O_PATH) && !defined(__EMSCRIPTEN__)
  const FileDescriptor place(open(path.c_str(), O_PATH | O_CLOEXEC));
  if (!place) return Failed(errno);
  struct stat looked_at {};
  if (fstat(place.get(), &looked_at) != 0) return Failed(errno);
  if (!S_ISREG(looked_at.st_mode)) return NotRegular();
  const std::string reopened = "/proc/self/fd/" + std::to_string(place.get());
  FileDescriptor descriptor(open(reopened.c_str(), kReadFlags));
  if (!descriptor && errno == ENOENT) return OpenByName(path, looked_at);  // no /proc
  if (!descriptor) return Failed(errno);
  return Accept(std::move(descriptor), looked_at);
#else
  struct stat looked_at {};
  if (stat(path.c_str(), &looked_at) != 0) return Failed(errno);
  if (!S_ISREG(looked_at.st_mode)) return NotRegular();
  return OpenByName(path, looked_at);
#endif
}

OpenedFile CreateRegularFile(const std::filesystem::path& path, mode_t mode) {
  FileDescriptor descriptor(open(path.c_str(), kReadFlags | O_CREAT | O_EXCL, mode));
  if (!descriptor) return Failed(errno);
  struct stat made {};
  if (fstat(descriptor.get(), &made) != 0) return Failed(errno);
  return Accept(std::move(descriptor), made);
}

}  // namespace verdure::system
