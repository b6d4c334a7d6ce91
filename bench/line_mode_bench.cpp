// SPDX-License-Identifier: GPL-3.0-or-later
// The line mode's search, process start to exit, beside `grep -ri` over the text of the same
// data files as `verdure-data dump` prints it: each run a fresh process writing its results
// into a file, the two programs taking turns so that both meet the same machine. The results
// go to a file, not to /dev/null: grep notices /dev/null and stops at its first match, which
// would time a different job from printing every match. Prints one table with each figure,
// its target and whether verdure meets it; a figure that misses its target does not fail the
// benchmark.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/comparison_table.hpp"
#include "bench/process_figures.hpp"
#include "datafiles/file_layouts.hpp"

extern char** environ;

namespace verdure::bench {
namespace {

namespace fs = std::filesystem;
using std::chrono::nanoseconds;

constexpr int kRuns = 201;
constexpr nanoseconds kTarget = std::chrono::milliseconds(5);
// Words of each kind: one in a few records, one in many, one in none.
constexpr const char* kWords[] = {"gravidanza", "ferro", "zzzqqq"};

// Runs `arguments` once, standard output into `output` (added to its end or replacing it),
// standard error to /dev/null; its time from the spawn to the end of its wait.
enum class Output { kAppend, kReplace };
nanoseconds TimeRun(const std::vector<std::string>& arguments, const fs::path& output,
                    Output mode = Output::kReplace) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(
      &actions, STDOUT_FILENO, output.c_str(),
      O_WRONLY | O_CREAT | (mode == Output::kAppend ? O_APPEND : O_TRUNC), 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  // grep and verdure both say 1 for nothing found; anything else is a failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    throw std::runtime_error(arguments[0] + " failed");
  }
  return end - start;
}

nanoseconds Median(std::vector<nanoseconds> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::string Ratio(nanoseconds a, nanoseconds b) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f",
                static_cast<double>(a.count()) / static_cast<double>(b.count()));
  return text;
}

int Run() {
  const std::string suffix = std::to_string(getpid());
  const fs::path dump = fs::temp_directory_path() / ("verdure-dump-" + suffix);
  const fs::path results = fs::temp_directory_path() / ("verdure-results-" + suffix);
  fs::remove(dump);
  for (const datafiles::FileLayout* file : datafiles::AllFileLayouts()) {
    TimeRun({VERDURE_DATA_TOOL, "dump",
             std::string(VERDURE_DATA_DIR) + "/" + std::string(file->file_name)},
            dump, Output::kAppend);
  }
  std::vector<Comparison> rows;
  for (const char* word : kWords) {
    std::vector<nanoseconds> verdure;
    std::vector<nanoseconds> grep;
    for (int run = 0; run < kRuns; ++run) {
      verdure.push_back(TimeRun({VERDURE_BINARY, "-d", VERDURE_DATA_DIR, "cerca", word}, results));
      grep.push_back(TimeRun({"grep", "-ri", word, dump.string()}, results));
    }
    const nanoseconds ours = Median(verdure);
    const nanoseconds theirs = Median(grep);
    rows.push_back({.figure = std::string("cerca ") + word + ", start to exit, median of " +
                              std::to_string(kRuns),
                    .verdure = Milliseconds(ours) + " (" + Ratio(ours, theirs) + " x grep)",
                    .reference = Milliseconds(theirs),
                    .target = "<= 5 ms and <= grep",
                    .pass = ours <= kTarget && ours <= theirs});
  }
  // What of it is the process's own start: both programs doing next to nothing.
  std::vector<nanoseconds> verdure_start;
  std::vector<nanoseconds> grep_start;
  for (int run = 0; run < kRuns; ++run) {
    verdure_start.push_back(TimeRun({VERDURE_BINARY, "--version"}, results));
    grep_start.push_back(TimeRun({"grep", "--version"}, results));
  }
  const auto dump_size = fs::file_size(dump);
  fs::remove(dump);
  fs::remove(results);
  PrintComparisons(rows,
                   {"grep -ri WORD over the text of verdure-data dump of the seven files (" +
                        std::to_string(dump_size) + " B), " + FirstLineOf("grep --version") + ".",
                    "The processes' own start, --version, median of " + std::to_string(kRuns) +
                        ": verdure " + Milliseconds(Median(verdure_start)) + ", grep " +
                        Milliseconds(Median(grep_start)) + "."},
                   "grep -ri");
  // Reported, not enforced: times of a few milliseconds on a shared machine vary from run to
  // run, so a miss is a figure to look at, not a failure of the build.
  return 0;
}

}  // namespace
}  // namespace verdure::bench

int main() {
  return verdure::bench::RunBenchmark("verdure_line_mode_bench", verdure::bench::Run);
}
