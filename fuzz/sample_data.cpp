// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_data.hpp"

#include "datafiles/screen_image_file.hpp"

namespace verdure::fuzz {
namespace {

std::string SampleRecord(const datafiles::FileLayout& layout, int record) {
  std::string bytes;
  for (const datafiles::FieldSpec& field : layout.fields) {
    std::string text = std::string(field.name) + " " + std::to_string(record);
    if (field.line > 0) text += "." + std::to_string(field.line);
    text.resize(static_cast<std::size_t>(field.width), ' ');
    bytes += text;
  }
  bytes.resize(static_cast<std::size_t>(layout.record_length), ' ');
  return bytes;
}

}  // namespace

std::string SampleDataFile(const datafiles::FileLayout& layout, int whole_records,
                           int extra_bytes) {
  std::string bytes;
  for (int record = 1; record <= whole_records; ++record) bytes += SampleRecord(layout, record);
  // The incomplete record takes the next number, and a count of 0 adds nothing.
  bytes += SampleRecord(layout, whole_records + 1).substr(0, static_cast<std::size_t>(extra_bytes));
  return bytes;
}

// The length must fit 16 bits, because the header stores it that way.
std::string SamplePictureFile(int length) {
  const auto header =
      datafiles::EncodeScreenImageHeader({.length = static_cast<std::uint16_t>(length)});
  std::string bytes(header.begin(), header.end());
  // Pixel values 0, 1, 2, 3 from left to right, a different order on every other row pair.
  for (int k = 0; k < length; ++k)
    bytes.push_back(static_cast<char>(k / 160 % 2 == 0 ? 0x1B : 0xE4));
  return bytes;
}

}  // namespace verdure::fuzz
