// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the data files and the title picture are opened in.
//
// Each file is opened by the folder's path and its fixed name, every time it is opened, so
// that a data set swapped in under the folder's name (a rebuild while the program runs) is
// the one the next view reads, whole. A folder of the installation is never written: a file
// missing there is reported, where in a user's own folder it is created empty.
#pragma once

#include <filesystem>
#include <string_view>

namespace verdure::datafiles {

struct DataFolder {
  std::filesystem::path path;  // empty: the working directory
  bool create_missing = true;  // false where nothing may be written (the installed data)
};

// Makes `folder` the one the files are opened in from now on.
void UseDataFolder(DataFolder folder);
// The folder in use: the working directory, creating missing files, until one is chosen.
const DataFolder& CurrentDataFolder();
// The path that opens the file `name` in the folder in use.
std::filesystem::path DataFilePath(std::string_view name);

}  // namespace verdure::datafiles
