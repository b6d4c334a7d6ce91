// Record files on real files: opening and creating, reading by record number with the
// end-of-file flag, field binding, the fatal errors, and that a data file is never changed.
#include "datafiles/record_file.hpp"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/screen_test.hpp"
#include "support/temp_dir.hpp"

namespace verdure::datafiles {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempWorkingDirectory;
using testing::WriteFile;

// Record n (1-based) of a test file: every byte depends on the record and its place,
// bytes 0 and above 127 included, so a read at a wrong offset shows.
std::string Record(int number, int length) {
  std::string record;
  for (int i = 0; i < length; ++i) record.push_back(static_cast<char>((number * 31 + i * 7) % 256));
  return record;
}

std::string Records(int count, int length) {
  std::string records;
  for (int n = 1; n <= count; ++n) records += Record(n, length);
  return records;
}

std::string Zeros(int count) {
  return std::string(static_cast<std::size_t>(count), '\0');
}

// One field over the whole buffer, to see all of it.
std::vector<FieldSpec> WholeRecord(int length) {
  return {{"record", 0, length}};
}

int OpenDescriptorCount() {
  return static_cast<int>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// The descriptor this process holds on `path`, from /proc/self/fd.
std::optional<int> DescriptorOf(const fs::path& path) {
  const fs::path wanted = fs::canonical(path);
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (fs::read_symlink(entry.path(), error) == wanted) {
      return std::stoi(entry.path().filename().string());
    }
  }
  return std::nullopt;
}

// Runs `body` on a screen of its own; passes when it ends the program through the fatal
// error report with `message` at the start of a row and, where `file_name` is given, keeps
// the report with that file for the line on standard error.
::testing::AssertionResult EndsInFatalError(
    std::string_view message, const std::function<void(console::Console&)>& body,
    std::optional<std::string_view> file_name = std::nullopt) {
  console::HeadlessDisplay display;
  console::Console console{display};
  display.TypeText("x");  // the key that dismisses the report
  const testing::RunEnd end = testing::RunScript([&] { body(console); });
  if (end.status != 1) {
    return ::testing::AssertionFailure()
           << "expected the fatal error report, but the run "
           << (end.returned ? "returned" : "waited for another key") << "\n"
           << console::Dump(console.model());
  }
  const console::FatalError kept{std::string(message), std::string(file_name.value_or(""))};
  if (file_name && console.fatal_error() != kept) {
    return ::testing::AssertionFailure() << "the report was not kept as \"" << kept.message
                                         << "\" on \"" << kept.file_name << "\"";
  }
  const std::string expected = std::string(message) + " in module ";
  for (int row = 1; row <= console::kRows; ++row) {
    if (console::RowText(console.model(), row).starts_with(expected)) {
      return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "no row starts with \"" << expected << "\"\n"
                                       << console::Dump(console.model());
}

class RecordFileTest : public testing::ScreenTest {
 protected:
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("CASE.DAT");
    if (c.content) WriteFile("CASE.DAT", *c.content);
    RecordFile file;
    const std::vector<FieldSpec> layout = WholeRecord(c.record_length);
    const auto end = Run([&] {
      OpenRecordFile(console, file, "CASE.DAT", c.record_length);
      BindFieldLayout(console, file, layout);
      EXPECT_FALSE(AtEndOfFile(file)) << "right after open";
      ReadRecord(console, file, c.record_number);
    });
    ASSERT_TRUE(end.returned);
    EXPECT_EQ(file.Field(0), c.buffer);
    EXPECT_EQ(AtEndOfFile(file), c.at_end);
  }
}

TEST_F(RecordFileTest, EachReadReplacesTheWholeBufferAndTheFlag) {
  // 44 whole records and 100 bytes of the 45th.
  WriteFile("VERDUR.DAT", Records(44, 730) + Record(45, 730).substr(0, 100));
  RecordFile file;
  const std::vector<FieldSpec> layout = WholeRecord(730);
  ASSERT_TRUE(Run([&] {
                OpenRecordFile(console, file, "VERDUR.DAT", 730);
                BindFieldLayout(console, file, layout);
                ReadRecord(console, file, 2);
                ReadRecord(console, file, 45);
                EXPECT_TRUE(AtEndOfFile(file));
                EXPECT_EQ(file.Field(0), Record(45, 730).substr(0, 100) + Zeros(630))
                    << "after a whole record";
                ReadRecord(console, file, 44);
                EXPECT_FALSE(AtEndOfFile(file));
                EXPECT_EQ(file.Field(0), Record(44, 730)) << "after a read past the end";
                ReadRecord(console, file, 46);
                EXPECT_TRUE(AtEndOfFile(file));
                EXPECT_EQ(file.Field(0), Zeros(730)) << "after a whole record";
              }).returned);
}

TEST_F(RecordFileTest, AMissingFileIsCreatedEmptyAndStays) {
  const mode_t previous_mask = umask(022);
  RecordFile file;
  const auto end = Run([&] { OpenRecordFile(console, file, "CAREVER.DAT", 630); });
  umask(previous_mask);
  ASSERT_TRUE(end.returned);
  EXPECT_TRUE(file.is_open());
  CloseRecordFile(file);
  const fs::file_status status = fs::symlink_status("CAREVER.DAT");
  ASSERT_TRUE(fs::is_regular_file(status));
  EXPECT_EQ(fs::file_size("CAREVER.DAT"), 0u);
  EXPECT_EQ(status.permissions(), fs::perms(0644));
}

TEST_F(RecordFileTest, BoundFieldsShowTheirBytesOfTheLastRecordRead) {
  std::string records = Records(3, 730);
  // Record 2's second field: a name and its trailing blanks, which must stay.
  records.replace(730 + 15, 55, "Cipolla" + std::string(48, ' '));
  WriteFile("VERDUR.DAT", records);
  const std::vector<FieldSpec> layout = {{"name", 0, 15}, {"text", 1, 55}, {"rest", 0, 660}};
  RecordFile file;
  ASSERT_TRUE(Run([&] {
                OpenRecordFile(console, file, "VERDUR.DAT", 730);
                BindFieldLayout(console, file, layout);
                for (int number : {1, 2, 3, 2}) {
                  ReadRecord(console, file, number);
                  const std::string_view record = std::string_view(records).substr(
                      static_cast<std::size_t>(number - 1) * 730, 730);
                  EXPECT_EQ(file.Field(0), record.substr(0, 15)) << "record " << number;
                  EXPECT_EQ(file.Field(1), record.substr(15, 55)) << "record " << number;
                  EXPECT_EQ(file.Field(2), record.substr(70, 660)) << "record " << number;
                }
                EXPECT_EQ(file.Field(1), "Cipolla" + std::string(48, ' '));
                ReadRecord(console, file, 4);
                EXPECT_EQ(file.Field(1), Zeros(55)) << "past the end";
              }).returned);
}

TEST_F(RecordFileTest, BindingAgainReplacesTheFields) {
  WriteFile("CARAVER.DAT", Records(1, 125));
  const std::vector<FieldSpec> first = {{"a", 0, 10}, {"b", 0, 20}, {"c", 0, 30}};
  const std::vector<FieldSpec> second = {{"x", 0, 0}, {"y", 0, 125}};
  RecordFile file;
  ASSERT_TRUE(Run([&] {
                OpenRecordFile(console, file, "CARAVER.DAT", 125);
                BindFieldLayout(console, file, first);
                ReadRecord(console, file, 1);
                BindFieldLayout(console, file, second);
              }).returned);
  ASSERT_EQ(file.field_count(), 2u);
  EXPECT_EQ(file.Field(0), "");
  EXPECT_EQ(file.Field(1), Record(1, 125));
}

TEST_F(RecordFileTest, TheProgramsLayoutsBindToTheirRecordLengths) {
  for (const FileLayout* layout : AllFileLayouts()) {
    SCOPED_TRACE(layout->file_name);
    RecordFile file;
    ASSERT_TRUE(Run([&] {
                  OpenRecordFile(console, file, layout->file_name, layout->record_length);
                  BindFieldLayout(console, file, layout->fields);
                }).returned);
    EXPECT_EQ(file.field_count(), layout->fields.size());
  }
}

TEST_F(RecordFileTest, OpeningReadingAndClosingLeaveAnExistingFileUnchanged) {
  const std::string content = Records(45, 730) + "tail";
  WriteFile("VERDUR.DAT", content);
  const timespec old_times[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
  ASSERT_EQ(utimensat(AT_FDCWD, "VERDUR.DAT", old_times, 0), 0);
  struct stat before {};
  ASSERT_EQ(stat("VERDUR.DAT", &before), 0);
  {
    RecordFile file;
    ASSERT_TRUE(Run([&] {
                  OpenRecordFile(console, file, "VERDUR.DAT", 730);
                  BindFieldLayout(console, file, kVegetablesFile.fields);
                  for (int number : {1, 45, 46, 47, 1000}) ReadRecord(console, file, number);
                  CloseRecordFile(file);
                  OpenRecordFile(console, file, "VERDUR.DAT", 730);
                }).returned);
  }  // the destructor closes the second opening
  struct stat after {};
  ASSERT_EQ(stat("VERDUR.DAT", &after), 0);
  EXPECT_EQ(ReadFile("VERDUR.DAT"), content);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(RecordFileTest, TheDescriptorIsReadWriteBlockingAndClosedOnExec) {
  WriteFile("AFFEVER.DAT", Records(2, 140));
  RecordFile file;
  ASSERT_TRUE(Run([&] { OpenRecordFile(console, file, "AFFEVER.DAT", 140); }).returned);
  const std::optional<int> descriptor = DescriptorOf("AFFEVER.DAT");
  ASSERT_TRUE(descriptor.has_value());
  const int status_flags = fcntl(*descriptor, F_GETFL);
  EXPECT_EQ(status_flags & O_ACCMODE, O_RDWR);
  EXPECT_EQ(status_flags & O_NONBLOCK, 0);
  EXPECT_NE(fcntl(*descriptor, F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(RecordFileTest, CloseAndTheDestructorReleaseTheDescriptor) {
  const int before = OpenDescriptorCount();
  {
    RecordFile file;
    ASSERT_TRUE(Run([&] { OpenRecordFile(console, file, "PRECOR.DAT", 280); }).returned);
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
    CloseRecordFile(file);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(OpenDescriptorCount(), before);
    CloseRecordFile(file);  // closing a closed file does nothing
    ASSERT_TRUE(Run([&] { OpenRecordFile(console, file, "PRECOR.DAT", 280); }).returned)
        << "a closed file opens again";
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}

// Writing refused for real, also when the tests run as root: the body runs in a child
// process with the identity of an unprivileged user, in a working directory that it can
// read but not write. The child's exit status is 0 when all went as expected, else a
// number of its own for each thing that went wrong.
class WithoutWriteAccessTest : public RecordFileTest {
 protected:
  static void BecomeUnprivileged() {
    if (geteuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    const uid_t user = nobody != nullptr ? nobody->pw_uid : 65534;
    const gid_t group = nobody != nullptr ? nobody->pw_gid : 65534;
    if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0) std::_Exit(10);
  }

  ~WithoutWriteAccessTest() override {
    fs::permissions(directory.path(), fs::perms::owner_all, fs::perm_options::add);
  }

  void ForbidWritingInTheDirectory() { fs::permissions(directory.path(), fs::perms(0555)); }
};

TEST_F(WithoutWriteAccessTest, AFileThatCannotBeWrittenOpensReadOnlyAndReads) {
  WriteFile("CARAVER.DAT", Records(3, 125));
  fs::permissions("CARAVER.DAT", fs::perms(0444));
  ForbidWritingInTheDirectory();
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        if (access("CARAVER.DAT", W_OK) == 0) std::_Exit(11);  // writing is not refused
        RecordFile file;
        const std::vector<FieldSpec> layout = WholeRecord(125);
        const auto end = testing::RunScript([&] {
          OpenRecordFile(console, file, "CARAVER.DAT", 125);
          BindFieldLayout(console, file, layout);
          ReadRecord(console, file, 2);
        });
        if (!end.returned) std::_Exit(12);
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
        std::_Exit(EndsInFatalError(
                       "Path/File access error",
                       [&](console::Console& c) { OpenRecordFile(c, file, "AFFEVER.DAT", 140); })
                       ? 0
                       : 14);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(fs::symlink_status("AFFEVER.DAT")));
}

TEST_F(RecordFileTest, FailuresEndTheProgramWithTheirMessages) {
  fs::create_directory("FOLDER.DAT");
  ASSERT_EQ(mkfifo("FIFO.DAT", 0644), 0);
  fs::create_symlink("/dev/null", "DEVICE.DAT");
  fs::create_symlink("NOWHERE.DAT", "DANGLING.DAT");
  WriteFile("PLAIN.DAT", Records(2, 10));

  using Body = std::function<void(console::Console&, RecordFile&)>;
  auto open_plain = [](console::Console& c, RecordFile& file) {
    OpenRecordFile(c, file, "PLAIN.DAT", 10);
  };
  auto bind_widths = [open_plain](std::vector<FieldSpec> layout) -> Body {
    return [open_plain, layout](console::Console& c, RecordFile& file) {
      open_plain(c, file);
      BindFieldLayout(c, file, layout);
    };
  };
  auto open_name = [](std::string name) -> Body {
    return [name](console::Console& c, RecordFile& file) { OpenRecordFile(c, file, name, 10); };
  };
  struct Case {
    const char* name;
    Body body;
    std::string_view message;
    std::string_view file_name = "PLAIN.DAT";  // the file the report concerns
  };
  const Case cases[] = {
      {"record 0",
       [open_plain](console::Console& c, RecordFile& file) {
         open_plain(c, file);
         ReadRecord(c, file, 0);
       },
       "Bad record number"},
      {"record -1",
       [open_plain](console::Console& c, RecordFile& file) {
         open_plain(c, file);
         ReadRecord(c, file, -1);
       },
       "Bad record number"},
      {"negative width", bind_widths({{"a", 0, 4}, {"b", 0, -1}}), "Illegal function call"},
      {"widths one byte more than the record", bind_widths({{"a", 0, 6}, {"b", 0, 5}}),
       "FIELD overflow"},
      {"a first field wider than the record", bind_widths({{"a", 0, 11}}), "FIELD overflow"},
      {"already open",
       [open_plain](console::Console& c, RecordFile& file) {
         open_plain(c, file);
         open_plain(c, file);
       },
       "File already open"},
      {"record length 0",
       [](console::Console& c, RecordFile& file) { OpenRecordFile(c, file, "PLAIN.DAT", 0); },
       "Illegal function call"},
      {"a directory where the file should be", open_name("FOLDER.DAT"), "Path/File access error",
       "FOLDER.DAT"},
      {"a FIFO where the file should be", open_name("FIFO.DAT"), "Path/File access error",
       "FIFO.DAT"},
      {"a device where the file should be", open_name("DEVICE.DAT"), "Path/File access error",
       "DEVICE.DAT"},
      {"a link to nothing", open_name("DANGLING.DAT"), "Path/File access error", "DANGLING.DAT"},
      {"a missing directory in the name", open_name("MISSING/VERDUR.DAT"), "Path not found",
       "MISSING/VERDUR.DAT"},
      {"a file used as a directory", open_name("PLAIN.DAT/VERDUR.DAT"), "Path not found",
       "PLAIN.DAT/VERDUR.DAT"},
      {"an empty name", open_name(""), "Path/File access error", ""},
      {"a name with a byte 0", open_name(std::string("PLAIN.DAT\0X", 11)), "Path/File access error",
       ""},
      {"reading a closed file",
       [open_plain](console::Console& c, RecordFile& file) {
         open_plain(c, file);
         CloseRecordFile(file);
         ReadRecord(c, file, 1);
       },
       "Path/File access error"},
  };
  const int descriptors_before = OpenDescriptorCount();
  for (const Case& c : cases) {
    RecordFile file;
    EXPECT_TRUE(EndsInFatalError(
        c.message, [&](console::Console& con) { c.body(con, file); }, c.file_name))
        << c.name;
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
  ASSERT_TRUE(Run([&] {
                OpenRecordFile(console, file, "AFFEVER.DAT", 140);
                BindFieldLayout(console, file, layout);
                ReadRecord(console, file, 1);
                ReadRecord(console, file, 3);
              }).returned)
      << "records outside the lock read";
  EXPECT_EQ(file.Field(0), Record(3, 140));
  EXPECT_TRUE(EndsInFatalError(
      "Permission denied", [&](console::Console& c) { ReadRecord(c, file, 2); }, "AFFEVER.DAT"));
  close(holder);
}

TEST_F(RecordFileTest, AFileLeasedByAnotherProgramIsPermissionDenied) {
  WriteFile("CAREVER.DAT", Records(1, 630));
  // A write lease tells its holder of every other open; the open must fail at once
  // instead of waiting for the holder to let go.
  const int holder = open("CAREVER.DAT", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  if (fcntl(holder, F_SETLEASE, F_WRLCK) != 0) {
    close(holder);
    GTEST_SKIP() << "this file system grants no leases";
  }
  const auto previous_handler = std::signal(SIGIO, SIG_IGN);  // the holder's notice
  RecordFile file;
  EXPECT_TRUE(EndsInFatalError("Permission denied", [&](console::Console& c) {
    OpenRecordFile(c, file, "CAREVER.DAT", 630);
  }));
  EXPECT_FALSE(file.is_open());
  fcntl(holder, F_SETLEASE, F_UNLCK);
  close(holder);
  std::signal(SIGIO, previous_handler);
}

}  // namespace
}  // namespace verdure::datafiles
