// SPDX-License-Identifier: GPL-3.0-or-later
// `verdure-data dump` of files that do not fit in memory and of files whose read fails.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/temp_dir.hpp"
#include "verdure-data/cli.hpp"

namespace verdure::datatool {
namespace {

namespace fs = std::filesystem;

// An output that keeps only the last bytes written to it.
class TailBuffer : public std::streambuf {
 public:
  const std::string& tail() const { return tail_; }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) Keep(std::string(1, traits_type::to_char_type(c)));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    Keep(std::string_view(bytes, static_cast<std::size_t>(count)));
    return count;
  }

 private:
  static constexpr std::size_t kKept = 400;
  void Keep(std::string_view bytes) {
    tail_ += bytes;
    if (tail_.size() > 2 * kKept) tail_.erase(0, tail_.size() - kKept);
  }
  std::string tail_;
};

// The address space the process holds now, in bytes.
rlim_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

TEST(DataToolDump, AFileLargerThanTheMemoryLeftIsDumpedRecordByRecord) {
  verdure::test::TempWorkingDirectory directory;
  const fs::path data_file = directory.path() / "PRECOR2.DAT";
  constexpr std::uintmax_t kSize = 16 << 20;  // 15534 records of 1080 bytes and 496 bytes
  { std::ofstream{data_file}; }
  fs::resize_file(data_file, kSize);  // sparse: all bytes 0

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Less memory than the file's size is left to the dump. The child ends here whatever
    // happens, never going back to the test runner.
    int outcome = 2;
    try {
      const rlim_t limit = AddressSpaceInUse() + (8 << 20);
      const rlimit address_space{.rlim_cur = limit, .rlim_max = limit};
      if (setrlimit(RLIMIT_AS, &address_space) != 0) _exit(3);
      TailBuffer tail;
      std::ostream out(&tail);
      std::ostringstream err;
      const std::string path = data_file.string();
      const int status = RunDataTool(std::vector<std::string_view>{"dump", path}, out, err);
      const bool whole = tail.tail().find("\n# record 15535\n") != std::string::npos &&
                         tail.tail().ends_with("partial_length = 496\n");
      outcome = status == 0 && whole ? 0 : 1;
    } catch (...) {
    }
    _exit(outcome);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the dump did not end with the last record: wait status " << status;
}

TEST(DataToolDump, AFileWhoseReadFailsIsAFault) {
  verdure::test::TempWorkingDirectory directory;
  // A regular file, as far as its name tells, whose first read fails.
  fs::create_symlink("/proc/self/mem", directory.path() / "VERDUR.DAT");
  std::ostringstream out;
  std::ostringstream err;
  const std::string path = (directory.path() / "VERDUR.DAT").string();
  EXPECT_EQ(RunDataTool(std::vector<std::string_view>{"dump", path}, out, err), 1);
  EXPECT_EQ(err.str(), "verdure-data: " + path + ": cannot read: Input/output error\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace verdure::datatool
