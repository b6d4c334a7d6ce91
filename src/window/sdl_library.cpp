// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/sdl_library.hpp"

#include <string>

#include "system/shared_library.hpp"

namespace verdure::window {
namespace {

// The library's name in its stable interface, that of every SDL 2 release.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

}  // namespace

std::unique_ptr<const SdlLibrary> SdlLibrary::Load() {
  // Never unloaded: SDL may leave handlers behind in the libraries it loads itself.
  system::SharedLibrary library =
      system::SharedLibrary::Load(kLibraryName, system::SharedLibrary::Unloading::kNever);
  if (!library) {
    throw WindowUnavailable(std::string("la finestra richiede la libreria ") + kLibraryName +
                            ",\nche non si trova: installa il pacchetto libsdl2-2.0-0.");
  }
  auto functions = std::make_unique<SdlLibrary>();
#define VERDURE_SDL_BIND(name) library.Bind(#name, functions->name);
  VERDURE_SDL_FUNCTIONS(VERDURE_SDL_BIND)
#undef VERDURE_SDL_BIND
  if (!library.Complete()) {
    throw WindowUnavailable(std::string("la libreria ") + kLibraryName +
                            " è troppo vecchia: manca " + library.missing() + ".");
  }
  return functions;
}

}  // namespace verdure::window
