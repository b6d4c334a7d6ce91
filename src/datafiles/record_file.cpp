// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/record_file.hpp"

#include <fcntl.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "datafiles/data_folder.hpp"
#include "system/io_loops.hpp"
#include "system/regular_file.hpp"

namespace verdure::datafiles {
namespace {

using console::FatalError;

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
  system::FileDescriptor descriptor;
  std::optional<RecordFileError> failure;  // when there is no descriptor
};

// The failure of an open of an existing name: only a regular file is ever opened (opening a
// device may act on it, and a FIFO would be read).
Opening OpenFailure(const system::OpenedFile& opened,
                    console::SourceLocation where = console::SourceLocation::current()) {
  if (opened.not_regular) return {{}, Failure(FatalError::kPathFileAccessError, where)};
  if (opened.error == ENOTDIR) return {{}, Failure(FatalError::kPathNotFound, where)};
  return {{}, Failure(ErrorFor(opened.error), where)};
}

// Opens the named file read-only, as nothing is ever written; a missing one is created empty
// where `missing` and the data folder allow it, and else is "File not found". An existing file is
// never truncated, and the creation never follows a symbolic link to nowhere.
Opening OpenOrCreate(const std::filesystem::path& path, MissingFile missing) {
  system::OpenedFile opened = system::OpenRegularFile(path);
  if (opened) return {std::move(opened.descriptor), std::nullopt};
  if (opened.error != ENOENT) return OpenFailure(opened);
  if (missing == MissingFile::kRefuse || !CurrentDataFolder().create_missing) {
    return {{}, Failure(FatalError::kFileNotFound)};
  }

  opened = system::CreateRegularFile(path, 0644);
  if (opened) return {std::move(opened.descriptor), std::nullopt};
  // The file was missing and cannot be made: a directory of the name is missing, unless
  // the name has no directory in it (an empty name).
  if (opened.error == ENOENT || opened.error == ENOTDIR) {
    return {{},
            Failure(path.has_parent_path() ? FatalError::kPathNotFound
                                           : FatalError::kPathFileAccessError)};
  }
  if (opened.error != EEXIST) return {{}, Failure(ErrorFor(opened.error))};

  // The name exists after all: a file made since the first look, or a link to nothing.
  opened = system::OpenRegularFile(path);
  if (opened) return {std::move(opened.descriptor), std::nullopt};
  return OpenFailure(opened);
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

  Opening opening = OpenOrCreate(DataFilePath(file_name), missing);
  if (!opening.descriptor) return opening.failure;
  file.descriptor_ = std::move(opening.descriptor);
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
    if (LockedByAnother(file.descriptor_.get(), start, static_cast<off_t>(length))) {
      return Failure(FatalError::kPermissionDenied);
    }
    const system::ReadOutcome read =
        system::ReadFullyAt(file.descriptor_.get(), file.buffer_, start);
    if (read.error != 0) return Failure(ErrorFor(read.error));
    read_so_far = read.count;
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
  if (fstat(file.descriptor_.get(), &status) != 0) return Failure(ErrorFor(errno));
  const std::size_t wanted = static_cast<std::size_t>(count) * file.buffer_.size();
  if (LockedByAnother(file.descriptor_.get(), 0, static_cast<off_t>(wanted))) {
    return Failure(FatalError::kPermissionDenied);
  }
  // No more than the records asked for, however long the file is.
  const std::size_t size = std::min(wanted, static_cast<std::size_t>(status.st_size));
  // Left unset, as the read fills it (the web tool chain's library lacks
  // make_unique_for_overwrite).
  std::unique_ptr<char[]> contents(new char[size]);
  const system::ReadOutcome read =
      system::ReadFullyAt(file.descriptor_.get(), std::span<char>(contents.get(), size), 0);
  if (read.error != 0) return Failure(ErrorFor(read.error));
  file.contents_ = std::move(contents);
  file.contents_size_ = read.count;  // the file may have been cut short since it was looked at
  file.contents_records_ = count;
  return std::nullopt;
}

bool AtEndOfFile(const RecordFile& file) {
  return file.at_end_;
}

void CloseRecordFile(RecordFile& file) {
  if (!file.is_open()) return;
  // Nothing was written, so a failing close loses nothing; the descriptor is gone either way.
  file.descriptor_.Close();
  file.contents_.reset();
}

}  // namespace verdure::datafiles
