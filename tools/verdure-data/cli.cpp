// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/cli.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "console/printable.hpp"
#include "verdure-data/build_command.hpp"
#include "verdure-data/dump_command.hpp"
#include "verdure-data/source_shape.hpp"

namespace verdure::datatool {
namespace {

// These values are the exit statuses that the last line of kHelp promises to scripts, so the two
// must change together.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongUsage = 2;

constexpr std::string_view kUsage =
    "usage: verdure-data build [--lenient] SOURCE_DIR OUT_DIR\n"
    "       verdure-data dump FILE.DAT\n"
    "       verdure-data --help | --version\n";

// Starts with a newline because it is printed straight after kUsage, which leaves a blank line
// between them.
constexpr std::string_view kHelp =
    "\n"
    "build   Builds the seven data files (VERDUR.DAT, CARAVER.DAT, AFFEVER.DAT, PRECOR.DAT,\n"
    "        PRECOR1.DAT, PRECOR2.DAT, CAREVER.DAT) into OUT_DIR from their sources in\n"
    "        SOURCE_DIR (verdur.toml, caraver.toml, ...). Every fault of every source is\n"
    "        reported, and then nothing is written.\n"
    "        --lenient  skips the checks of content (record counts, names, vegetables) and\n"
    "                   the missing sources, so that a dump of any file builds again.\n"
    "dump    Prints the source of a data file, known by its name in any case; building\n"
    "        it gives the same bytes back.\n"
    "\n"
    "Exit status: 0 done, 1 failed, 2 wrong usage.\n";

// Returns the status as well as printing, so that a caller can report and leave in one return
// statement. The problem may quote an argument as typed, hence Printable.
int WrongUsage(std::ostream& err, std::string_view problem) {
  err << "verdure-data: " << console::Printable(problem) << "\n" << kUsage;
  return kWrongUsage;
}

// Options and directories may come in any order: "A --lenient B" gives the directories A and B
// with lenient set.
int Build(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  BuildOptions options;
  std::vector<std::string_view> directories;
  for (const auto argument : arguments) {
    if (argument == "--lenient") {
      options.lenient = true;
    } else if (argument.starts_with("-")) {
      // Anything else that starts with "-" is taken for an option, so a directory named "-x" has
      // to be given as "./-x".
      return WrongUsage(err, "unknown option " + std::string(argument));
    } else {
      directories.push_back(argument);
    }
  }
  // Must come before the indexing below, which relies on exactly two entries.
  if (directories.size() != 2) return WrongUsage(err, "build needs SOURCE_DIR and OUT_DIR");
  const BuildReport report = BuildDataFiles(directories[0], directories[1], options);
  for (const auto& fault : report.faults) err << FormatDiagnostic(fault) << "\n";
  if (!report.faults.empty()) {
    const std::size_t count = report.faults.size();
    err << "verdure-data: " << count << (count == 1 ? " fault" : " faults");
    // Faults and replaced files can occur together, when the writing fails after some files are
    // already in place.
    if (report.replaced.empty()) {
      err << ", nothing written\n";
    } else {
      err << "; written before it stopped:";
      for (const auto& name : report.replaced) {
        // Comparing addresses finds the first name, which works because the loop takes references:
        // "A", "B" prints as " A, B".
        err << (&name == &report.replaced.front() ? " " : ", ") << name;
      }
      err << "; the other files are as they were\n";
    }
    return kFailed;
  }
  for (const auto& note : report.notes) out << console::Printable(note) << "\n";
  return kDone;
}

int Dump(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 1) return WrongUsage(err, "dump needs one FILE.DAT");
  const std::filesystem::path path(arguments[0]);
  // Looked up by name before the dump starts, so an unknown name is wrong usage (2), while a
  // failed dump is status 1.
  const auto* layout = LayoutForDataFile(arguments[0]);
  if (!layout) return WrongUsage(err, path.filename().string() + " is not a data file's name");
  if (const auto problem = DumpDataFile(path, *layout, out)) {
    err << "verdure-data: " << console::Printable(*problem) << "\n";
    return kFailed;
  }
  return kDone;
}

}  // namespace

// The empty case is handled first because front() and subspan(1) need at least one argument.
int RunDataTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) return WrongUsage(err, "a command is needed");
  const std::string_view command = arguments.front();
  // Recognised only in first place and alone: "--help build" is wrong usage.
  if (command == "--help" || command == "-h" || command == "--version") {
    if (arguments.size() > 1) {
      return WrongUsage(err, "unexpected argument " + std::string(arguments[1]));
    }
    if (command == "--version") {
      out << "verdure-data " << VERDURE_VERSION << "\n";
    } else {
      out << kUsage << kHelp;
    }
    return kDone;
  }
  if (command == "build") return Build(arguments.subspan(1), out, err);
  if (command == "dump") return Dump(arguments.subspan(1), out, err);
  return WrongUsage(err, "unknown command " + std::string(command));
}

}  // namespace verdure::datatool
