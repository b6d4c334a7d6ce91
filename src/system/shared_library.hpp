// SPDX-License-Identifier: GPL-3.0-or-later
// A library loaded at run time (dlopen) and its functions looked up by name, for the
// libraries the program uses only on some terminals or in the window, so that the others
// never pay for loading them.
#pragma once

#include <memory>
#include <string>

namespace verdure::system {

class SharedLibrary {
 public:
  enum class Unloading {
    kOnRelease,  // closed when the last holder goes
    kNever,      // kept for the life of the process: libraries that leave handlers behind
  };

  // The library of that name, or an empty one where it cannot be loaded. With
  // `only_if_loaded`, only a library the process has loaded already is found.
  static SharedLibrary Load(const char* name, Unloading unloading, bool only_if_loaded = false);

  explicit operator bool() const { return handle_ != nullptr; }
  const std::string& name() const { return name_; }

  // Points `function` at the library's function `symbol`; the first symbol missing is kept
  // (`missing`) and leaves its function null. Chains, so that a list of bindings reads as
  // one statement.
  template <typename Function>
  SharedLibrary& Bind(const char* symbol, Function& function) {
    function = reinterpret_cast<Function>(Find(symbol));
    return *this;
  }
  // The first function not found; empty when every one was (and the library loaded).
  const std::string& missing() const { return missing_; }
  // Loaded, and every function bound.
  bool Complete() const { return handle_ != nullptr && missing_.empty(); }

 private:
  void* Find(const char* symbol);

  std::shared_ptr<void> handle_;
  std::string name_;
  std::string missing_;
};

}  // namespace verdure::system
