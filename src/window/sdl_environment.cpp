// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/sdl_environment.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace verdure::window {
namespace {

// Gives two environment variables a value where the user gave none. setenv changes state shared by
// the whole process, so this belongs before other threads that may read the environment.
constexpr const char* kBusAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

// An address of no transport the D-Bus library knows: connecting fails, and nothing starts.
constexpr const char* kNoBus = "disabled:";

// A variable set to the empty string counts as unset, which is why the setenv calls below pass 1
// to overwrite it.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

void KeepSessionBusFromLaunching() {
  if (IsSet(kBusAddressVariable)) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/') {
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    if (stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
      setenv(kBusAddressVariable, ("unix:path=" + socket).c_str(), 1);
      return;
    }
  }
  setenv(kBusAddressVariable, kNoBus, 1);
}

}  // namespace

void PrepareSdlEnvironment() {
  KeepSessionBusFromLaunching();
  if (!IsSet("XCOMPOSEFILE")) setenv("XCOMPOSEFILE", "/dev/null", 1);
}

}  // namespace verdure::window
