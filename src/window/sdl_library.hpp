// SPDX-License-Identifier: GPL-3.0-or-later
// SDL2, loaded when the window opens.
//
// The program links no SDL: Debian's libSDL2 brings the libraries of every sound and video
// system with it, which would cost the terminal back end, used far more often, most of its
// start-up time and memory. Only SDL's headers are used to build; the window's functions are
// looked up here (dlopen), where the window is asked for.
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>

namespace verdure::window {

// The window cannot open; `what()` says why, for standard error.
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every SDL function the window calls.
#define VERDURE_SDL_FUNCTIONS(F)        \
  F(SDL_Init)                           \
  F(SDL_InitSubSystem)                  \
  F(SDL_QuitSubSystem)                  \
  F(SDL_Quit)                           \
  F(SDL_GetError)                       \
  F(SDL_SetHint)                        \
  F(SDL_GetDisplayUsableBounds)         \
  F(SDL_CreateWindow)                   \
  F(SDL_DestroyWindow)                  \
  F(SDL_GetWindowSurface)               \
  F(SDL_UpdateWindowSurface)            \
  F(SDL_UpdateWindowSurfaceRects)       \
  F(SDL_GetWindowFlags)                 \
  F(SDL_SetWindowFullscreen)            \
  F(SDL_SetWindowIcon)                  \
  F(SDL_SetWindowMinimumSize)           \
  F(SDL_CreateRGBSurfaceWithFormatFrom) \
  F(SDL_FreeSurface)                    \
  F(SDL_LockSurface)                    \
  F(SDL_UnlockSurface)                  \
  F(SDL_ConvertPixels)                  \
  F(SDL_PollEvent)                      \
  F(SDL_WaitEventTimeout)               \
  F(SDL_StartTextInput)                 \
  F(SDL_SetTextInputRect)               \
  F(SDL_OpenAudioDevice)                \
  F(SDL_QueueAudio)                     \
  F(SDL_PauseAudioDevice)               \
  F(SDL_CloseAudioDevice)

struct SdlLibrary {
#define VERDURE_SDL_POINTER(name) decltype(&::name) name = nullptr;
  VERDURE_SDL_FUNCTIONS(VERDURE_SDL_POINTER)
#undef VERDURE_SDL_POINTER

  // The library with every function found; throws WindowUnavailable where it is missing.
  static std::unique_ptr<const SdlLibrary> Load();
};

}  // namespace verdure::window
