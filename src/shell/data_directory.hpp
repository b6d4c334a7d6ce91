// SPDX-License-Identifier: GPL-3.0-or-later
// The data directory: the one directory the program reads its eight files from.
//
// It is chosen in this order: the command line's --data, the environment variable
// VERDURE_DATA, the working directory when it already holds one of the eight files, and
// last the directory installed beside the program (share/verdure next to bin/, found from
// the program's own location, so that a moved installation still finds its data). The
// program opens its files by the directory's path and their fixed names, so it never creates
// a file anywhere else, and the installed directory, however it was chosen, it never writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace verdure::shell {

enum class DataDirectorySource { kOption, kEnvironment, kWorkingDirectory, kInstalled };

struct DataDirectory {
  std::filesystem::path path;  // absolute
  DataDirectorySource source;
  // The installation's own directory (chosen as such, or named by --data, VERDURE_DATA or
  // the working directory while it is that same directory): a file missing there is
  // reported, never created.
  bool installed = false;
};

// What the choice is made from.
struct DataDirectoryClues {
  std::optional<std::string> option;       // the value of --data, when given
  std::optional<std::string> environment;  // VERDURE_DATA, when set
  std::filesystem::path working_directory;
  std::filesystem::path executable;  // the program's own file; empty when unknown
  // The installed data directory relative to the executable's directory, and where it was
  // installed, for when the executable's location is unknown.
  std::filesystem::path installed_relative_to_executable;
  std::filesystem::path installed_absolute;
};

// The name of the environment variable that names a data directory.
inline constexpr const char* kDataDirectoryVariable = "VERDURE_DATA";

// True when `directory` holds the title picture or any of the seven data files.
bool HoldsDataFiles(const std::filesystem::path& directory);

// The directory the clues lead to, whether or not it exists. An empty option or variable
// counts as not given.
DataDirectory ChooseDataDirectory(const DataDirectoryClues& clues);

// The clues of this process: `option` from the command line, the environment, the working
// directory and /proc/self/exe, with the installed directory's two forms.
DataDirectoryClues CluesOfThisProgram(std::optional<std::string> option,
                                      std::filesystem::path installed_relative_to_executable,
                                      std::filesystem::path installed_absolute);

// Where the choice came from, in words for the user ("dalla variabile VERDURE_DATA").
std::string_view DescriptionOf(DataDirectorySource source);

// Makes `directory` the one the data files are opened in (datafiles/data_folder.hpp). On
// failure, nothing changes and the result says why, in words for the user (its path made
// printable): it does not exist, is not a directory, or may not be entered.
std::optional<std::string> UseDataDirectory(const DataDirectory& directory);

}  // namespace verdure::shell
