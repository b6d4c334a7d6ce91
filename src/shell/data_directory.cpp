// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/data_directory.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "console/printable.hpp"
#include "datafiles/data_folder.hpp"
#include "datafiles/file_layouts.hpp"
#include "datafiles/title_picture.hpp"

namespace verdure::shell {
namespace {

namespace fs = std::filesystem;

// Turns an empty value into an unset one, so that VERDURE_DATA="" falls through to the next source
// in ChooseDataDirectory.
std::optional<std::string> Given(const std::optional<std::string>& value) {
  if (value && !value->empty()) return value;
  return std::nullopt;
}

// `path` made absolute against `working_directory`, without its "." parts and its trailing
// separator, which change nothing of where it leads; ".." parts stay, as a symbolic link
// before them decides where they go.
fs::path Absolute(const fs::path& path, const fs::path& working_directory) {
  fs::path absolute;
  // Iterating a path yields its parts, with an empty last one for a trailing separator: "/a/./b/"
  // becomes "/a/b". From "/home/u", "../d" becomes "/home/u/../d".
  for (const fs::path& part : path.is_absolute() ? path : working_directory / path) {
    if (part != "." && !part.empty()) absolute /= part;
  }
  return absolute;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is missing still counts as
  // existing. A path that cannot be examined counts as absent.
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Starts without an article, because the callers put "la" or "nella" before it.
std::string Named(const DataDirectory& directory) {
  return "cartella dei dati " + console::Printable(directory.path.string()) + " (" +
         std::string(DescriptionOf(directory.source)) + ")";
}

std::string ReasonFor(int error) {
  return error == EACCES ? "permesso negato" : std::strerror(error);
}

}  // namespace

// One file is enough: a folder with only some of the data files still counts.
bool HoldsDataFiles(const fs::path& directory) {
  if (Exists(directory / datafiles::kTitlePictureFile)) return true;
  for (const datafiles::FileLayout* layout : datafiles::AllFileLayouts()) {
    if (Exists(directory / layout->file_name)) return true;
  }
  return false;
}

DataDirectory ChooseDataDirectory(const DataDirectoryClues& clues) {
  // The executable's own path is free of symbolic links, so ".." here goes where it reads.
  const fs::path installed =
      clues.executable.empty()
          ? clues.installed_absolute
          : (clues.executable.parent_path() / clues.installed_relative_to_executable)
                .lexically_normal();
  // A directory named otherwise is still the installed one when it is the same directory.
  const auto chosen = [&installed](fs::path path, DataDirectorySource source) {
    std::error_code error;
    // Must be computed before `path` is moved from. equivalent() reports an error when a path does
    // not exist, and the directory then counts as not the installed one.
    const bool same = fs::equivalent(path, installed, error) && !error;
    return DataDirectory{std::move(path), source, same};
  };
  if (const auto given = Given(clues.option)) {
    return chosen(Absolute(*given, clues.working_directory), DataDirectorySource::kOption);
  }
  if (const auto given = Given(clues.environment)) {
    return chosen(Absolute(*given, clues.working_directory), DataDirectorySource::kEnvironment);
  }
  // An empty working directory means it could not be read; joined with a file name it would give a
  // bare relative path.
  if (!clues.working_directory.empty() && HoldsDataFiles(clues.working_directory)) {
    return chosen(clues.working_directory, DataDirectorySource::kWorkingDirectory);
  }
  // Chosen without looking whether it exists; UseDataDirectory reports a missing one.
  return {installed, DataDirectorySource::kInstalled, true};
}

DataDirectoryClues CluesOfThisProgram(std::optional<std::string> option,
                                      fs::path installed_relative_to_executable,
                                      fs::path installed_absolute) {
  DataDirectoryClues clues;
  clues.option = std::move(option);
  if (const char* value = std::getenv(kDataDirectoryVariable)) clues.environment = value;
  std::error_code error;
  // Gives an empty path on failure, and that is the sign ChooseDataDirectory tests, since the next
  // call overwrites `error`.
  clues.working_directory = fs::current_path(error);
  clues.executable = fs::read_symlink("/proc/self/exe", error);
  // An empty executable makes ChooseDataDirectory fall back on installed_absolute.
  if (error) clues.executable.clear();
  clues.installed_relative_to_executable = std::move(installed_relative_to_executable);
  clues.installed_absolute = std::move(installed_absolute);
  return clues;
}

std::string_view DescriptionOf(DataDirectorySource source) {
  switch (source) {
    case DataDirectorySource::kOption:
      return "scelta con --data";
    case DataDirectorySource::kEnvironment:
      return "scelta con la variabile VERDURE_DATA";
    case DataDirectorySource::kWorkingDirectory:
      return "la cartella corrente, che contiene i file di dati";
    case DataDirectorySource::kInstalled:
      return "installata con il programma";
  }
  // Reached only by a value outside the enumeration. Without a default label, compilers can warn
  // when a new source has no case.
  return {};
}

// Returns nothing on success and otherwise the message to show. The data folder is set only after
// every check has passed.
std::optional<std::string> UseDataDirectory(const DataDirectory& directory) {
  std::error_code error;
  const fs::file_status status = fs::status(directory.path, error);
  if (status.type() == fs::file_type::not_found) return "la " + Named(directory) + " non esiste";
  if (error) return "la " + Named(directory) + ": " + ReasonFor(error.value());
  if (!fs::is_directory(status)) return "la " + Named(directory) + " non è una cartella";
  // For a directory, X_OK asks for the permission to reach the files inside it, which status()
  // does not tell.
  if (access(directory.path.c_str(), X_OK) != 0) {
    return "non si può entrare nella " + Named(directory) + ": " + ReasonFor(errno);
  }
  // `installed` is also true when --data or the variable leads to the installed directory, so
  // missing files are not to be created there either.
  datafiles::UseDataFolder({.path = directory.path, .create_missing = !directory.installed});
  return std::nullopt;
}

}  // namespace verdure::shell
