// SPDX-License-Identifier: GPL-3.0-or-later
// Every record of the five catalogues, read once through the record-file layer, as texts
// under the labels of their record screens.
//
// Nothing is created or written: a missing data file is an error here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lines/catalogues.hpp"

namespace verdure::lines {

// One labelled text of a record: its lines as the data holds them, code page 437, with the
// trailing blanks removed and a line end or byte 0 held in them read as a blank. Empty
// lines are left out.
struct TextLine {
  std::string_view text;    // kept by the DataSet
  std::string_view folded;  // the line folded for searching
};

struct RecordText {
  std::string_view name;   // the layout's name of its first field ("use")
  std::string_view label;  // as on the record screen ("Modo di impiego"), code page 437
  int label_number = 1;    // the times the label came in the record up to this text
  std::vector<TextLine> lines;

  // The label, numbered from its second time in the record on ("Preparato 2").
  std::string Label() const;
};

struct Record {
  const Catalogue* catalogue;
  int number;             // the item number in its list
  std::string_view name;  // the item name, as the list prints it
  std::vector<RecordText> texts;
};

// The records and the bytes of their lines, all kept in two buffers made once for as many
// bytes as the records may have: a few allocations for the whole data set, not a few for
// every line.
class DataSet {
 public:
  explicit DataSet(std::size_t most_bytes);
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  // Keeps a field's bytes as a line: a byte 0 or a line end as a blank, no trailing blanks.
  std::string_view Keep(std::string_view field);
  // Keeps `folded`, the folded bytes of a line that Keep gave, beside it.
  std::string_view Folded(std::string_view line, std::string_view folded);

  std::vector<Record> records;  // catalogue by catalogue, each in list order
  // Files that hold fewer whole records than their lists have items, each as a message
  // naming the file; what they hold was read.
  std::vector<std::string> short_files;

 private:
  std::vector<char> lines_;
  std::vector<char> folded_;
};

// The most bytes the records of every catalogue (or of `only`) may have.
std::size_t MostBytesOf(const Catalogue* only = nullptr);

// A data file that cannot be read, in words naming it.
struct DataError {
  std::string message;
};

// Reads the records of every catalogue (or only of `only`) from the working directory, into
// a DataSet made for MostBytesOf(only); with `words` (folded), only the records that hold all
// of them, as the search finds them.
std::optional<DataError> LoadDataSet(DataSet& data, const Catalogue* only = nullptr,
                                     const std::vector<std::string>* words = nullptr);

}  // namespace verdure::lines
