// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/atomic_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <utility>

#include "system/file_descriptor.hpp"
#include "system/io_loops.hpp"

namespace verdure::system {
namespace {

constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kFreshNameTries = 100;

// A name no file had a moment ago: ".NAME." and eight random characters.
std::string FreshName(const std::string& name, std::mt19937_64& random) {
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string fresh = "." + name + ".";
  for (int i = 0; i < 8; ++i) fresh += kNameCharacters[pick(random)];
  return fresh;
}

// Writes and syncs the file `fresh` was just created as; the errno of a failure, or 0.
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

  std::mt19937_64 random(std::random_device{}());
  for (int tries = 0; tries < kFreshNameTries; ++tries) {
    const std::string fresh = FreshName(name, random);
    FileDescriptor file(openat(folder.get(), fresh.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!file && errno == EEXIST) continue;
    if (!file) return errno;
    int error = WriteAndSync(std::move(file), bytes);
    if (error == 0 && renameat(folder.get(), fresh.c_str(), folder.get(), name.c_str()) != 0) {
      error = errno;
    }
    if (error != 0) {
      unlinkat(folder.get(), fresh.c_str(), 0);
      return error;
    }
    // The rename itself lasts only once the folder is synced.
    return fsync(folder.get()) == 0 ? 0 : errno;
  }
  return EEXIST;
}

}  // namespace verdure::system
