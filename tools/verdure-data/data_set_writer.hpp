// Putting the built data files in OUT_DIR.
//
// Where it can, the writer builds a new OUT_DIR beside the old one (a fresh folder in the
// same parent holding the new files and hard links of everything else the old one holds)
// and swaps the two with one renameat2(RENAME_EXCHANGE), or renames it into place when
// there is no OUT_DIR yet: at every moment OUT_DIR holds the old set or the new one, whole.
// It cannot when OUT_DIR is a link, holds a folder (even one with a data file's name) or a
// file it may not link, has an owner the new folder cannot take or extended attributes
// (ACLs, labels) other than the new folder's, or when the file system refuses; then it
// writes each file under a fresh name in OUT_DIR and renames them one by one, and tells
// which it replaced if one rename fails.
// Every file is synced before it takes its place, and every temporary is removed on a
// failure and on SIGINT, SIGTERM and SIGHUP.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "verdure-data/diagnostic.hpp"

namespace verdure::datatool {

struct DataFileBytes {
  std::string_view name;  // "VERDUR.DAT"
  std::string_view bytes;
};

struct WriteOutcome {
  std::vector<Diagnostic> faults;
  std::vector<std::string> replaced;  // the files written, also when a fault came after
  std::vector<std::string> notes;     // anything else the user must know
};

// Writes `files` into `out_dir`, which is created if missing.
WriteOutcome ReplaceDataFiles(const std::filesystem::path& out_dir,
                              std::span<const DataFileBytes> files);

}  // namespace verdure::datatool
