// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/shared_library.hpp"

#include <dlfcn.h>

namespace verdure::system {

// Opens a library with dlopen and looks its symbols up with dlsym; a failed open leaves the handle
// null, and Find then returns null without calling dlsym.
SharedLibrary SharedLibrary::Load(const char* name, Unloading unloading, bool only_if_loaded) {
  SharedLibrary library;
  library.name_ = name;
  const int flags = RTLD_NOW | RTLD_LOCAL | (only_if_loaded ? RTLD_NOLOAD : 0) |
                    (unloading == Unloading::kNever ? RTLD_NODELETE : 0);
  if (void* handle = dlopen(name, flags)) {
    library.handle_ = std::shared_ptr<void>(handle, [](void* opened) { dlclose(opened); });
  }
  return library;
}

void* SharedLibrary::Find(const char* symbol) {
  void* found = handle_ != nullptr ? dlsym(handle_.get(), symbol) : nullptr;
  // Later misses change nothing: with "a" then "b" absent, "a" stays.
  if (found == nullptr && missing_.empty()) missing_ = symbol;
  return found;
}

}  // namespace verdure::system
