// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a regular file for reading, the one way every file the program and its tools read
// is opened.
//
// The name is looked up once, into a descriptor that only designates the file (O_PATH): no
// FIFO is opened for reading by that, no device acts on it and no terminal becomes the
// controlling one. Its type is asked of that descriptor, so no name swapped in between can
// slip past the check, and only a regular file is then opened for reading, through that same
// descriptor (/proc/self/fd). Where /proc is missing (or no O_PATH exists, as in the web
// page's file system) the file is opened by its name without blocking and without taking a
// terminal, and kept only if it is the very file that was looked at.
#pragma once

#include <sys/stat.h>

#include <filesystem>

#include "system/file_descriptor.hpp"

namespace verdure::system {

struct OpenedFile {
  FileDescriptor descriptor;  // open for reading, reads blocking; none on failure
  struct stat status {};      // of the file opened
  int error = 0;              // the errno of the failure (ENOENT: nothing of that name)
  bool not_regular = false;   // the name leads to a folder, a FIFO, a device…

  explicit operator bool() const { return static_cast<bool>(descriptor); }
};

// Opens the regular file that `path` leads to; anything else is refused unopened.
OpenedFile OpenRegularFile(const std::filesystem::path& path);

// Creates `path` as a new empty file of `mode` (less the umask) and opens it for reading. A
// name that exists, even as a link to nowhere, is never followed: error EEXIST.
OpenedFile CreateRegularFile(const std::filesystem::path& path, mode_t mode);

}  // namespace verdure::system
