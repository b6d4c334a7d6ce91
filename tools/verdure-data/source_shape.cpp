// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/source_shape.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace verdure::datatool {
namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // The characters go in as unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

}  // namespace

std::vector<SourceKey> SourceKeys(const datafiles::FileLayout& layout) {
  std::vector<SourceKey> keys;
  for (std::size_t index = 0; index < layout.fields.size(); ++index) {
    const auto& field = layout.fields[index];
    auto key = std::find_if(keys.begin(), keys.end(),
                            [&](const SourceKey& k) { return k.name == field.name; });
    if (key == keys.end()) {
      keys.push_back({field.name, field.line != 0, {}});
      // push_back may move the elements, so the iterator is taken anew.
      key = keys.end() - 1;
    }
    key->fields.push_back(index);
  }
  return keys;
}

std::vector<std::size_t> AreaWidths(const datafiles::FileLayout& layout) {
  std::vector<std::size_t> widths;
  std::size_t covered = 0;
  for (const auto& field : layout.fields) {
    widths.push_back(static_cast<std::size_t>(field.width));
    covered += widths.back();
  }
  // Fields of 115 bytes in a record of 125 leave 10 here, and fields that fill the record leave 0.
  // They must not exceed the record, as the unsigned subtraction would wrap.
  widths.push_back(static_cast<std::size_t>(layout.record_length) - covered);
  return widths;
}

std::string AreaLabel(const datafiles::FileLayout& layout, std::size_t area) {
  if (area == layout.fields.size()) return std::string(kUnusedKey);
  const auto& field = layout.fields[area];
  std::string label(field.name);
  if (field.line != 0) label += " line " + std::to_string(field.line);
  return label;
}

std::string SourceFileName(const datafiles::FileLayout& layout) {
  return Lowered(std::filesystem::path(layout.file_name).stem().string()) + ".toml";
}

const datafiles::FileLayout* LayoutForDataFile(std::string_view path) {
  // Folders are dropped and both names lowered, so "saves/Verdur.dat" finds the layout of
  // VERDUR.DAT.
  const std::string name = Lowered(std::filesystem::path(path).filename().string());
  for (const auto* layout : datafiles::AllFileLayouts()) {
    if (Lowered(layout->file_name) == name) return layout;
  }
  return nullptr;
}

}  // namespace verdure::datatool
