// SPDX-License-Identifier: GPL-3.0-or-later
// Small data files and a title picture for runs of the whole program, each record's
// fields filled with their own name and record number.
#pragma once

#include <string>

#include "datafiles/file_layouts.hpp"

namespace verdure::fuzz {

// The bytes of a data file of `whole_records` records of `layout`, followed by
// `extra_bytes` bytes of one more, incomplete record.
std::string SampleDataFile(const datafiles::FileLayout& layout, int whole_records,
                           int extra_bytes = 0);

// A ScreenImageFile of `length` bytes of a stripe pattern, from offset 0 of the picture
// memory.
std::string SamplePictureFile(int length);

}  // namespace verdure::fuzz
