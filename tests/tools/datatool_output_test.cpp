// SPDX-License-Identifier: GPL-3.0-or-later
// How `verdure-data build` puts the seven files in OUT_DIR: all in one step where the file
// system allows it, keeping whatever else OUT_DIR holds, never through a name planted in it;
// and, when it fails or is interrupted, with a true account of what it replaced and no
// temporary file left behind.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datatool_sources.hpp"
#include "harness/temp_dir.hpp"
#include "verdure-data/build_command.hpp"
#include "verdure-data/cli.hpp"
#include "verdure-data/diagnostic.hpp"
#include "verdure-data/source_shape.hpp"

namespace verdure::datatool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using verdure::test::ReadFile;
using verdure::test::WriteFile;

using DataSet = std::map<std::string, std::string>;  // file name: bytes

// The set that valid sources of `records` records a file build, leniently; of each file's
// whole count when 0.
DataSet BuiltSet(int records) {
  DataSet built;
  for (const auto* layout : datafiles::AllFileLayouts()) {
    const int count = records == 0 ? layout->record_count : records;
    std::vector<Diagnostic> faults;
    built[std::string(layout->file_name)] =
        BuildDataFile(*layout, test::ValidSource(*layout, count), "valid", {.lenient = true},
                      faults)
            .value();
  }
  return built;
}

const DataSet& NewSet() {
  static const DataSet set = BuiltSet(0);
  return set;
}

const DataSet& OldSet() {
  static const DataSet set = [] {
    DataSet old;
    for (const auto& [name, bytes] : NewSet()) old[name] = "old " + name;
    return old;
  }();
  return set;
}

void WriteSet(const fs::path& directory, const DataSet& set) {
  for (const auto& [name, bytes] : set) WriteFile(directory / name, bytes);
}

// Whether `directory` holds `set` in regular files.
bool HoldsSet(const fs::path& directory, const DataSet& set) {
  return std::all_of(set.begin(), set.end(), [&](const auto& file) {
    return fs::is_regular_file(fs::symlink_status(directory / file.first)) &&
           ReadFile(directory / file.first) == file.second;
  });
}

// Every entry under `root`, links not followed, but the data files in `data_dir`: its type,
// its mode, and a file's inode and bytes or a link's target.
using Tree = std::map<std::string, std::string>;
Tree Snapshot(const fs::path& root, const fs::path& data_dir) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (path.parent_path() == data_dir && NewSet().contains(path.filename().string())) continue;
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    std::ostringstream description;
    description << std::oct << (status.st_mode & 07777) << std::dec;
    if (S_ISREG(status.st_mode)) {
      description << " file " << status.st_ino << " " << ReadFile(path);
    } else if (S_ISLNK(status.st_mode)) {
      description << " link to " << fs::read_symlink(path).string();
    } else {
      description << (S_ISDIR(status.st_mode) ? " folder" : " other");
    }
    tree[path.lexically_relative(root).string()] = description.str();
  }
  return tree;
}

ino_t InodeOf(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

class DataToolOutput : public ::testing::Test {
 protected:
  DataToolOutput() {
    fs::create_directories(work_);
    test::WriteValidSources(source_);
    WriteFile(work_ / "victim", "a file outside OUT_DIR");
  }

  // Names where a build that writes OUT_DIR/.NAME.new would write: a link to a file
  // outside and a hard link of it; and a data file that is a link to it.
  void PlantNames(const fs::path& directory) {
    fs::create_symlink(work_ / "victim", directory / ".VERDUR.DAT.new");
    fs::create_hard_link(work_ / "victim", directory / ".CARAVER.DAT.new");
    fs::remove(directory / "AFFEVER.DAT");
    fs::create_symlink(work_ / "victim", directory / "AFFEVER.DAT");
  }

  verdure::test::TempWorkingDirectory directory_;
  fs::path work_ = directory_.path() / "work";  // all that the build may touch
  fs::path source_ = work_ / "source";
  fs::path out_ = work_ / "out";
};

enum class Replacement {
  kCreated,  // OUT_DIR was missing and appears with the set
  kSwapped,  // a new folder holding the set and the rest took OUT_DIR's place at once
  kInPlace,  // the files were renamed into OUT_DIR one by one
};

struct OutShape {
  const char* what;
  std::function<void(const fs::path& work)> make;
  fs::path out;       // relative to work
  fs::path data_dir;  // where the files go, relative to work
  Replacement replacement;
};

TEST_F(DataToolOutput, EachShapeOfOutIsReplacedKeepingAllElseItHolds) {
  const auto old_set = [](const fs::path& out) {
    fs::create_directories(out);
    WriteSet(out, OldSet());
  };
  const std::vector<OutShape> shapes = {
      {.what = "a missing folder in a missing parent",
       .make = [](const fs::path&) {},
       .out = "new/parent/out",
       .data_dir = "new/parent/out",
       .replacement = Replacement::kCreated},
      {.what = "an empty folder",
       .make = [](const fs::path& work) { fs::create_directory(work / "out"); },
       .out = "out",
       .data_dir = "out",
       .replacement = Replacement::kSwapped},
      {.what = "the old set beside the title picture and a link to it, each with its mode",
       .make =
           [&](const fs::path& work) {
             old_set(work / "out");
             WriteFile(work / "out" / "zolbena.scr", "picture");
             fs::permissions(work / "out" / "zolbena.scr", fs::perms(0640));
             fs::create_symlink("zolbena.scr", work / "out" / "title");
             fs::permissions(work / "out", fs::perms(0750));
           },
       .out = "out",
       .data_dir = "out",
       .replacement = Replacement::kSwapped},
      {.what = "names planted where temporary files went",
       .make =
           [&](const fs::path& work) {
             old_set(work / "out");
             PlantNames(work / "out");
           },
       .out = "out",
       .data_dir = "out",
       .replacement = Replacement::kSwapped},
      {.what = "a folder beside the data files, so they are renamed one by one",
       .make =
           [&](const fs::path& work) {
             old_set(work / "out");
             fs::create_directory(work / "out" / "notes");
             WriteFile(work / "out" / "notes" / "read.txt", "notes");
             PlantNames(work / "out");
           },
       .out = "out",
       .data_dir = "out",
       .replacement = Replacement::kInPlace},
      {.what = "a folder with an extended attribute that a new folder would not have",
       .make =
           [&](const fs::path& work) {
             old_set(work / "out");
             EXPECT_EQ(setxattr((work / "out").c_str(), "user.note", "kept", 4, 0), 0);
           },
       .out = "out",
       .data_dir = "out",
       .replacement = Replacement::kInPlace},
      {.what = "a link to a folder, which stays a link",
       .make =
           [&](const fs::path& work) {
             old_set(work / "real");
             PlantNames(work / "real");
             fs::create_directory_symlink("real", work / "out");
           },
       .out = "out",
       .data_dir = "real",
       .replacement = Replacement::kInPlace},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.what);
    shape.make(work_);
    const Tree before = Snapshot(work_, work_ / shape.data_dir);
    const ino_t folder_before = InodeOf(work_ / shape.data_dir);

    const BuildReport report = BuildDataFiles(source_, work_ / shape.out, {});
    for (const auto& fault : report.faults) ADD_FAILURE() << FormatDiagnostic(fault);
    EXPECT_THAT(report.notes, ::testing::Each(HasSubstr(" bytes written")));
    EXPECT_EQ(report.notes.size(), 7u);

    EXPECT_TRUE(HoldsSet(work_ / shape.data_dir, NewSet()));
    Tree after = Snapshot(work_, work_ / shape.data_dir);
    if (shape.replacement == Replacement::kCreated) {
      for (fs::path made = shape.out; !made.empty(); made = made.parent_path()) {
        EXPECT_THAT(after[made.string()], HasSubstr("folder"));
        after.erase(made.string());
      }
    }
    EXPECT_EQ(after, before) << "everything but the data files as it was, nothing left over";
    if (shape.replacement == Replacement::kSwapped) {
      EXPECT_NE(InodeOf(work_ / shape.data_dir), folder_before);
    } else if (shape.replacement == Replacement::kInPlace) {
      EXPECT_EQ(InodeOf(work_ / shape.data_dir), folder_before);
    }
    fs::remove_all(work_ / "new");
    fs::remove_all(work_ / "out");
    fs::remove_all(work_ / "real");
  }
}

TEST_F(DataToolOutput, ARenameRefusedPartwayIsToldFileByFile) {
  fs::create_directories(out_);
  WriteSet(out_, OldSet());
  fs::remove(out_ / "AFFEVER.DAT");
  fs::create_directory(out_ / "AFFEVER.DAT");
  WriteFile(out_ / "AFFEVER.DAT" / "keep", "a folder of the same name");
  const Tree before = Snapshot(work_, out_);

  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string_view> arguments = {"build", source_.c_str(), out_.c_str()};
  EXPECT_EQ(RunDataTool(arguments, out, err), 1);
  EXPECT_THAT(err.str(), HasSubstr((out_ / "AFFEVER.DAT").string() + ": cannot write: "));
  EXPECT_THAT(err.str(),
              HasSubstr("1 fault; written before it stopped: VERDUR.DAT, CARAVER.DAT; the "
                        "other files are as they were\n"));
  EXPECT_THAT(err.str(), Not(HasSubstr("nothing written")));

  for (const char* name : {"VERDUR.DAT", "CARAVER.DAT"}) {
    EXPECT_EQ(ReadFile(out_ / name), NewSet().at(name));
  }
  for (const char* name : {"PRECOR.DAT", "PRECOR1.DAT", "PRECOR2.DAT", "CAREVER.DAT"}) {
    EXPECT_EQ(ReadFile(out_ / name), OldSet().at(name));
  }
  EXPECT_EQ(Snapshot(work_, out_), before) << "the folder kept, no temporary file left";
}

// Starts verdure-data with `arguments`, its output going to `log`, with the size of the
// files it may write limited to `file_size_limit` bytes when that is not 0.
pid_t StartTool(const std::vector<std::string>& arguments, const fs::path& log,
                rlim_t file_size_limit = 0) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(VERDURE_DATA_TOOL));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    if (file_size_limit != 0) {
      const rlimit limit{.rlim_cur = file_size_limit, .rlim_max = file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

int WaitFor(pid_t child) {
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return status;
}

TEST_F(DataToolOutput, AFullDiskLeavesOutAsItWasWithNoTemporaryFile) {
  fs::create_directories(out_);
  WriteSet(out_, OldSet());
  WriteFile(out_ / "zolbena.scr", "picture");
  // Without VERDUR.DAT only the last file, CAREVER.DAT of 25200 bytes, passes the limit.
  fs::remove(source_ / "verdur.toml");
  const Tree before = Snapshot(work_, out_);

  const fs::path log = directory_.path() / "log";
  const int status =
      WaitFor(StartTool({"build", "--lenient", source_.string(), out_.string()}, log, 20000));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_THAT(ReadFile(log), HasSubstr("CAREVER.DAT: cannot write: File too large\n"));
  EXPECT_THAT(ReadFile(log), HasSubstr("1 fault, nothing written\n"));
  EXPECT_TRUE(HoldsSet(out_, OldSet()));
  EXPECT_EQ(Snapshot(work_, out_), before);
}

struct KilledBuild {
  int status;                        // as waitpid gives it
  std::chrono::nanoseconds writing;  // from the build's first entry to its end
};

// Runs a lenient build of the sources into OUT and sends it `signal` (unless 0) `delay`
// after the build first creates an entry in OUT or beside it.
KilledBuild BuildKilledAfter(const fs::path& out, const fs::path& source, const fs::path& log,
                             int signal, std::chrono::nanoseconds delay) {
  const int watch = inotify_init1(IN_CLOEXEC);
  inotify_add_watch(watch, out.c_str(), IN_CREATE);
  inotify_add_watch(watch, out.parent_path().c_str(), IN_CREATE);
  const pid_t child = StartTool({"build", "--lenient", source.string(), out.string()}, log);
  pollfd created{.fd = watch, .events = POLLIN, .revents = 0};
  EXPECT_EQ(poll(&created, 1, 10000), 1) << "the build created nothing";
  const auto first_entry = std::chrono::steady_clock::now();
  close(watch);
  if (signal != 0) {
    std::this_thread::sleep_for(delay);
    kill(child, signal);
  }
  const int status = WaitFor(child);
  return {status, std::chrono::steady_clock::now() - first_entry};
}

TEST_F(DataToolOutput, AnInterruptedBuildLeavesTheOldSetOrTheNewAndNothingElse) {
  struct Run {
    const char* shape;
    bool with_folder;  // a folder in OUT: the files are renamed one by one
    int signal;
  };
  const Run runs[] = {
      {.shape = "in one step", .with_folder = false, .signal = SIGTERM},
      {.shape = "in one step", .with_folder = false, .signal = SIGINT},
      {.shape = "in one step", .with_folder = false, .signal = SIGKILL},
      {.shape = "one by one", .with_folder = true, .signal = SIGTERM},
      {.shape = "one by one", .with_folder = true, .signal = SIGINT},
  };
  // Sources of few records, as the writing is what is interrupted.
  constexpr int kRecords = 3;
  const DataSet new_set = BuiltSet(kRecords);
  const auto prepare = [&](bool with_folder) {
    fs::remove_all(work_);
    fs::create_directories(source_);
    for (const auto* layout : datafiles::AllFileLayouts()) {
      WriteFile(source_ / SourceFileName(*layout), test::ValidSource(*layout, kRecords));
    }
    fs::create_directories(out_);
    WriteSet(out_, OldSet());
    WriteFile(out_ / "zolbena.scr", "picture");
    if (with_folder) fs::create_directory(out_ / "notes");
    return Snapshot(work_, out_);
  };
  const fs::path log = directory_.path() / "log";
  constexpr int kDelays = 8;
  for (const auto& run : runs) {
    SCOPED_TRACE(std::string(run.shape) + ", signal " + std::to_string(run.signal));
    prepare(run.with_folder);
    const KilledBuild whole = BuildKilledAfter(out_, source_, log, 0, {});
    ASSERT_EQ(whole.status, 0) << ReadFile(log);
    for (int step = 0; step <= kDelays; ++step) {
      const Tree before = prepare(run.with_folder);
      const auto delay = whole.writing * step / kDelays;
      const KilledBuild killed = BuildKilledAfter(out_, source_, log, run.signal, delay);
      const bool ended_by_signal =
          WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == run.signal;
      EXPECT_TRUE(killed.status == 0 || ended_by_signal)
          << "status " << killed.status << " after " << delay.count() << " ns";
      EXPECT_TRUE(HoldsSet(out_, OldSet()) || HoldsSet(out_, new_set))
          << "a mix of old and new files after " << delay.count() << " ns";
      Tree after = Snapshot(work_, out_);
      Tree expected = before;
      if (run.signal == SIGKILL) {
        // Nothing can tidy up after SIGKILL, but OUT itself holds nothing left over.
        const auto beside_out = [](const auto& entry) { return !entry.first.starts_with("out"); };
        std::erase_if(after, beside_out);
        std::erase_if(expected, beside_out);
      }
      EXPECT_EQ(after, expected) << "after " << delay.count() << " ns";
    }
  }
}

}  // namespace
}  // namespace verdure::datatool
