// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/data_set.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>

#include "console/fatal_error.hpp"
#include "console/text_folding.hpp"
#include "datafiles/record_file.hpp"
#include "datafiles/record_labels.hpp"
#include "lines/word_match.hpp"

namespace verdure::lines {
namespace {

using datafiles::FileLayout;
using datafiles::LabelKind;
using datafiles::RecordFile;

const datafiles::TextLabel* LabelOf(const FileLayout& file, std::string_view text) {
  for (const datafiles::TextLabel& label : datafiles::LabelsOf(file)) {
    if (label.text == text) return &label;
  }
  return nullptr;
}

// The record in the buffer of `file` as labelled texts, their lines kept in `data`. A label
// that comes again in the record ("Preparato") is numbered from its second time on
// ("Preparato 2").
// `folded` is the record's fields folded (FoldFields), ending at `field_ends`.
std::vector<RecordText> TextsOf(const RecordFile& file, const FileLayout& layout,
                                std::string_view folded, std::span<const std::size_t> field_ends,
                                DataSet& data) {
  std::vector<RecordText> texts;
  texts.reserve(layout.fields.size());
  for (std::size_t index = 0; index < layout.fields.size(); ++index) {
    const datafiles::FieldSpec& field = layout.fields[index];
    const std::string_view line = data.Keep(file.Field(index));
    const std::size_t field_start = index == 0 ? 0 : field_ends[index - 1];
    const datafiles::TextLabel* label = field.line <= 1 ? LabelOf(layout, field.name) : nullptr;
    if (label != nullptr && label->kind != LabelKind::kContinuation) {
      const bool heading = label->kind == LabelKind::kHeading;
      const std::string_view own = heading ? line : label->label;
      const auto seen = std::count_if(texts.begin(), texts.end(),
                                      [&](const RecordText& text) { return text.label == own; });
      texts.push_back({.name = field.name,
                       .label = own,
                       .label_number = static_cast<int>(seen) + 1,
                       .lines = {}});
      if (heading) continue;
    }
    if (texts.empty() || line.empty()) continue;
    // The line's bytes fold as the field's first ones did: a blank stays a blank.
    texts.back().lines.push_back(
        {.text = line, .folded = data.Folded(line, folded.substr(field_start, line.size()))});
  }
  std::erase_if(texts, [](const RecordText& text) { return text.lines.empty(); });
  return texts;
}

// Each short file with the first record it lacks, in the order they were met.
using ShortFiles = std::vector<std::pair<const FileLayout*, int>>;

// Notes `place`'s file as short when the record just read from it was not whole.
void NoteShortFile(const RecordFile& file, const RecordPlace& place, ShortFiles& short_files) {
  if (!datafiles::AtEndOfFile(file)) return;
  if (std::none_of(short_files.begin(), short_files.end(),
                   [&](const auto& entry) { return entry.first == place.file; })) {
    short_files.emplace_back(place.file, place.record_number);
  }
}

// The bound fields of the record read, folded, and where each ends. The fields lie one after
// another in the record buffer, so they are folded as one text.
void FoldFields(const RecordFile& file, std::string& folded, std::vector<std::size_t>& ends) {
  ends.clear();
  std::size_t total = 0;
  for (std::size_t index = 0; index < file.field_count(); ++index) {
    total += file.Field(index).size();
    ends.push_back(total);
  }
  folded.resize(total);
  if (total > 0) cp437::FoldForSearch({file.Field(0).data(), total}, folded.data());
}

bool AllZero(const RecordFile& file) {
  for (std::size_t index = 0; index < file.field_count(); ++index) {
    const std::string_view field = file.Field(index);
    if (std::any_of(field.begin(), field.end(), [](char byte) { return byte != '\0'; })) {
      return false;
    }
  }
  return true;
}

std::string DataErrorText(std::string_view file_name, console::FatalError error) {
  const std::string name(file_name);
  switch (error) {
    case console::FatalError::kFileNotFound:
      return name + ": il file di dati manca";
    case console::FatalError::kPermissionDenied:
      return name + ": il file di dati è bloccato da un altro programma";
    default:
      return name +
             ": il file di dati non si può leggere (non è un file regolare o l'accesso è negato)";
  }
}

// The data files the catalogues read, each opened once, without creating any.
class OpenFiles {
 public:
  // The open file of `layout`; nothing and `error` set when it cannot be read.
  RecordFile* Of(const FileLayout& layout, std::optional<DataError>& error) {
    std::unique_ptr<RecordFile>& file = files_[&layout];
    if (file) return file.get();
    file = std::make_unique<RecordFile>();
    datafiles::RecordFileResult result = datafiles::OpenRecordFile(
        *file, layout.file_name, layout.record_length, datafiles::MissingFile::kRefuse);
    if (!result) result = datafiles::BindFieldLayout(*file, layout.fields);
    // Every record is read: all of them at once, not one by one.
    if (!result) result = datafiles::ReadFirstRecords(*file, layout.record_count);
    if (result) {
      error = DataError{DataErrorText(layout.file_name, result->error)};
      return nullptr;
    }
    return file.get();
  }

 private:
  std::map<const FileLayout*, std::unique_ptr<RecordFile>> files_;
};

}  // namespace

DataSet::DataSet(std::size_t most_bytes) {
  lines_.reserve(most_bytes);
  folded_.reserve(most_bytes);
}

std::string RecordText::Label() const {
  std::string text(label);
  if (label_number > 1) text += " " + std::to_string(label_number);
  return text;
}

std::string_view DataSet::Keep(std::string_view field) {
  const auto blank = [](char byte) { return byte == ' ' || byte == '\0'; };
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);
  // Within the capacity reserved: the lines kept before stay where they are.
  if (lines_.size() + field.size() > lines_.capacity()) throw std::length_error("data set");
  const std::size_t start = lines_.size();
  lines_.insert(lines_.end(), field.begin(), field.end());
  // A byte 0 or a line end inside a line is rare: looked for at once, replaced where found.
  const auto inside = lines_.begin() + static_cast<std::ptrdiff_t>(start);
  for (const char blank_byte : {'\0', '\r', '\n'}) {
    if (std::memchr(lines_.data() + start, blank_byte, field.size()) != nullptr) {
      std::replace(inside, lines_.end(), blank_byte, ' ');
    }
  }
  // A line end at the end of the line is a trailing blank too.
  while (lines_.size() > start && lines_.back() == ' ') lines_.pop_back();
  return {lines_.data() + start, lines_.size() - start};
}

std::string_view DataSet::Folded(std::string_view line, std::string_view folded) {
  // A kept line is at the same place in the folded bytes as in the lines.
  const auto start = static_cast<std::size_t>(line.data() - lines_.data());
  folded_.resize(std::max(folded_.size(), start + line.size()));
  std::copy_n(folded.begin(), line.size(), folded_.begin() + static_cast<std::ptrdiff_t>(start));
  return {folded_.data() + start, line.size()};
}

std::size_t MostBytesOf(const Catalogue* only) {
  std::size_t bytes = 0;
  for (const Catalogue& catalogue : Catalogues()) {
    if (only != nullptr && &catalogue != only) continue;
    for (std::size_t item = 0; item < catalogue.names.size(); ++item) {
      const RecordPlace place = PlaceOf(catalogue, static_cast<int>(item) + 1);
      bytes += static_cast<std::size_t>(place.file->record_length);
    }
  }
  return bytes;
}

std::optional<DataError> LoadDataSet(DataSet& data, const Catalogue* only,
                                     const std::vector<std::string>* words) {
  std::string folded;                   // the fields of the record read, folded
  std::vector<std::size_t> field_ends;  // where each of its fields ends in `folded`
  OpenFiles files;
  ShortFiles short_files;
  for (const Catalogue& catalogue : Catalogues()) {
    if (only != nullptr && &catalogue != only) continue;
    for (std::size_t item = 0; item < catalogue.names.size(); ++item) {
      const int number = static_cast<int>(item) + 1;
      const RecordPlace place = PlaceOf(catalogue, number);
      std::optional<DataError> error;
      RecordFile* file = files.Of(*place.file, error);
      if (file == nullptr) return error;
      if (const datafiles::RecordFileResult result =
              datafiles::ReadRecord(*file, place.record_number)) {
        return DataError{DataErrorText(place.file->file_name, result->error)};
      }
      FoldFields(*file, folded, field_ends);
      // Only a record that holds every word is made into texts: most are not.
      if (words != nullptr) {
        if (!FieldsHoldAll(folded, field_ends, *words)) {
          NoteShortFile(*file, place, short_files);
          continue;
        }
      }
      if (datafiles::AtEndOfFile(*file)) {
        NoteShortFile(*file, place, short_files);
        if (AllZero(*file)) continue;
      }
      data.records.push_back({.catalogue = &catalogue,
                              .number = number,
                              .name = catalogue.names[item],
                              .texts = TextsOf(*file, *place.file, folded, field_ends, data)});
    }
  }
  for (const auto& [file, record] : short_files) {
    data.short_files.push_back(std::string(file->file_name) +
                               ": il file finisce prima del record " + std::to_string(record) +
                               " di " + std::to_string(file->record_count));
  }
  return std::nullopt;
}

}  // namespace verdure::lines
