// SPDX-License-Identifier: GPL-3.0-or-later
// Record files: data files of fixed-length records, read by 1-based record number.
//
// A RecordFile holds an open file, its record length L and a record buffer of L bytes.
// A bound FieldLayout splits the buffer into fields in order; a field is a view into the
// buffer, so after each read it shows the bytes of the new record. Nothing is ever
// written into a data file; a missing one is created empty, or refused: always in a data
// folder that may not be written (data_folder.hpp), where it is "File not found".
//
// An operation that fails returns its RecordFileError: the fatal error and the place in this
// layer where it arose, which the caller reports.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "console/source_location.hpp"

#include "console/fatal_error.hpp"
#include "datafiles/file_layouts.hpp"
#include "system/file_descriptor.hpp"

namespace verdure::datafiles {

// What opening a data file that is not there does.
enum class MissingFile {
  kCreate,  // creates it empty, as the screens expect
  kRefuse,  // fails with "File not found", for readers that must change nothing
};

struct RecordFileError {
  console::FatalError error;
  console::SourceLocation where;  // in the record-file layer, for the report's location
};

// Nothing when the operation succeeded.
using RecordFileResult = std::optional<RecordFileError>;

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool is_open() const { return static_cast<bool>(descriptor_); }
  int record_length() const { return static_cast<int>(buffer_.size()); }
  // The text of bound field `index` (0-based), exactly its width, as the last read left it.
  std::string_view Field(std::size_t index) const;
  std::size_t field_count() const { return fields_.size(); }
  // The name it was last opened by, for reports of failures; empty before it was opened.
  const std::string& name() const { return name_; }

 private:
  friend RecordFileResult OpenRecordFile(RecordFile&, std::string_view, int, MissingFile);
  friend RecordFileResult BindFieldLayout(RecordFile&, FieldLayout);
  friend RecordFileResult ReadRecord(RecordFile&, int);
  friend RecordFileResult ReadFirstRecords(RecordFile&, int);
  friend bool AtEndOfFile(const RecordFile&);
  friend void CloseRecordFile(RecordFile&);

  struct FieldSpan {
    std::size_t offset;
    std::size_t width;
  };

  system::FileDescriptor descriptor_;
  std::string name_;  // as opened, for the reports of its failures
  std::vector<char> buffer_;
  std::vector<FieldSpan> fields_;
  bool at_end_ = false;
  // The first records of the file, once ReadFirstRecords has read them; reads of them are
  // then served from here.
  std::unique_ptr<char[]> contents_;
  std::size_t contents_size_ = 0;  // bytes: fewer where the file is shorter
  int contents_records_ = 0;
};

// Opens `file_name` in the data folder (data_folder.hpp) with record length L (1 or more),
// read-only, creating it empty when it is missing, unless `missing` refuses or the folder may
// not be written. Only a regular file is opened.
[[nodiscard]] RecordFileResult OpenRecordFile(RecordFile& file, std::string_view file_name,
                                              int record_length,
                                              MissingFile missing = MissingFile::kCreate);
// Binds the fields of `layout` to the record buffer in order ("FIELD overflow" when they
// do not fit, "Illegal function call" for a negative width).
[[nodiscard]] RecordFileResult BindFieldLayout(RecordFile& file, FieldLayout layout);
// Reads record `number` (1-based) into the buffer; a short or missing record is padded
// with bytes of value 0 and sets the end-of-file flag. "Bad record number" below 1.
[[nodiscard]] RecordFileResult ReadRecord(RecordFile& file, int number);
// Reads records 1 to `count` at once, with one look at the locks, so that every later
// ReadRecord of one of them takes it from memory, as a reader of every record wants; the
// records read are those ReadRecord would read. "Bad record number" below 1.
[[nodiscard]] RecordFileResult ReadFirstRecords(RecordFile& file, int count);
// True when the last read found less than a whole record.
bool AtEndOfFile(const RecordFile& file);
// Closes the file; closing a file that is not open does nothing.
void CloseRecordFile(RecordFile& file);

}  // namespace verdure::datafiles
