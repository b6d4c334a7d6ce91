// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh temporary directory that is the working directory while the object lives, as
// the program finds its data files in the working directory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace verdure::test {

class TempWorkingDirectory {
 public:
  TempWorkingDirectory();
  ~TempWorkingDirectory();
  TempWorkingDirectory(const TempWorkingDirectory&) = delete;
  TempWorkingDirectory& operator=(const TempWorkingDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Writes `bytes` to `path`, replacing it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
// The whole content of `path`.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace verdure::test
