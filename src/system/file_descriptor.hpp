// SPDX-License-Identifier: GPL-3.0-or-later
// A file descriptor that closes itself.
#pragma once

#include <utility>

namespace verdure::system {

// Owns one descriptor (or none, -1) and closes it when it goes, whatever way the scope ends.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      descriptor_ = other.Release();
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }
  // Hands the descriptor on: it is no longer closed here.
  int Release() { return std::exchange(descriptor_, -1); }
  // Closes it now; false (errno set) when close reports a failure, which for a file just
  // written may mean its data was lost.
  bool Close();

 private:
  int descriptor_ = -1;
};

}  // namespace verdure::system
