// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_record_file: data files of any size and content. The first byte of the input picks
// one of the seven file layouts (its value modulo 7, in the order of AllFileLayouts), the
// rest is the file.
//
// The file is read through the record-file layer, records 1 to two past the last one that
// holds data, one far beyond the end and record 1 again, checking after each read that
// the end-of-file flag is set exactly when the record is incomplete and that every bound
// field holds the file's bytes at its offsets, bytes of value 0 past the end. Then the
// file's catalogue view runs on it and opens every record of the file that its list names
// (and one past the last), so that the data reaches the record screens, whose formatted
// print acts on the control codes in it. The view must return to its caller on "m", the
// file must be unchanged, nothing else may be created, no descriptor may stay open and the
// cursor stays hidden on every screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/program_end.hpp"
#include "datafiles/file_layouts.hpp"
#include "datafiles/preparation_map.hpp"
#include "datafiles/record_file.hpp"
#include "fuzz_directory.hpp"
#include "fuzz_failure.hpp"
#include "harness/temp_dir.hpp"
#include "headless/headless_display.hpp"
#include "open_descriptors.hpp"
#include "views/views.hpp"

namespace verdure::fuzz {
namespace {

using console::Key;
using datafiles::FileLayout;

// A data file's catalogue view and how its list and its waits go.
struct FileView {
  const FileLayout* file;
  void (*run)(console::Console&);
  int items;
  int items_per_page;
  bool notice_first;              // a Notice waits for a key before the first list
  int keys_after_missing_record;  // what a record missing from the file waits for
};

// Vegetables: the message, then the Notice again; elements: the message alone; the other
// views do not look and show the blank record screen.
constexpr FileView kFileViews[] = {
    {&datafiles::kVegetablesFile, views::VegetablesView, 45, 45, true, 1},
    {&datafiles::kCharacteristicsFile, views::CharacteristicsView, 78, 26, false, 1},
    {&datafiles::kAilmentsFile, views::AilmentsView, 56, 28, false, 1},
    {&datafiles::kPreparationsFile, views::PreparationsView, 28, 28, true, 1},
    {&datafiles::kPreparations1File, views::PreparationsView, 28, 28, true, 1},
    {&datafiles::kPreparations2File, views::PreparationsView, 28, 28, true, 1},
    {&datafiles::kElementsFile, views::ElementsView, 40, 40, true, 0},
};

// The view of the file that `choice` picks, in the order of datafiles::AllFileLayouts().
const FileView& ViewOf(std::uint8_t choice) {
  const auto layouts = datafiles::AllFileLayouts();
  const FileLayout* layout = layouts[choice % layouts.size()];
  return *std::find_if(std::begin(kFileViews), std::end(kFileViews),
                       [layout](const FileView& view) { return view.file == layout; });
}

// The record of the view's file that item `item` reads, if it reads one of this file.
std::optional<int> RecordOfItem(const FileView& view, int item) {
  if (view.run != views::PreparationsView) return item;
  const datafiles::PreparationRecord& entry =
      datafiles::kPreparationMap[static_cast<std::size_t>(item - 1)];
  if (entry.file != view.file) return std::nullopt;
  return entry.record_number;
}

int RecordsWithData(std::size_t file_size, int record_length) {
  const auto length = static_cast<std::size_t>(record_length);
  return static_cast<int>((file_size + length - 1) / length);
}

void CheckRecord(const datafiles::RecordFile& file, const FileLayout& layout,
                 std::span<const std::uint8_t> bytes, int number) {
  const auto length = static_cast<std::size_t>(layout.record_length);
  const std::size_t start = static_cast<std::size_t>(number - 1) * length;
  const bool incomplete = bytes.size() < start + length;
  if (datafiles::AtEndOfFile(file) != incomplete) {
    FuzzFailure("record " + std::to_string(number) + ": the end-of-file flag is wrong");
  }
  if (file.field_count() != layout.fields.size()) FuzzFailure("not every field is bound");
  std::size_t offset = start;
  for (std::size_t index = 0; index < layout.fields.size(); ++index) {
    const std::string_view field = file.Field(index);
    if (field.size() != static_cast<std::size_t>(layout.fields[index].width)) {
      FuzzFailure("field " + std::to_string(index) + " has the wrong width");
    }
    for (std::size_t k = 0; k < field.size(); ++k, ++offset) {
      const auto expected = offset < bytes.size() ? bytes[offset] : std::uint8_t{0};
      if (static_cast<std::uint8_t>(field[k]) != expected) {
        FuzzFailure("record " + std::to_string(number) + ", field " + std::to_string(index) +
                    ": byte " + std::to_string(k) + " differs from the file");
      }
    }
  }
}

void ReadThroughRecordFile(const FileLayout& layout, std::span<const std::uint8_t> bytes) {
  datafiles::RecordFile file;
  if (datafiles::OpenRecordFile(file, layout.file_name, layout.record_length)) {
    FuzzFailure("the data file does not open");
  }
  if (datafiles::AtEndOfFile(file)) FuzzFailure("the end-of-file flag is set before any read");
  if (datafiles::BindFieldLayout(file, layout.fields)) FuzzFailure("the layout does not bind");
  std::vector<int> numbers;
  const int last = RecordsWithData(bytes.size(), layout.record_length) + 2;
  for (int number = 1; number <= last; ++number) numbers.push_back(number);
  numbers.push_back(1'000'000);
  numbers.push_back(1);
  for (const int number : numbers) {
    if (datafiles::ReadRecord(file, number)) {
      FuzzFailure("record " + std::to_string(number) + " cannot be read");
    }
    CheckRecord(file, layout, bytes, number);
  }
  datafiles::CloseRecordFile(file);
}

// The keys that open every record of the file that the list names, up to one past the
// last that holds data, each from a freshly drawn list, and then leave the view.
std::vector<Key> KeysOpeningEachRecord(const FileView& view, std::size_t file_size) {
  const int last = RecordsWithData(file_size, view.file->record_length) + 1;
  std::vector<Key> keys;
  if (view.notice_first) keys.push_back(Key::Char(' '));
  for (int item = 1; item <= view.items; ++item) {
    const std::optional<int> record = RecordOfItem(view, item);
    if (!record || *record > last) continue;
    const int index = item - 1;
    keys.insert(keys.end(), static_cast<std::size_t>(index / view.items_per_page), Key::Char('+'));
    keys.insert(keys.end(), static_cast<std::size_t>(index % view.items_per_page),
                Key::Extended(console::scan::kDown));
    keys.push_back(Key::Char(console::code::kReturn));
    const auto end =
        static_cast<std::size_t>(*record) * static_cast<std::size_t>(view.file->record_length);
    const int waits = end <= file_size ? 1 : view.keys_after_missing_record;
    keys.insert(keys.end(), static_cast<std::size_t>(waits), Key::Char(' '));
  }
  keys.push_back(Key::Char('m'));
  return keys;
}

void RunView(const FileView& view, std::size_t file_size) {
  // One key a wait, so that the view must have used every key when it returns.
  headless::HeadlessDisplay display;
  for (const Key key : KeysOpeningEachRecord(view, file_size)) display.TypeEach({key});
  display.CheckEachScreen([](const console::ScreenModel& screen) {
    if (screen.cursor_visible) FuzzFailure("the cursor is shown", screen);
  });
  console::Console console(display);
  // The colours and the hidden cursor that the main menu hands over.
  console.SetColours(console::kLightCyan, console::kBlue);
  console.Position(std::nullopt, std::nullopt, 0);
  view.run(console);
  if (display.batches_left() != 0) FuzzFailure("the view left before its keys were used");
}

}  // namespace
}  // namespace verdure::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  verdure::fuzz::EnterFuzzDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace verdure;
  if (size == 0) return 0;
  const fuzz::FileView& view = fuzz::ViewOf(data[0]);
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const std::string name(view.file->file_name);
  const std::string content(bytes.begin(), bytes.end());
  test::WriteFile(name, content);
  const std::size_t descriptors = fuzz::OpenDescriptorCount();
  try {
    fuzz::ReadThroughRecordFile(*view.file, bytes);
    fuzz::RunView(view, bytes.size());
  } catch (const headless::ScriptExhausted&) {
    fuzz::FuzzFailure("the view waited for a key it should not have needed");
  } catch (const console::ProgramEnd& end) {
    fuzz::FuzzFailure("a fatal error report, exit status " + std::to_string(end.status));
  }
  if (fuzz::OpenDescriptorCount() != descriptors) fuzz::FuzzFailure("a file was left open");
  if (test::ReadFile(name) != content) fuzz::FuzzFailure("the file was changed");
  std::filesystem::remove(name);
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    fuzz::FuzzFailure("the view created " + entry.path().filename().string());
  }
  return 0;
}
