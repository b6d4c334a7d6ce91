// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/sdl_library.hpp"

#include <dlfcn.h>

#include <string>

namespace verdure::window {
namespace {

// The library's name in its stable interface, that of every SDL 2 release.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

template <typename Function>
bool Bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

std::unique_ptr<const SdlLibrary> SdlLibrary::Load() {
  // Never unloaded: SDL may leave handlers behind in the libraries it loads itself.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    throw WindowUnavailable(std::string("la finestra richiede la libreria ") + kLibraryName +
                            ",\nche non si trova: installa il pacchetto libsdl2-2.0-0.");
  }
  auto library = std::make_unique<SdlLibrary>();
  const char* missing = nullptr;
#define VERDURE_SDL_BIND(name) \
  if (missing == nullptr && !Bind(handle, #name, library->name)) missing = #name;
  VERDURE_SDL_FUNCTIONS(VERDURE_SDL_BIND)
#undef VERDURE_SDL_BIND
  if (missing != nullptr) {
    throw WindowUnavailable(std::string("la libreria ") + kLibraryName +
                            " è troppo vecchia: manca " + missing + ".");
  }
  return library;
}

}  // namespace verdure::window
