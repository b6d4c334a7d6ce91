// SPDX-License-Identifier: GPL-3.0-or-later
// The fatal errors: what can end the program through the fatal error report, and the
// message the report prints for each. The console, the record files and the picture loader
// all name their failures from this one table.
#pragma once

#include <string_view>

namespace verdure::console {

enum class FatalError {
  kIllegalFunctionCall,
  kTypeMismatch,
  kBadRecordNumber,
  kFieldOverflow,
  kFileAlreadyOpen,
  kFileNotFound,
  kPathNotFound,
  kPermissionDenied,
  kPathFileAccessError,
  kBadFileMode,
};

// The text the fatal error report prints for `error`.
std::string_view MessageOf(FatalError error);

}  // namespace verdure::console
