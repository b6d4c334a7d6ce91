// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_display.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/program_end.hpp"
#include "console/utf8.hpp"
#include "window/bell.hpp"
#include "window/blink.hpp"
#include "window/icon.hpp"
#include "window/pc_keys.hpp"
#include "window/screen_frame.hpp"
#include "window/sharp_scaler.hpp"
#include "window/x_errors.hpp"

namespace verdure::window {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "verdure";
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;
// Where the display cannot say its size.
constexpr int kUsualUsableWidth = 1280;
constexpr int kUsualUsableHeight = 960;
constexpr Pixel kBlack = ColourPixel(console::kBlack);

bool HasVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL's scancodes are the USB HID keyboard usages.
KeyPress PressOf(const SDL_Keysym& keysym) {
  const SDL_Keycode symbol = keysym.sym;
  const bool is_character = (symbol & SDLK_SCANCODE_MASK) == 0 && symbol > 0 && symbol < 0x110000;
  return {.key = static_cast<PhysicalKey>(keysym.scancode),
          .character = is_character ? static_cast<char32_t>(symbol) : U'\0',
          .modifiers = {.shift = (keysym.mod & KMOD_SHIFT) != 0,
                        .ctrl = (keysym.mod & KMOD_CTRL) != 0,
                        .alt = (keysym.mod & KMOD_LALT) != 0,
                        .num_lock = (keysym.mod & KMOD_NUM) != 0}};
}

// Surfaces whose pixels are the frame's own, alpha ignored or opaque.
bool TakesPixelsAsTheyAre(const SDL_Surface& surface) {
  const Uint32 format = surface.format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

struct WindowDisplay::State {
  explicit State(const Font& font) : sdl(SdlLibrary::Load()), screen(font), bell(*sdl) {}
  ~State();

  void Open();
  void Present(const FrameChange& change);
  void HandleEvent(const SDL_Event& event);
  void HandleWaitingEvents();
  void WaitUntil(std::optional<Clock::time_point> deadline);
  void ToggleFullScreen();
  void SetIcon(const console::ScreenModel& model);
  void PlaceTextInput();
  BlinkPhase PhaseAt(Clock::time_point now) const { return BlinkPhaseAt(now - blink_start); }
  std::optional<Clock::time_point> NextBlinkChange(Clock::time_point now) const;

  std::unique_ptr<const SdlLibrary> sdl;
  bool initialised = false;
  SDL_Window* window = nullptr;
  ScreenFrame screen;
  std::optional<SharpScaler> scaler;
  Placement placement;
  int surface_width = 0;
  int surface_height = 0;
  std::vector<Pixel> staging;  // scaled pixels, for a surface of another pixel format
  bool repaint = true;         // the whole window is drawn at the next presentation
  bool exposed = false;        // the window is to be shown again as it is
  bool icon_set = false;
  Clock::time_point blink_start = Clock::now();
  console::KeyQueue typed;  // keys read from events and not yet handed out
  bool text_taken = false;  // the last key press was taken whole: drop the text it makes
  console::Focus focus;     // as last noted
  window::Bell bell;
};

WindowDisplay::State::~State() {
  IgnoreXErrorsFromNowOn();
  if (window != nullptr) sdl->SDL_DestroyWindow(window);
  if (initialised) sdl->SDL_Quit();
}

void WindowDisplay::State::Open() {
  // A signal ends the program as it would any other; SDL would make it a window close.
  sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A reference to read at leisure has no reason to hold off the screen saver.
  sdl->SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  sdl->SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
  // The frame is scaled in software and written straight into the window system's own
  // buffer; SDL would otherwise back the window with OpenGL, which on a machine without a
  // graphics card is a software renderer of a thread per processor and a hundred megabytes.
  sdl->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Only a window system shows the window: SDL would otherwise fall back to drawing nowhere.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    const char* drivers = HasVariable("DISPLAY")           ? "x11,wayland"
                          : HasVariable("WAYLAND_DISPLAY") ? "wayland"
                                                           : nullptr;
    if (drivers == nullptr) {
      throw WindowUnavailable(
          "la finestra non si può aprire: non c'è uno schermo grafico (né DISPLAY né "
          "WAYLAND_DISPLAY sono impostate).");
    }
    sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
  }
  WatchXErrors();
  if (sdl->SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw WindowUnavailable(std::string("la finestra non si può aprire: ") + sdl->SDL_GetError());
  }
  initialised = true;
  SDL_Rect usable{0, 0, kUsualUsableWidth, kUsualUsableHeight};
  if (sdl->SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    usable = {0, 0, kUsualUsableWidth, kUsualUsableHeight};
  }
  const WindowSize size = InitialWindowSize(usable.w, usable.h);
  window = sdl->SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                 size.height, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    throw WindowUnavailable(std::string("la finestra non si può aprire: ") + sdl->SDL_GetError());
  }
  sdl->SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
  if (sdl->SDL_GetWindowSurface(window) == nullptr) {
    throw WindowUnavailable(std::string("la finestra non si può disegnare: ") +
                            sdl->SDL_GetError());
  }
  sdl->SDL_StartTextInput();
}

// --- Drawing ---

void WindowDisplay::State::Present(const FrameChange& change) {
  if (!screen.drawn()) return;
  SDL_Surface* surface = sdl->SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const Frame& frame = screen.frame();
  const bool whole = repaint || change.reshaped || surface->w != surface_width ||
                     surface->h != surface_height || !scaler ||
                     scaler->source_width() != frame.width;
  if (!whole && !change.Any()) return;
  if (whole) {
    surface_width = surface->w;
    surface_height = surface->h;
    placement = PlaceFrame(surface->w, surface->h);
    scaler.emplace(frame.width, placement.width, placement.height);
    PlaceTextInput();
  }
  if (placement.width <= 0 || placement.height <= 0) return;
  const bool direct = TakesPixelsAsTheyAre(*surface);
  if (SDL_MUSTLOCK(surface) && sdl->SDL_LockSurface(surface) != 0) return;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const int pitch = surface->pitch;
  if (whole) {
    // Black around the frame; its own pixels are written over it next.
    const std::vector<Pixel> black(static_cast<std::size_t>(surface->w), kBlack);
    for (int y = 0; y < surface->h; ++y) {
      if (direct) {
        std::copy(black.begin(), black.end(), reinterpret_cast<Pixel*>(pixels + y * pitch));
      } else {
        sdl->SDL_ConvertPixels(surface->w, 1, SDL_PIXELFORMAT_ARGB8888, black.data(),
                               surface->w * 4, surface->format->format, pixels + y * pitch, pitch);
      }
    }
  }
  std::bitset<kFrameHeight> lines = change.lines;
  if (whole) lines.set();
  std::uint8_t* placed =
      pixels + placement.y * pitch + placement.x * surface->format->BytesPerPixel;
  std::vector<RowSpan> spans;
  if (direct) {
    spans = scaler->Scale(frame, lines, reinterpret_cast<Pixel*>(placed), pitch / 4);
  } else {
    staging.resize(static_cast<std::size_t>(placement.width * placement.height));
    spans = scaler->Scale(frame, lines, staging.data(), placement.width);
    for (const RowSpan& span : spans) {
      sdl->SDL_ConvertPixels(placement.width, span.count, SDL_PIXELFORMAT_ARGB8888,
                             staging.data() + span.first * placement.width, placement.width * 4,
                             surface->format->format, placed + span.first * pitch, pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) sdl->SDL_UnlockSurface(surface);
  if (whole) {
    sdl->SDL_UpdateWindowSurface(window);
  } else {
    std::vector<SDL_Rect> rects;
    for (const RowSpan& span : spans) {
      rects.push_back({placement.x, placement.y + span.first, placement.width, span.count});
    }
    sdl->SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
  }
  repaint = false;
}

void WindowDisplay::State::PlaceTextInput() {
  if (focus.kind == console::FocusKind::kNone) return;
  const Placement cell = CellPlace(placement, focus.row, focus.column);
  SDL_Rect rect{cell.x, cell.y, cell.width, cell.height};
  sdl->SDL_SetTextInputRect(&rect);
}

void WindowDisplay::State::SetIcon(const console::ScreenModel& model) {
  std::vector<Pixel> icon = IconOf(model);
  SDL_Surface* surface = sdl->SDL_CreateRGBSurfaceWithFormatFrom(
      icon.data(), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  sdl->SDL_SetWindowIcon(window, surface);
  sdl->SDL_FreeSurface(surface);
  icon_set = true;
}

void WindowDisplay::State::ToggleFullScreen() {
  const bool full = (sdl->SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  sdl->SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaint = true;
}

// --- Events ---

void WindowDisplay::State::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw console::ProgramEnd{0};
    case SDL_KEYDOWN: {
      const PressResult result = KeyOfPress(PressOf(event.key.keysym));
      text_taken = result.text_taken;
      if (result.toggles_full_screen) ToggleFullScreen();
      if (result.key) typed.push_back(*result.key);
      break;
    }
    case SDL_KEYUP:
      text_taken = false;
      break;
    case SDL_TEXTINPUT: {
      if (text_taken) break;
      const std::string_view text = event.text.text;
      for (std::size_t at = 0; at < text.size();) {
        // A byte that starts no character is passed over on its own.
        const auto character = utf8::DecodeAt(text, at);
        at += character ? character->length : 1;
        if (!character) continue;
        if (const std::optional<console::Key> key = KeyOfText(character->code_point)) {
          typed.push_back(*key);
        }
      }
      break;
    }
    case SDL_WINDOWEVENT:
      // SDL ends with a quit when the last window closes; the close itself is enough here.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw console::ProgramEnd{0};
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) repaint = true;
      // Uncovered, or shown for the first time: the surface still holds what it showed.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
      break;
    default:
      break;
  }
}

void WindowDisplay::State::HandleWaitingEvents() {
  SDL_Event event;
  while (sdl->SDL_PollEvent(&event) == 1) HandleEvent(event);
  if (repaint) {
    Present({});
  } else if (exposed && screen.drawn()) {
    sdl->SDL_UpdateWindowSurface(window);
  }
  exposed = false;
}

std::optional<Clock::time_point> WindowDisplay::State::NextBlinkChange(
    Clock::time_point now) const {
  const std::chrono::nanoseconds next = window::NextBlinkChange(
      now - blink_start, screen.HasBlinkingCharacters(), screen.ShowsCursor());
  if (next == std::chrono::nanoseconds::max()) return std::nullopt;
  return blink_start + next;
}

// Sleeps until an event comes or `deadline` passes, turning the blink phase and ending the
// bell's sound on the way, and handles the events that came.
void WindowDisplay::State::WaitUntil(std::optional<Clock::time_point> deadline) {
  for (;;) {
    const Clock::time_point now = Clock::now();
    bell.CloseIfPlayed(now);
    if (screen.drawn()) Present(screen.Update(PhaseAt(now)));
    if (deadline && now >= *deadline) return;
    std::optional<Clock::time_point> wake = deadline;
    for (const std::optional<Clock::time_point>& other : {NextBlinkChange(now), bell.ends_at()}) {
      if (other && (!wake || *other < *wake)) wake = other;
    }
    int timeout = -1;
    if (wake) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - now).count();
      timeout = static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
    }
    SDL_Event event;
    if (sdl->SDL_WaitEventTimeout(&event, timeout) == 1) {
      HandleEvent(event);
      HandleWaitingEvents();
      return;
    }
  }
}

// --- Display ---

WindowDisplay::WindowDisplay(const Font& font) : state_(std::make_unique<State>(font)) {
  state_->Open();
}

WindowDisplay::~WindowDisplay() = default;

void WindowDisplay::Show(const console::ScreenModel& model) {
  State& state = *state_;
  if (!state.icon_set && model.mode == console::DisplayMode::kPicture) state.SetIcon(model);
  state.Present(state.screen.Update(model, state.PhaseAt(Clock::now())));
}

void WindowDisplay::ReadKeys(console::KeyQueue& queue, bool wait) {
  State& state = *state_;
  state.HandleWaitingEvents();
  while (wait && state.typed.empty()) state.WaitUntil(std::nullopt);
  queue.insert(queue.end(), state.typed.begin(), state.typed.end());
  state.typed.clear();
}

void WindowDisplay::NoteFocus(const console::Focus& focus) {
  if (focus == state_->focus) return;
  state_->focus = focus;
  state_->PlaceTextInput();
}

void WindowDisplay::Bell() {
  state_->bell.Ring();
}

void WindowDisplay::Pause(std::chrono::milliseconds duration) {
  State& state = *state_;
  const Clock::time_point end = Clock::now() + duration;
  state.HandleWaitingEvents();
  // Keys typed meanwhile stay with the display until they are asked for.
  while (Clock::now() < end) state.WaitUntil(end);
}

SDL_Window* WindowDisplay::sdl_window() const {
  return state_->window;
}

}  // namespace verdure::window
