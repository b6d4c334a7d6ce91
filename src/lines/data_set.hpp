// SPDX-License-Identifier: GPL-3.0-or-later
// Every record of the five catalogues, read once through the record-file layer, as texts
// under the labels of their record screens.
//
// Nothing is created or written: a missing data file is an error here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lines/catalogues.hpp"

namespace verdure::lines {

// One labelled text of a record: its lines as the data holds them, code page 437, with the
// trailing blanks removed and a line end or byte 0 held in them read as a blank. Empty
// lines are left out.
struct RecordText {
  std::string name;   // the layout's name of its first field ("use")
  std::string label;  // as on the record screen ("Modo di impiego"), code page 437
  std::vector<std::string> lines;
  std::vector<std::string> folded_lines;  // each line folded for searching
};

struct Record {
  const Catalogue* catalogue;
  int number;        // the item number in its list
  std::string name;  // the item name, as the list prints it
  std::vector<RecordText> texts;
};

struct DataSet {
  std::vector<Record> records;  // catalogue by catalogue, each in list order
  // Files that hold fewer whole records than their lists have items, each as a message
  // naming the file; what they hold was read.
  std::vector<std::string> short_files;
};

// A data file that cannot be read, in words naming it.
struct DataError {
  std::string message;
};

// Reads the records of every catalogue (or only of `only`) from the working directory.
std::optional<DataError> LoadDataSet(DataSet& data, const Catalogue* only = nullptr);

}  // namespace verdure::lines
