// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/data_folder.hpp"

#include <utility>

namespace verdure::datafiles {
namespace {

// The one setting of the process: the program has one data directory at a time.
DataFolder& Current() {
  static DataFolder folder;
  return folder;
}

}  // namespace

void UseDataFolder(DataFolder folder) {
  Current() = std::move(folder);
}

const DataFolder& CurrentDataFolder() {
  return Current();
}

std::filesystem::path DataFilePath(std::string_view name) {
  const std::filesystem::path& folder = Current().path;
  return folder.empty() ? std::filesystem::path(name) : folder / name;
}

}  // namespace verdure::datafiles
