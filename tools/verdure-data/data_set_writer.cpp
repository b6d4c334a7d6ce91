// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/data_set_writer.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "system/file_descriptor.hpp"
#include "system/io_loops.hpp"
#include "system/temporaries.hpp"

namespace verdure::datatool {
namespace {

namespace fs = std::filesystem;

using Descriptor = system::FileDescriptor;

std::string SystemError() {
  return std::strerror(errno);
}

Descriptor OpenFolder(int at, const std::string& path, bool follow_link) {
  return Descriptor(openat(at, path.c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow_link ? 0 : O_NOFOLLOW)));
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of `bytes`, syncs and closes the file; false with errno set.
bool WriteAndSync(Descriptor& file, std::string_view bytes) {
  if (const int error = system::WriteAll(file.get(), bytes)) {
    errno = error;
    return false;
  }
  return fsync(file.get()) == 0 && file.Close();
}

bool IsBuilt(std::span<const DataFileBytes> files, std::string_view name) {
  return std::any_of(files.begin(), files.end(),
                     [&](const DataFileBytes& file) { return file.name == name; });
}

// The names in the folder open as `folder` besides the files built, which the new folder
// keeps as hard links; nothing when one is a folder, which cannot be linked.
std::optional<std::vector<std::string>> EntriesToKeep(int folder,
                                                      std::span<const DataFileBytes> files) {
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
  if (listing == nullptr) {
    if (listed >= 0) close(listed);
    return std::nullopt;
  }
  std::vector<std::string> kept;
  bool linkable = true;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(status.st_mode)) {
      linkable = false;
      break;
    }
    if (!IsBuilt(files, name)) kept.push_back(name);
  }
  closedir(listing);
  if (!linkable) return std::nullopt;
  return kept;
}

// The extended attributes of the folder open as `folder` (ACLs, security labels), names
// and values; nothing when they cannot be read.
std::optional<std::map<std::string, std::string>> ExtendedAttributes(int folder) {
  std::map<std::string, std::string> attributes;
  const ssize_t size = flistxattr(folder, nullptr, 0);
  if (size < 0) return errno == ENOTSUP ? std::optional(attributes) : std::nullopt;
  std::string names(static_cast<std::size_t>(size), '\0');
  const ssize_t listed = flistxattr(folder, names.data(), names.size());
  if (listed < 0) return std::nullopt;
  names.resize(static_cast<std::size_t>(listed));
  // Each name ends in a 0 byte.
  for (std::size_t at = 0, end = 0; (end = names.find('\0', at)) != std::string::npos;
       at = end + 1) {
    const char* name = names.c_str() + at;
    const ssize_t length = fgetxattr(folder, name, nullptr, 0);
    if (length < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(length), '\0');
    const ssize_t read = fgetxattr(folder, name, value.data(), value.size());
    if (read < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(read));
    attributes[name] = std::move(value);
  }
  return attributes;
}

mode_t CreationMask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

void Fault(WriteOutcome& outcome, const fs::path& path, const std::string& message) {
  outcome.faults.push_back({path.string(), 0, 0, message});
}

// The one-step replacement (data_set_writer.hpp). False, with OUT_DIR untouched, when it
// cannot be done; true when it was, even if a fault came after the swap.
class OneStepReplacement {
 public:
  OneStepReplacement(const fs::path& out_dir, std::span<const DataFileBytes> files,
                     WriteOutcome& outcome)
      : files_(files), outcome_(outcome) {
    const fs::path out = out_dir.filename().empty() ? out_dir.parent_path() : out_dir;
    name_ = out.filename().string();
    parent_path_ = out.has_parent_path() ? out.parent_path() : fs::path(".");
    out_path_ = out;
  }

  bool Run() {
    if (name_.empty() || name_ == "." || name_ == "..") return false;
    std::error_code error;
    fs::create_directories(parent_path_, error);
    if (error) return false;
    parent_ = OpenFolder(AT_FDCWD, parent_path_.string(), true);
    if (!parent_ || !ExamineOld()) return false;

    system::Temporaries temporaries;  // after the descriptors, so it goes before them
    if (!temporaries.CreateFreshFolder(parent_.get(), "." + name_ + ".", new_name_)) return false;
    new_ = OpenFolder(parent_.get(), new_name_, false);
    // The new folder takes the place only if it carries the same ACLs and labels.
    if (!new_ || (old_ && ExtendedAttributes(new_.get()) != old_attributes_)) return false;
    for (const auto& name : kept_) {
      if (!temporaries.Link(old_.get(), name, new_.get())) return false;
    }
    for (const auto& file : files_) {
      Descriptor written(temporaries.CreateFile(new_.get(), std::string(file.name)));
      if (!written || !WriteAndSync(written, file.bytes)) return false;
    }
    if (!TakeOldModeAndOwner() || fsync(new_.get()) != 0) return false;

    const system::HeldSignals held;
    const int swapped =
        old_ ? renameat2(parent_.get(), new_name_.c_str(), parent_.get(), name_.c_str(),
                         RENAME_EXCHANGE)
             : renameat(parent_.get(), new_name_.c_str(), parent_.get(), name_.c_str());
    if (swapped != 0) return false;
    temporaries.ForgetAll();
    for (const auto& file : files_) outcome_.replaced.emplace_back(file.name);
    if (old_) RemoveOldFolder();
    if (fsync(parent_.get()) != 0) Fault(outcome_, parent_path_, "cannot sync: " + SystemError());
    return true;
  }

 private:
  // Whether the OUT_DIR there is (if any) is one the new folder can take the place of,
  // and what of it to keep.
  bool ExamineOld() {
    if (fstatat(parent_.get(), name_.c_str(), &old_status_, AT_SYMLINK_NOFOLLOW) != 0) {
      return errno == ENOENT;
    }
    if (!S_ISDIR(old_status_.st_mode)) return false;
    old_ = OpenFolder(parent_.get(), name_, false);
    struct stat opened {};
    if (!old_ || fstat(old_.get(), &opened) != 0 || !SameFile(opened, old_status_)) return false;
    old_attributes_ = ExtendedAttributes(old_.get());
    if (!old_attributes_) return false;
    auto kept = EntriesToKeep(old_.get(), files_);
    if (!kept) return false;
    kept_ = std::move(*kept);
    return true;
  }

  bool TakeOldModeAndOwner() {
    if (!old_) return fchmod(new_.get(), 0777 & ~CreationMask()) == 0;
    struct stat made {};
    if (fstat(new_.get(), &made) != 0) return false;
    if ((made.st_uid != old_status_.st_uid || made.st_gid != old_status_.st_gid) &&
        fchown(new_.get(), old_status_.st_uid, old_status_.st_gid) != 0) {
      return false;
    }
    return fchmod(new_.get(), old_status_.st_mode & 07777) == 0;
  }

  // The old OUT_DIR, now under the new folder's name: its data files go, and so do the
  // entries that the new OUT_DIR holds as links. What came into it while the set was
  // written stays, in that folder.
  void RemoveOldFolder() {
    const Descriptor old = OpenFolder(parent_.get(), new_name_, false);
    struct stat status {};
    if (old && fstat(old.get(), &status) == 0 && SameFile(status, old_status_)) {
      for (const auto& file : files_) unlinkat(old.get(), std::string(file.name).c_str(), 0);
      for (const auto& name : kept_) {
        struct stat now {};
        struct stat linked {};
        if (fstatat(old.get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            fstatat(new_.get(), name.c_str(), &linked, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(now, linked)) {
          unlinkat(old.get(), name.c_str(), 0);
        }
      }
      if (unlinkat(parent_.get(), new_name_.c_str(), AT_REMOVEDIR) == 0) return;
    }
    outcome_.notes.push_back(out_path_.string() +
                             ": what came into it while it was written is in " +
                             (parent_path_ / new_name_).string());
  }

  std::span<const DataFileBytes> files_;
  WriteOutcome& outcome_;
  std::string name_;
  fs::path parent_path_;
  fs::path out_path_;
  Descriptor parent_;
  Descriptor old_;
  struct stat old_status_ {};
  std::optional<std::map<std::string, std::string>> old_attributes_;
  std::vector<std::string> kept_;
  std::string new_name_;
  Descriptor new_;
};

// Each file under a fresh name in OUT_DIR, then renamed into its place.
void ReplaceFileByFile(const fs::path& out_dir, std::span<const DataFileBytes> files,
                       WriteOutcome& outcome) {
  std::error_code error;
  fs::create_directories(out_dir, error);
  if (error) return Fault(outcome, out_dir, "cannot create: " + error.message());
  const Descriptor folder = OpenFolder(AT_FDCWD, out_dir.string(), true);
  if (!folder) return Fault(outcome, out_dir, "cannot open: " + SystemError());

  system::Temporaries temporaries;  // after the descriptor, so it goes before it
  std::vector<std::string> temporary_names;
  for (const auto& file : files) {
    std::string name;
    Descriptor written(
        temporaries.CreateFreshFile(folder.get(), "." + std::string(file.name) + ".", name));
    if (!written || !WriteAndSync(written, file.bytes)) {
      return Fault(outcome, out_dir / file.name, "cannot write: " + SystemError());
    }
    temporary_names.push_back(name);
  }
  const system::HeldSignals held;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name(files[i].name);
    if (renameat(folder.get(), temporary_names[i].c_str(), folder.get(), name.c_str()) != 0) {
      Fault(outcome, out_dir / name, "cannot write: " + SystemError());
      break;
    }
    temporaries.Forget(folder.get(), temporary_names[i]);
    outcome.replaced.push_back(name);
  }
  if (!outcome.replaced.empty() && fsync(folder.get()) != 0) {
    Fault(outcome, out_dir, "cannot sync: " + SystemError());
  }
}

}  // namespace

WriteOutcome ReplaceDataFiles(const fs::path& out_dir, std::span<const DataFileBytes> files) {
  WriteOutcome outcome;
  if (!OneStepReplacement(out_dir, files, outcome).Run()) {
    ReplaceFileByFile(out_dir, files, outcome);
  }
  return outcome;
}

}  // namespace verdure::datatool
