// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace verdure::datafiles {
namespace {

using console::FatalError;

// Every open: no descriptor leaks into a child program, no terminal becomes the
// controlling one, and no open blocks, so that a FIFO found where a data file should be
// is refused instead of hanging the program.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// EAGAIN from an open or a read: another program holds the file (a lease) or the part
// being read (a lock).
FatalError ErrorFor(int error) {
  return error == EAGAIN || error == EWOULDBLOCK ? FatalError::kPermissionDenied
                                                 : FatalError::kPathFileAccessError;
}

// The failure `error`, located where it arose.
RecordFileError Failure(FatalError error,
                        console::SourceLocation where = console::SourceLocation::current()) {
  return {error, where};
}

struct Opening {
  int descriptor = -1;
  std::optional<RecordFileError> failure;  // when `descriptor` is -1
};

// Opens the file that `path` leads to, as `status` describes it, only if it is a regular
// file: nothing else is ever opened (opening a device may act on it). Read-only, as nothing
// is ever written.
Opening OpenRegularFile(const std::string& path, const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return {-1, Failure(FatalError::kPathFileAccessError)};
  const int descriptor = open(path.c_str(), O_RDONLY | kOpenFlags);
  if (descriptor < 0) return {-1, Failure(ErrorFor(errno))};
  return {descriptor, std::nullopt};
}

// Opens the named file, creating it empty when it is missing and `missing` allows. An existing
// file is never truncated; O_EXCL keeps the creation from following a symbolic link to nowhere.
Opening OpenOrCreate(const std::string& path, MissingFile missing) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) return OpenRegularFile(path, status);
  if (errno == ENOTDIR) return {-1, Failure(FatalError::kPathNotFound)};
  if (errno != ENOENT) return {-1, Failure(ErrorFor(errno))};
  if (missing == MissingFile::kRefuse) return {-1, Failure(FatalError::kFileNotFound)};

  const int descriptor = open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | kOpenFlags, 0644);
  if (descriptor >= 0) return {descriptor, std::nullopt};
  // The file was missing and cannot be made: a directory of the name is missing, unless
  // the name has no directory in it (an empty name).
  if (errno == ENOENT || errno == ENOTDIR) {
    return {-1, Failure(path.find('/') != std::string::npos ? FatalError::kPathNotFound
                                                            : FatalError::kPathFileAccessError)};
  }
  if (errno != EEXIST) return {-1, Failure(ErrorFor(errno))};

  // The name exists after all: a file made since the first look, or a link to nothing.
  if (stat(path.c_str(), &status) != 0) return {-1, Failure(ErrorFor(errno))};
  return OpenRegularFile(path, status);
}

// Accepts only a regular file (it may have been replaced since it was looked at), and makes
// its reads blocking again.
bool MakeReadyForReading(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const int flags = fcntl(descriptor, F_GETFL);
  return flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// True when another program holds a write lock on some of the `length` bytes from
// `start`. Where locks cannot be asked about, there are none to honour.
bool LockedByAnother(int descriptor, off_t start, off_t length) {
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  if (fcntl(descriptor, F_OFD_GETLK, &lock) != 0) return false;
  return lock.l_type != F_UNLCK;
}

// Reads up to `length` bytes from `start` into `buffer`, as many as the file has; `read` says
// how many.
std::optional<FatalError> ReadAt(int descriptor, char* buffer, std::size_t length, off_t start,
                                 std::size_t& read) {
  read = 0;
  while (read < length) {
    const ssize_t count =
        pread(descriptor, buffer + read, length - read, start + static_cast<off_t>(read));
    if (count == 0) break;  // end of file
    if (count < 0) {
      if (errno == EINTR) continue;
      return ErrorFor(errno);
    }
    read += static_cast<std::size_t>(count);
  }
  return std::nullopt;
}

}  // namespace

RecordFile::~RecordFile() {
  CloseRecordFile(*this);
}

std::string_view RecordFile::Field(std::size_t index) const {
  const FieldSpan& field = fields_.at(index);
  return {buffer_.data() + field.offset, field.width};
}

RecordFileResult OpenRecordFile(RecordFile& file, std::string_view file_name, int record_length,
                                MissingFile missing) {
  if (file.is_open()) return Failure(FatalError::kFileAlreadyOpen);
  if (record_length < 1) return Failure(FatalError::kIllegalFunctionCall);
  // A name with a byte 0 in it would open a shorter name than the one asked for.
  if (file_name.find('\0') != std::string_view::npos) {
    return Failure(FatalError::kPathFileAccessError);
  }

  const Opening opening = OpenOrCreate(std::string(file_name), missing);
  if (opening.descriptor < 0) return opening.failure;
  if (!MakeReadyForReading(opening.descriptor)) {
    close(opening.descriptor);
    return Failure(FatalError::kPathFileAccessError);
  }
  file.descriptor_ = opening.descriptor;
  file.name_ = file_name;
  file.buffer_.assign(static_cast<std::size_t>(record_length), '\0');
  file.fields_.clear();
  file.at_end_ = false;
  file.contents_.reset();
  return std::nullopt;
}

RecordFileResult BindFieldLayout(RecordFile& file, FieldLayout layout) {
  std::vector<RecordFile::FieldSpan> fields;
  std::size_t offset = 0;
  for (const FieldSpec& field : layout) {
    if (field.width < 0) return Failure(FatalError::kIllegalFunctionCall);
    const auto width = static_cast<std::size_t>(field.width);
    if (width > file.buffer_.size() - offset) return Failure(FatalError::kFieldOverflow);
    fields.push_back({offset, width});
    offset += width;
  }
  file.fields_ = std::move(fields);
  return std::nullopt;
}

RecordFileResult ReadRecord(RecordFile& file, int number) {
  if (number < 1) return Failure(FatalError::kBadRecordNumber);
  if (!file.is_open()) return Failure(FatalError::kPathFileAccessError);

  const std::size_t length = file.buffer_.size();
  const off_t start = static_cast<off_t>(number - 1) * static_cast<off_t>(length);
  std::size_t read_so_far = 0;
  if (file.contents_ && number <= file.contents_records_) {
    if (static_cast<std::size_t>(start) < file.contents_size_) {
      read_so_far = std::min(length, file.contents_size_ - static_cast<std::size_t>(start));
      std::copy_n(file.contents_.get() + start, read_so_far, file.buffer_.begin());
    }
  } else {
    if (LockedByAnother(file.descriptor_, start, static_cast<off_t>(length))) {
      return Failure(FatalError::kPermissionDenied);
    }
    if (const std::optional<FatalError> error =
            ReadAt(file.descriptor_, file.buffer_.data(), length, start, read_so_far)) {
      return Failure(*error);
    }
  }
  std::fill(file.buffer_.begin() + static_cast<std::ptrdiff_t>(read_so_far), file.buffer_.end(),
            '\0');
  file.at_end_ = read_so_far < length;
  return std::nullopt;
}

RecordFileResult ReadFirstRecords(RecordFile& file, int count) {
  if (!file.is_open()) return Failure(FatalError::kPathFileAccessError);
  if (count < 1) return Failure(FatalError::kBadRecordNumber);
  struct stat status {};
  if (fstat(file.descriptor_, &status) != 0) return Failure(ErrorFor(errno));
  const std::size_t wanted = static_cast<std::size_t>(count) * file.buffer_.size();
  if (LockedByAnother(file.descriptor_, 0, static_cast<off_t>(wanted))) {
    return Failure(FatalError::kPermissionDenied);
  }
  // No more than the records asked for, however long the file is.
  const std::size_t size = std::min(wanted, static_cast<std::size_t>(status.st_size));
  // Left unset, as the read fills it (the web tool chain's library lacks
  // make_unique_for_overwrite).
  std::unique_ptr<char[]> contents(new char[size]);
  std::size_t read = 0;
  if (const std::optional<FatalError> error =
          ReadAt(file.descriptor_, contents.get(), size, 0, read)) {
    return Failure(*error);
  }
  file.contents_ = std::move(contents);
  file.contents_size_ = read;  // the file may have been cut short since it was looked at
  file.contents_records_ = count;
  return std::nullopt;
}

bool AtEndOfFile(const RecordFile& file) {
  return file.at_end_;
}

void CloseRecordFile(RecordFile& file) {
  if (!file.is_open()) return;
  // Nothing was written, so a failing close loses nothing; the descriptor is gone either way.
  close(file.descriptor_);
  file.descriptor_ = -1;
  file.contents_.reset();
}

}  // namespace verdure::datafiles
