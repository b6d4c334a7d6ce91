// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/fatal_error.hpp"

#include <array>
#include <cstddef>

namespace verdure::console {
namespace {

// Pairs each fatal error with the message shown to the user. The table is checked against the enum
// while compiling, which lets the lookup use the error's value directly as an index, with no
// search.
struct FatalErrorText {
  FatalError error;
  std::string_view message;
};

// clang-format off
constexpr std::array kFatalErrorTexts = {
    FatalErrorText{.error = FatalError::kIllegalFunctionCall,  .message = "Illegal function call"},
    FatalErrorText{.error = FatalError::kTypeMismatch,         .message = "Type mismatch"},
    FatalErrorText{.error = FatalError::kBadRecordNumber,      .message = "Bad record number"},
    FatalErrorText{.error = FatalError::kFieldOverflow,        .message = "FIELD overflow"},
    FatalErrorText{.error = FatalError::kFileAlreadyOpen,      .message = "File already open"},
    FatalErrorText{.error = FatalError::kFileNotFound,         .message = "File not found"},
    FatalErrorText{.error = FatalError::kPathNotFound,         .message = "Path not found"},
    FatalErrorText{.error = FatalError::kPermissionDenied,     .message = "Permission denied"},
    FatalErrorText{.error = FatalError::kPathFileAccessError,  .message = "Path/File access error"},
    FatalErrorText{.error = FatalError::kBadFileMode,          .message = "Bad file mode"},
};
// clang-format on

// The table lists every error once, in the order of the enum, so an error is its index.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kFatalErrorTexts.size(); ++i) {
    if (static_cast<std::size_t>(kFatalErrorTexts[i].error) != i) return false;
  }
  // The loop alone would accept a table that lacks its last entries, so the size is compared too.
  // This relies on kBadFileMode being the last value of the enum.
  return kFatalErrorTexts.size() == static_cast<std::size_t>(FatalError::kBadFileMode) + 1;
}
// A misplaced or missing entry stops the build here instead of giving a wrong message at run time.
static_assert(InEnumOrder());

}  // namespace

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view MessageOf(FatalError error) {
  return kFatalErrorTexts[static_cast<std::size_t>(error)].message;
}

}  // namespace verdure::console
