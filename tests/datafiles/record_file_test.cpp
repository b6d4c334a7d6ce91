// SPDX-License-Identifier: GPL-3.0-or-later
// Record files on real files: opening and creating, reading by record number with the
// end-of-file flag, field binding, the failures and where they are reported, and that a data
// file is never changed.
#include "datafiles/record_file.hpp"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/fatal_error.hpp"
#include "datafiles/data_folder.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::datafiles {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempWorkingDirectory;
using test::WriteFile;

// Record n (1-based) of a test file: every byte depends on the record and its place,
// bytes 0 and above 127 included, so a read at a wrong offset shows.
std::string Record(int number, int length) {
  std::string record;
  // Record 1 starts 31, 38, 45 and record 2 starts 62, 69, 76. The remainder keeps each value in
  // one byte: place 33 of record 1 is 262, stored as 6. Records whose numbers differ by 256 would
  // be equal, more than these tests use.
  for (int i = 0; i < length; ++i) record.push_back(static_cast<char>((number * 31 + i * 7) % 256));
  return record;
}

std::string Records(int count, int length) {
  // Records follow each other with no separator, so record n starts at byte (n - 1) * length.
  std::string records;
  for (int n = 1; n <= count; ++n) records += Record(n, length);
  return records;
}

std::string Zeros(int count) {
  // What the buffer must hold wherever the file had no bytes to give: bytes 0, not blanks.
  return std::string(static_cast<std::size_t>(count), '\0');
}

// One field over the whole buffer, to see all of it.
std::vector<FieldSpec> WholeRecord(int length) {
  return {{"record", 0, length}};
}

int OpenDescriptorCount() {
  // The iterator holds a descriptor on the listed directory itself, which is counted too. It adds
  // the same one to every call, so only differences between two counts mean anything.
  return static_cast<int>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// The descriptor this process holds on `path`, from /proc/self/fd.
std::optional<int> DescriptorOf(const fs::path& path) {
  // The links in /proc/self/fd hold absolute paths, so a relative name must be resolved first. The
  // file has to exist, or canonical throws.
  const fs::path wanted = fs::canonical(path);
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // A link that cannot be read gives an empty path, which matches nothing, so the search goes
    // on.
    if (fs::read_symlink(entry.path(), error) == wanted) {
      return std::stoi(entry.path().filename().string());
    }
  }
  return std::nullopt;
}

// Passes when a record-file operation succeeded.
::testing::AssertionResult Succeeds(const RecordFileResult& result) {
  // An empty result is success; a result with a value carries the error and the place that
  // reported it.
  if (!result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed: " << console::MessageOf(result->error) << " at "
                                       << result->where.file_name() << ":" << result->where.line();
}

// Passes when the operation failed with `error`, located in the record-file layer (the fatal
// error report names that place).
::testing::AssertionResult FailsWith(console::FatalError error, const RecordFileResult& result) {
  if (!result) return ::testing::AssertionFailure() << "succeeded";
  // The error is compared before the place, so a wrong error is reported as such wherever it came
  // from.
  if (result->error != error) {
    return ::testing::AssertionFailure() << "failed with " << console::MessageOf(result->error)
                                         << " instead of " << console::MessageOf(error);
  }
  if (!std::string_view(result->where.file_name()).ends_with("datafiles/record_file.cpp")) {
    return ::testing::AssertionFailure() << "located in " << result->where.file_name();
  }
  return ::testing::AssertionSuccess();
}

class RecordFileTest : public ::testing::Test {
 protected:
  // Made anew for each test, so the bare file names used below cannot meet files of another test.
  TempWorkingDirectory directory;
};

TEST_F(RecordFileTest, ReadsRecordsAndSetsTheEndOfFileFlag) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // no file at all when empty
    int record_length;
    int record_number;
    std::string buffer;  // after the read
    bool at_end;
  };
  const std::string forty_five = Records(45, 730);
  const Case cases[] = {
      {"missing file", std::nullopt, 730, 1, Zeros(730), true},
      {"empty file", "", 125, 3, Zeros(125), true},
      {"first record", forty_five, 730, 1, Record(1, 730), false},
      {"last whole record", forty_five, 730, 45, Record(45, 730), false},
      {"record past the end", forty_five, 730, 46, Zeros(730), true},
      {"short file", Record(1, 140).substr(0, 100), 140, 1,
       Record(1, 140).substr(0, 100) + Zeros(40), true},
      {"incomplete last record", forty_five + Record(46, 730).substr(0, 1), 730, 46,
       Record(46, 730).substr(0, 1) + Zeros(729), true},
      {"highest record number", Records(2, 1080), 1080, INT_MAX, Zeros(1080), true},
      {"one-byte records", "abc", 1, 3, "c", false},
  };
  // Each read record by record, and after the first records were read at once (as many as
  // reach the one read, or fewer: that one is then read on its own).
  for (const bool whole_file : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (whole_file ? ", records read at once first" : ""));
      fs::remove("CASE.DAT");
      if (c.content) WriteFile("CASE.DAT", *c.content);
      RecordFile file;
      const std::vector<FieldSpec> layout = WholeRecord(c.record_length);
      ASSERT_TRUE(Succeeds(OpenRecordFile(file, "CASE.DAT", c.record_length)));
      ASSERT_TRUE(Succeeds(BindFieldLayout(file, layout)));
      if (whole_file) {
        ASSERT_TRUE(Succeeds(ReadFirstRecords(file, std::min(c.record_number, 45))));
      }
      EXPECT_FALSE(AtEndOfFile(file)) << "right after open";
      ASSERT_TRUE(Succeeds(ReadRecord(file, c.record_number)));
      EXPECT_EQ(file.Field(0), c.buffer);
      EXPECT_EQ(AtEndOfFile(file), c.at_end);
    }
  }
}

TEST_F(RecordFileTest, AReaderThatRefusesAMissingFileCreatesNone) {
  RecordFile file;
  EXPECT_TRUE(FailsWith(console::FatalError::kFileNotFound,
                        OpenRecordFile(file, "CAREVER.DAT", 630, MissingFile::kRefuse)));
  EXPECT_FALSE(file.is_open());
  EXPECT_FALSE(fs::exists(fs::symlink_status("CAREVER.DAT")));
  // A file that is there opens as ever.
  WriteFile("CAREVER.DAT", Records(2, 630));
  ASSERT_TRUE(Succeeds(OpenRecordFile(file, "CAREVER.DAT", 630, MissingFile::kRefuse)));
  EXPECT_TRUE(Succeeds(ReadRecord(file, 2)));
}

TEST_F(RecordFileTest, EachReadReplacesTheWholeBufferAndTheFlag) {
  // 44 whole records and 100 bytes of the 45th.
  WriteFile("VERDUR.DAT", Records(44, 730) + Record(45, 730).substr(0, 100));
  RecordFile file;
  const std::vector<FieldSpec> layout = WholeRecord(730);
  ASSERT_TRUE(Succeeds(OpenRecordFile(file, "VERDUR.DAT", 730)));
  ASSERT_TRUE(Succeeds(BindFieldLayout(file, layout)));
  // A whole record fills the buffer first, so any byte of record 2 left behind by the short read
  // of record 45 would show in the last 630 places.
  ASSERT_TRUE(Succeeds(ReadRecord(file, 2)));
  ASSERT_TRUE(Succeeds(ReadRecord(file, 45)));
  EXPECT_TRUE(AtEndOfFile(file));
  EXPECT_EQ(file.Field(0), Record(45, 730).substr(0, 100) + Zeros(630)) << "after a whole record";
  ASSERT_TRUE(Succeeds(ReadRecord(file, 44)));
  EXPECT_FALSE(AtEndOfFile(file));
  EXPECT_EQ(file.Field(0), Record(44, 730)) << "after a read past the end";
  // Record 46 would start at byte 32850, past the end at 32220, so nothing is read and all of
  // record 44 must be cleared.
  ASSERT_TRUE(Succeeds(ReadRecord(file, 46)));
  EXPECT_TRUE(AtEndOfFile(file));
  EXPECT_EQ(file.Field(0), Zeros(730)) << "after a whole record";
}

TEST_F(RecordFileTest, AMissingFileIsCreatedEmptyAndStays) {
  // The expected permissions depend on the mask: 0666 without 022 is 0644. It is set here so that
  // the mask of whoever runs the tests does not matter.
  const mode_t previous_mask = umask(022);
  RecordFile file;
  const RecordFileResult opened = OpenRecordFile(file, "CAREVER.DAT", 630);
  // The mask belongs to the whole process, so it is put back before an assertion can leave the
  // test.
  umask(previous_mask);
  ASSERT_TRUE(Succeeds(opened));
  EXPECT_TRUE(file.is_open());
  CloseRecordFile(file);
  // Looks at the entry itself without following a link, so a link put in place of the file would
  // not pass.
  const fs::file_status status = fs::symlink_status("CAREVER.DAT");
  ASSERT_TRUE(fs::is_regular_file(status));
  EXPECT_EQ(fs::file_size("CAREVER.DAT"), 0u);
  EXPECT_EQ(status.permissions(), fs::perms(0644));
}

// A data folder chosen by its path: files are opened, and created, there and nowhere else;
// where it may not be written (the installed data) a missing file is "File not found".
TEST_F(RecordFileTest, FilesAreOpenedByTheDataFolderPathAndCreatedOnlyWhereAllowed) {
  struct FolderReset {
    ~FolderReset() { UseDataFolder({}); }
  } reset;
  fs::create_directories("mine");
  fs::create_directories("installed");
  WriteFile("mine/VERDUR.DAT", Records(1, 730));
  WriteFile("installed/VERDUR.DAT", Records(1, 730));
  WriteFile("VERDUR.DAT", "the working directory's");

  UseDataFolder({.path = directory.path() / "mine", .create_missing = true});
  RecordFile file;
  ASSERT_TRUE(Succeeds(OpenRecordFile(file, "VERDUR.DAT", 730)));
  const std::vector<FieldSpec> whole = {{"all", 0, 730}};
  ASSERT_TRUE(Succeeds(BindFieldLayout(file, whole)));
  ASSERT_TRUE(Succeeds(ReadRecord(file, 1)));
  EXPECT_EQ(file.Field(0), Records(1, 730));
  CloseRecordFile(file);
  ASSERT_TRUE(Succeeds(OpenRecordFile(file, "CAREVER.DAT", 630)));
  CloseRecordFile(file);
  EXPECT_TRUE(fs::exists("mine/CAREVER.DAT"));
  EXPECT_FALSE(fs::exists("CAREVER.DAT"));

  UseDataFolder({.path = directory.path() / "installed", .create_missing = false});
  ASSERT_TRUE(Succeeds(OpenRecordFile(file, "VERDUR.DAT", 730)));
  CloseRecordFile(file);
  EXPECT_TRUE(
      FailsWith(console::FatalError::kFileNotFound, OpenRecordFile(file, "CAREVER.DAT", 630)));
  EXPECT_FALSE(fs::exists("installed/CAREVER.DAT"));
  // A folder that went away is a missing path, and nothing is made in its place.
  UseDataFolder({.path = directory.path() / "gone", .create_missing = true});
  EXPECT_TRUE(
      FailsWith(console::FatalError::kPathNotFound, OpenRecordFile(file, "VERDUR.DAT", 730)));
  EXPECT_FALSE(fs::exists("gone"));
}

TEST_F(RecordFileTest, BoundFieldsShowTheirBytesOfTheLastRecordRead) {
  std::string records = Records(3, 730);
  // Record 2's second field: a name and its trailing blanks, which must stay.
  records.replace(730 + 15, 55, "Cipolla" + std::string(48, ' '));
  // The replacement is 55 bytes long, 7 letters and 48 blanks, just like the bytes it took out, so
  // record 3 still starts at byte 1460.
  WriteFile("VERDUR.DAT", records);
  // Only the widths place the fields: 15, 55 and 660 start at 0, 15 and 70 and add up to 730. The
  // 1 in the second entry does not move its field.
  const std::vector<FieldSpec> layout = {{"name", 0, 15}, {"text", 1, 55}, {"rest", 0, 660}};
  RecordFile file;
  ASSERT_TRUE(Succeeds(OpenRecordFile(file, "VERDUR.DAT", 730)));
  ASSERT_TRUE(Succeeds(BindFieldLayout(file, layout)));
  // Going back from 3 to 2 shows that the fields follow the record asked for and do not depend on
  // reading forward.
  for (int number : {1, 2, 3, 2}) {
    ASSERT_TRUE(Succeeds(ReadRecord(file, number)));
    const std::string_view record =
        std::string_view(records).substr(static_cast<std::size_t>(number - 1) * 730, 730);
    EXPECT_EQ(file.Field(0), record.substr(0, 15)) << "record " << number;
    EXPECT_EQ(file.Field(1), record.substr(15, 55)) << "record " << number;
    EXPECT_EQ(file.Field(2), record.substr(70, 660)) << "record " << number;
  }
  EXPECT_EQ(file.Field(1), "Cipolla" + std::string(48, ' '));
  // Three records end at byte 2190, just where record 4 would start, so the bound field must turn
  // to zeros.
  ASSERT_TRUE(Succeeds(ReadRecord(file, 4)));
  EXPECT_EQ(file.Field(1), Zeros(55)) << "past the end";
}

TEST_F(RecordFileTest, BindingAgainReplacesTheFields) {
  WriteFile("CARAVER.DAT", Records(1, 125));
  const std::vector<FieldSpec> first = {{"a", 0, 10}, {"b", 0, 20}, {"c", 0, 30}};
  // A width of 0 is allowed and gives an empty field; the next field still starts at byte 0 and
  // may take the whole record.
  const std::vector<FieldSpec> second = {{"x", 0, 0}, {"y", 0, 125}};
  RecordFile file;
  ASSERT_TRUE(Succeeds(OpenRecordFile(file, "CARAVER.DAT", 125)));
  ASSERT_TRUE(Succeeds(BindFieldLayout(file, first)));
  ASSERT_TRUE(Succeeds(ReadRecord(file, 1)));
  // No read follows this binding, so the new fields must show the bytes already in the buffer.
  ASSERT_TRUE(Succeeds(BindFieldLayout(file, second)));
  ASSERT_EQ(file.field_count(), 2u);
  EXPECT_EQ(file.Field(0), "");
  EXPECT_EQ(file.Field(1), Record(1, 125));
}

TEST_F(RecordFileTest, TheProgramsLayoutsBindToTheirRecordLengths) {
  for (const FileLayout* layout : AllFileLayouts()) {
    SCOPED_TRACE(layout->file_name);
    RecordFile file;
    ASSERT_TRUE(Succeeds(OpenRecordFile(file, layout->file_name, layout->record_length)));
    // Binding refuses fields wider in sum than the record, so a layout that outgrew its record
    // length fails here.
    ASSERT_TRUE(Succeeds(BindFieldLayout(file, layout->fields)));
    EXPECT_EQ(file.field_count(), layout->fields.size());
  }
}

TEST_F(RecordFileTest, OpeningReadingAndClosingLeaveAnExistingFileUnchanged) {
  // The four extra bytes make an incomplete record 46, so the reads below meet a whole record, a
  // partial one and places past the end.
  const std::string content = Records(45, 730) + "tail";
  WriteFile("VERDUR.DAT", content);
  // A time far in the past makes any write visible, even one within the same clock tick as the
  // setup.
  const timespec old_times[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
  ASSERT_EQ(utimensat(AT_FDCWD, "VERDUR.DAT", old_times, 0), 0);
  struct stat before {};
  ASSERT_EQ(stat("VERDUR.DAT", &before), 0);
  {
    RecordFile file;
    ASSERT_TRUE(Succeeds(OpenRecordFile(file, "VERDUR.DAT", 730)));
    ASSERT_TRUE(Succeeds(BindFieldLayout(file, kVegetablesFile.fields)));
    for (int number : {1, 45, 46, 47, 1000}) ASSERT_TRUE(Succeeds(ReadRecord(file, number)));
    CloseRecordFile(file);
    // Opened again and left open on purpose, so that closing by the destructor is covered by the
    // checks below as well.
    ASSERT_TRUE(Succeeds(OpenRecordFile(file, "VERDUR.DAT", 730)));
  }  // the destructor closes the second opening
  struct stat after {};
  ASSERT_EQ(stat("VERDUR.DAT", &after), 0);
  EXPECT_EQ(ReadFile("VERDUR.DAT"), content);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(RecordFileTest, TheDescriptorIsReadOnlyBlockingAndClosedOnExec) {
  WriteFile("AFFEVER.DAT", Records(2, 140));
  for (const char* name : {"AFFEVER.DAT", "PRECOR.DAT"}) {  // an existing file, a missing one
    SCOPED_TRACE(name);
    RecordFile file;
    ASSERT_TRUE(Succeeds(OpenRecordFile(file, name, 140)));
    // This works for the missing file too, because opening has just created it.
    const std::optional<int> descriptor = DescriptorOf(name);
    ASSERT_TRUE(descriptor.has_value());
    const int status_flags = fcntl(*descriptor, F_GETFL);
    // The access mode is a value of several bits and O_RDONLY is 0, so it has to be masked out and
    // compared; testing a single bit would not do.
    EXPECT_EQ(status_flags & O_ACCMODE, O_RDONLY);
    EXPECT_EQ(status_flags & O_NONBLOCK, 0);
    // Close-on-exec belongs to the descriptor and not to the open file, so it is asked for with
    // F_GETFD, apart from the flags above.
    EXPECT_NE(fcntl(*descriptor, F_GETFD) & FD_CLOEXEC, 0);
  }
}

// The events that a file watcher (inotify) gets from what happens in the working directory.
class DirectoryWatch {
 public:
  explicit DirectoryWatch(const fs::path& path, std::uint32_t events)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, path.c_str(), events);
  }
  ~DirectoryWatch() {
    if (fd_ >= 0) close(fd_);
  }
  // The events since the last call, each as its mask.
  std::vector<std::uint32_t> Take() {
    std::vector<std::uint32_t> masks;
    // Aligned because the bytes are read in place as inotify_event. The size holds many events,
    // and a single one with the longest file name fits easily.
    alignas(inotify_event) char buffer[4096];
    ssize_t count = 0;
    // The descriptor is non-blocking, so once the queue is empty the read returns -1 and ends the
    // loop instead of waiting for more.
    while ((count = read(fd_, buffer, sizeof buffer)) > 0) {
      for (ssize_t at = 0; at < count;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        masks.push_back(event->mask);
        // Events vary in size: each is followed by len bytes of file name, which must be stepped
        // over to reach the next.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return masks;
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool Has(const std::vector<std::uint32_t>& masks, std::uint32_t event) {
  // Tests for the bit and not for equality, since a mask may carry other bits besides the event.
  return std::any_of(masks.begin(), masks.end(), [&](std::uint32_t mask) { return mask & event; });
}

TEST_F(RecordFileTest, ReadingTellsFileWatchersOfNoWrite) {
  WriteFile("VERDUR.DAT", Records(2, 730));
  // The watch starts after the file is written, so the test's own closing after a write is not
  // among the events.
  DirectoryWatch watch(directory.path(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
  ASSERT_TRUE(watch.ok());
  // For the missing file this means that even creating it must not end in a close after writing.
  for (const char* name : {"VERDUR.DAT", "CAREVER.DAT"}) {  // an existing file, a missing one
    SCOPED_TRACE(name);
    RecordFile file;
    ASSERT_TRUE(Succeeds(OpenRecordFile(file, name, 730)));
    ASSERT_TRUE(Succeeds(BindFieldLayout(file, kVegetablesFile.fields)));
    ASSERT_TRUE(Succeeds(ReadRecord(file, 1)));
    CloseRecordFile(file);
    // Taking the events empties the queue, so the second file is judged by its own events alone.
    const std::vector<std::uint32_t> events = watch.Take();
    // Also shows that the watch works; without it, the absence of a write event below would prove
    // nothing.
    EXPECT_TRUE(Has(events, IN_CLOSE_NOWRITE));
    EXPECT_FALSE(Has(events, IN_CLOSE_WRITE)) << "closed as if written";
  }
}

TEST_F(RecordFileTest, WhatIsNoRegularFileIsNeverOpened) {
  // Opening a device may act on it; a FIFO shows whether it was opened.
  ASSERT_EQ(mkfifo("FIFO", 0644), 0);
  // Through the link, what counts is the kind of the target, not of the link.
  fs::create_symlink("FIFO", "LINKED.DAT");
  // The FIFO lies in the watched directory, so opening it by its own name or through the link
  // would be reported here.
  DirectoryWatch watch(directory.path(), IN_OPEN);
  ASSERT_TRUE(watch.ok());
  for (const char* name : {"FIFO", "LINKED.DAT"}) {
    SCOPED_TRACE(name);
    RecordFile file;
    EXPECT_TRUE(
        FailsWith(console::FatalError::kPathFileAccessError, OpenRecordFile(file, name, 10)));
    EXPECT_FALSE(Has(watch.Take(), IN_OPEN)) << "opened before it was refused";
  }
}

TEST_F(RecordFileTest, AReadLeaseOfAnotherProgramStays) {
  WriteFile("CAREVER.DAT", Records(1, 630));
  // A read lease tells its holder when another program opens the file for writing, which
  // reading must never be taken for.
  const int holder = open("CAREVER.DAT", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // Not every file system supports leases; where the kernel refuses one, the test is skipped and
  // does not fail.
  if (fcntl(holder, F_SETLEASE, F_RDLCK) != 0) {
    close(holder);
    GTEST_SKIP() << "this file system grants no leases";
  }
  // By default SIGIO ends the process, and the kernel sends it to the holder when a lease is being
  // broken. Ignoring it lets a failure reach the checks below.
  const auto previous_handler = std::signal(SIGIO, SIG_IGN);  // the holder's notice
  RecordFile file;
  const std::vector<FieldSpec> layout = WholeRecord(630);
  ASSERT_TRUE(Succeeds(OpenRecordFile(file, "CAREVER.DAT", 630)));
  ASSERT_TRUE(Succeeds(BindFieldLayout(file, layout)));
  ASSERT_TRUE(Succeeds(ReadRecord(file, 1)));
  EXPECT_EQ(file.Field(0), Record(1, 630));
  // While a lease is being broken, F_GETLEASE gives the type it must drop to, so F_RDLCK means
  // that no break has begun.
  EXPECT_EQ(fcntl(holder, F_GETLEASE), F_RDLCK) << "the lease was broken";
  fcntl(holder, F_SETLEASE, F_UNLCK);
  close(holder);
  std::signal(SIGIO, previous_handler);
}

TEST_F(RecordFileTest, CloseAndTheDestructorReleaseTheDescriptor) {
  const int before = OpenDescriptorCount();
  {
    RecordFile file;
    ASSERT_TRUE(Succeeds(OpenRecordFile(file, "PRECOR.DAT", 280)));
    // The file does not exist yet, so this also shows that creating it leaves just one descriptor
    // open.
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
    CloseRecordFile(file);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(OpenDescriptorCount(), before);
    CloseRecordFile(file);  // closing a closed file does nothing
    ASSERT_TRUE(Succeeds(OpenRecordFile(file, "PRECOR.DAT", 280))) << "a closed file opens again";
  }
  // The file was opened a second time in the block and never closed by hand, so the count is right
  // only if the destructor closed it.
  EXPECT_EQ(OpenDescriptorCount(), before);
}

// Writing refused for real, also when the tests run as root: the body runs in a child
// process with the identity of an unprivileged user, in a working directory that it can
// read but not write. The child's exit status is 0 when all went as expected, else a
// number of its own for each thing that went wrong.
class WithoutWriteAccessTest : public RecordFileTest {
 protected:
  static void BecomeUnprivileged() {
    // An ordinary user is already refused by the permissions and could not change identity anyway.
    if (geteuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    // 65534 stands in where the system has no such user; it only has to differ from the owner of
    // the files.
    const uid_t user = nobody != nullptr ? nobody->pw_uid : 65534;
    const gid_t group = nobody != nullptr ? nobody->pw_gid : 65534;
    // The order matters: after setuid the process may no longer change its groups, so the user
    // comes last. A failure ends the child, since going on as root would make the test pointless.
    if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0) std::_Exit(10);
  }

  ~WithoutWriteAccessTest() override {
    // Runs before the base class destroys the directory, which could not be emptied by an ordinary
    // user without write permission.
    fs::permissions(directory.path(), fs::perms::owner_all, fs::perm_options::add);
  }

  // Reading and entering stay allowed for everyone, so the child can still reach the files by
  // name.
  void ForbidWritingInTheDirectory() { fs::permissions(directory.path(), fs::perms(0555)); }
};

TEST_F(WithoutWriteAccessTest, AFileThatCannotBeWrittenOpensReadOnlyAndReads) {
  WriteFile("CARAVER.DAT", Records(3, 125));
  fs::permissions("CARAVER.DAT", fs::perms(0444));
  ForbidWritingInTheDirectory();
  // The change of identity cannot be undone, so it happens in the child that EXPECT_EXIT starts;
  // the parent keeps its rights for the checks and the cleanup.
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        if (access("CARAVER.DAT", W_OK) == 0) std::_Exit(11);  // writing is not refused
        RecordFile file;
        const std::vector<FieldSpec> layout = WholeRecord(125);
        if (OpenRecordFile(file, "CARAVER.DAT", 125) || BindFieldLayout(file, layout) ||
            ReadRecord(file, 2)) {
          // Each result is true when it holds an error, so the chain stops at the first step that
          // failed.
          std::_Exit(12);
        }
        if (file.Field(0) != Record(2, 125) || AtEndOfFile(file)) std::_Exit(13);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile("CARAVER.DAT"), Records(3, 125));
}

TEST_F(WithoutWriteAccessTest, AMissingFileThatCannotBeCreatedIsAnAccessError) {
  ForbidWritingInTheDirectory();
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        RecordFile file;
        std::_Exit(FailsWith(console::FatalError::kPathFileAccessError,
                             OpenRecordFile(file, "AFFEVER.DAT", 140))
                       ? 0
                       : 14);
      },
      ::testing::ExitedWithCode(0), "");
  // A link is not followed, so any entry left under this name would be found, even one that points
  // nowhere.
  EXPECT_FALSE(fs::exists(fs::symlink_status("AFFEVER.DAT")));
}

TEST_F(RecordFileTest, FailuresReturnTheirFatalErrors) {
  fs::create_directory("FOLDER.DAT");
  ASSERT_EQ(mkfifo("FIFO.DAT", 0644), 0);
  fs::create_symlink("/dev/null", "DEVICE.DAT");
  // Creating a file through this link would make NOWHERE.DAT, which is looked for after the cases.
  fs::create_symlink("NOWHERE.DAT", "DANGLING.DAT");
  WriteFile("PLAIN.DAT", Records(2, 10));

  using console::FatalError;
  using Body = std::function<RecordFileResult(RecordFile&)>;
  auto open_plain = [](RecordFile& file) { return OpenRecordFile(file, "PLAIN.DAT", 10); };
  // Opens PLAIN.DAT, then runs `next` on it; an open that fails is its result.
  auto after_open = [open_plain](Body next) -> Body {
    // Both are captured by value because the returned function runs later, when the parameters of
    // after_open are gone.
    return [open_plain, next](RecordFile& file) {
      if (RecordFileResult opened = open_plain(file)) return opened;
      return next(file);
    };
  };
  auto bind_widths = [after_open](std::vector<FieldSpec> layout) -> Body {
    // The layout is copied into the function and so lives for as long as the case does.
    return after_open([layout](RecordFile& file) { return BindFieldLayout(file, layout); });
  };
  auto open_name = [](std::string name) -> Body {
    return [name](RecordFile& file) { return OpenRecordFile(file, name, 10); };
  };
  struct Case {
    const char* name;
    Body body;
    FatalError error;
  };
  // PLAIN.DAT has records of 10 bytes, so widths 6 and 5 make 11 and overflow by one. The name
  // with a byte 0 is given its length, 9 + 1 + 1 = 11; without it the string would end at
  // PLAIN.DAT and open an existing file.
  const Case cases[] = {
      {"record 0", after_open([](RecordFile& file) { return ReadRecord(file, 0); }),
       FatalError::kBadRecordNumber},
      {"record -1", after_open([](RecordFile& file) { return ReadRecord(file, -1); }),
       FatalError::kBadRecordNumber},
      {"negative width", bind_widths({{"a", 0, 4}, {"b", 0, -1}}),
       FatalError::kIllegalFunctionCall},
      {"widths one byte more than the record", bind_widths({{"a", 0, 6}, {"b", 0, 5}}),
       FatalError::kFieldOverflow},
      {"a first field wider than the record", bind_widths({{"a", 0, 11}}),
       FatalError::kFieldOverflow},
      {"already open", after_open(open_plain), FatalError::kFileAlreadyOpen},
      {"record length 0", [](RecordFile& file) { return OpenRecordFile(file, "PLAIN.DAT", 0); },
       FatalError::kIllegalFunctionCall},
      {"a directory where the file should be", open_name("FOLDER.DAT"),
       FatalError::kPathFileAccessError},
      {"a FIFO where the file should be", open_name("FIFO.DAT"), FatalError::kPathFileAccessError},
      {"a device where the file should be", open_name("DEVICE.DAT"),
       FatalError::kPathFileAccessError},
      {"a link to nothing", open_name("DANGLING.DAT"), FatalError::kPathFileAccessError},
      {"a missing directory in the name", open_name("MISSING/VERDUR.DAT"),
       FatalError::kPathNotFound},
      {"a file used as a directory", open_name("PLAIN.DAT/VERDUR.DAT"), FatalError::kPathNotFound},
      {"an empty name", open_name(""), FatalError::kPathFileAccessError},
      {"a name with a byte 0", open_name(std::string("PLAIN.DAT\0X", 11)),
       FatalError::kPathFileAccessError},
      {"reading a closed file", after_open([](RecordFile& file) {
         // The record number is valid, so the error can only come from the file being closed.
         CloseRecordFile(file);
         return ReadRecord(file, 1);
       }),
       FatalError::kPathFileAccessError},
  };
  const int descriptors_before = OpenDescriptorCount();
  for (const Case& c : cases) {
    // A fresh object for each case, destroyed at the end of the round, so no open file carries
    // over and the descriptor count must come back to its start.
    RecordFile file;
    EXPECT_TRUE(FailsWith(c.error, c.body(file))) << c.name;
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors_before) << "a refused open kept its descriptor";
  EXPECT_FALSE(fs::exists(fs::symlink_status("NOWHERE.DAT"))) << "created through a link";
  EXPECT_FALSE(fs::exists(fs::symlink_status("MISSING")));
  EXPECT_EQ(ReadFile("PLAIN.DAT"), Records(2, 10));
}

TEST_F(RecordFileTest, ARecordLockedByAnotherProgramIsPermissionDenied) {
  WriteFile("AFFEVER.DAT", Records(3, 140));
  // A write lock over part of record 2, held through a descriptor of its own as
  // another program's would be.
  const int holder = open("AFFEVER.DAT", O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 140 + 100;
  lock.l_len = 10;
  ASSERT_EQ(fcntl(holder, F_SETLK, &lock), 0);

  RecordFile file;
  const std::vector<FieldSpec> layout = WholeRecord(140);
  ASSERT_TRUE(Succeeds(OpenRecordFile(file, "AFFEVER.DAT", 140)));
  ASSERT_TRUE(Succeeds(BindFieldLayout(file, layout)));
  EXPECT_TRUE(Succeeds(ReadRecord(file, 1))) << "records outside the lock read";
  EXPECT_TRUE(Succeeds(ReadRecord(file, 3))) << "records outside the lock read";
  EXPECT_EQ(file.Field(0), Record(3, 140));
  EXPECT_TRUE(FailsWith(console::FatalError::kPermissionDenied, ReadRecord(file, 2)));
  // Read at once, the records take in the lock; before it, they do not.
  EXPECT_TRUE(FailsWith(console::FatalError::kPermissionDenied, ReadFirstRecords(file, 3)));
  EXPECT_TRUE(Succeeds(ReadFirstRecords(file, 1)));
  close(holder);
}

TEST_F(RecordFileTest, AFileLeasedByAnotherProgramIsPermissionDenied) {
  WriteFile("CAREVER.DAT", Records(1, 630));
  // A write lease tells its holder of every other open; the open must fail at once
  // instead of waiting for the holder to let go.
  const int holder = open("CAREVER.DAT", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // A write lease is granted only while nobody else has the file open, so it is taken before the
  // record file is opened.
  if (fcntl(holder, F_SETLEASE, F_WRLCK) != 0) {
    close(holder);
    GTEST_SKIP() << "this file system grants no leases";
  }
  const auto previous_handler = std::signal(SIGIO, SIG_IGN);  // the holder's notice
  RecordFile file;
  // The holder is this same process, so an open that waited would stand still until the kernel
  // broke the lease by itself.
  EXPECT_TRUE(
      FailsWith(console::FatalError::kPermissionDenied, OpenRecordFile(file, "CAREVER.DAT", 630)));
  // A refused open must leave the object closed.
  EXPECT_FALSE(file.is_open());
  fcntl(holder, F_SETLEASE, F_UNLCK);
  close(holder);
  std::signal(SIGIO, previous_handler);
}

}  // namespace
}  // namespace verdure::datafiles
