// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/atomic_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "system/file_descriptor.hpp"
#include "system/io_loops.hpp"
#include "system/temporaries.hpp"

namespace verdure::system {
namespace {

// Writes and syncs the fresh file; the errno of a failure, or 0.
int WriteAndSync(FileDescriptor file, std::string_view bytes) {
  if (const int error = WriteAll(file.get(), bytes)) return error;
  if (fsync(file.get()) != 0 || !file.Close()) return errno;
  return 0;
}

}  // namespace

int WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return EISDIR;
  const std::filesystem::path folder_path = path.has_parent_path() ? path.parent_path() : ".";
  const FileDescriptor folder(open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return errno;

  // Removed on a failure and on SIGINT, SIGTERM or SIGHUP until it has taken its place.
  Temporaries temporaries;  // after the folder's descriptor, so it goes before it
  std::string fresh;
  FileDescriptor file(temporaries.CreateFreshFile(folder.get(), "." + name + ".", fresh));
  if (!file) return errno;
  if (const int error = WriteAndSync(std::move(file), bytes)) return error;
  {
    const HeldSignals held;
    if (renameat(folder.get(), fresh.c_str(), folder.get(), name.c_str()) != 0) return errno;
    temporaries.Forget(folder.get(), fresh);
  }
  // The rename itself lasts only once the folder is synced.
  return fsync(folder.get()) == 0 ? 0 : errno;
}

}  // namespace verdure::system
