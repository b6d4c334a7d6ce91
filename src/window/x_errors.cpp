#include "window/x_errors.hpp"

#include <dlfcn.h>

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
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  if (auto set = reinterpret_cast<XSetErrorHandlerFunction>(dlsym(xlib, "XSetErrorHandler"))) {
    const XErrorHandler previous = set(HandleXError);
    // A window opened before this one left this handler in place.
    if (previous != HandleXError) g_xlib_handler = previous;
  }
  dlclose(xlib);
}

void IgnoreXErrorsFromNowOn() {
  g_window_gone = true;
}

}  // namespace verdure::window
