// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/session_bus.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace verdure::window {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

// An address of no transport the D-Bus library knows: connecting fails, and nothing starts.
constexpr const char* kNoBus = "disabled:";

}  // namespace

void KeepSessionBusFromLaunching() {
  const char* address = std::getenv(kAddressVariable);
  if (address != nullptr && *address != '\0') return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/') {
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    if (stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
      setenv(kAddressVariable, ("unix:path=" + socket).c_str(), 1);
      return;
    }
  }
  setenv(kAddressVariable, kNoBus, 1);
}

}  // namespace verdure::window
