// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/x_errors.hpp"

#include "system/shared_library.hpp"

namespace verdure::window {
namespace {

// Xlib's error handler and the function that sets it, int (*)(Display*, XErrorEvent*) and
// XSetErrorHandler, without Xlib's header: the window links no Xlib, and runs without X too.
using XErrorHandler = int (*)(void* display, void* error);
using XSetErrorHandlerFunction = XErrorHandler (*)(XErrorHandler);

XErrorHandler g_xlib_handler = nullptr;
bool g_window_gone = false;

int HandleXError(void* display, void* error) {
  if (g_window_gone) return 0;
  return g_xlib_handler != nullptr ? g_xlib_handler(display, error) : 0;
}

}  // namespace

void WatchXErrors() {
  g_window_gone = false;
  // Only the Xlib that SDL loaded, if it did: the window runs on Wayland too.
  system::SharedLibrary xlib = system::SharedLibrary::Load(
      "libX11.so.6", system::SharedLibrary::Unloading::kOnRelease, /*only_if_loaded=*/true);
  XSetErrorHandlerFunction set = nullptr;
  if (!xlib.Bind("XSetErrorHandler", set).Complete()) return;
  const XErrorHandler previous = set(HandleXError);
  // A window opened before this one left this handler in place.
  if (previous != HandleXError) g_xlib_handler = previous;
}

void IgnoreXErrorsFromNowOn() {
  g_window_gone = true;
}

}  // namespace verdure::window
