// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_display.hpp"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cmath>
#include <optional>

#include "frame/blink.hpp"
#include "web/browser_key_codes.hpp"

// What the page does for the display (web_display.js). The waits hand control back to the
// page's event loop until they end (Asyncify).
extern "C" {
void verdure_web_paint(const std::uint32_t* pixels, int width, int first_line, int line_count);
void verdure_web_mirror_row(int row, const char* text, int size);
void verdure_web_announce(const char* text, int size);
void verdure_web_wait_for_key();
void verdure_web_wake_for_key();
void verdure_web_bell(int hertz, double seconds);
void verdure_web_await_restart();
}

namespace verdure::web {
namespace {

using Clock = std::chrono::steady_clock;
using window::kFrameHeight;

// The PC's beep, as the window sounds it.
constexpr int kBellHertz = 896;
constexpr double kBellSeconds = 31.0 / 64.0;

WebDisplay* current_display = nullptr;
// What the page asked for so far, also before the display exists.
PageSettings page_settings;

// A frame pixel, 0xAARRGGBB, as the canvas's four bytes R, G, B, A in memory.
constexpr std::uint32_t CanvasPixelOf(window::Pixel pixel) {
  return 0xFF000000u | (pixel & 0x0000FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
}
static_assert(CanvasPixelOf(0xFF112233u) == 0xFF332211u);

}  // namespace

WebDisplay::WebDisplay(const window::Font& font)
    : settings_(page_settings),
      screen_(font, page_settings.minimum_contrast),
      blink_start_(Clock::now()) {
  current_display = this;
}

WebDisplay::~WebDisplay() {
  StopBlink();
  current_display = nullptr;
}

WebDisplay* WebDisplay::Current() {
  return current_display;
}

void WebDisplay::Show(const console::ScreenModel& model) {
  Paint(screen_.Update(model, Phase()));
  Mirror(model);
  ScheduleBlink();
}

void WebDisplay::Mirror(const console::ScreenModel& model) {
  const ScreenReading::Update update = reading_.Follow(model, focus_);
  for (int row = 0; row < console::kRows; ++row) {
    if (!update.rows.test(static_cast<std::size_t>(row))) continue;
    const std::string& text = reading_.row(row);
    verdure_web_mirror_row(row, text.data(), static_cast<int>(text.size()));
  }
  if (!update.announcement.empty()) {
    verdure_web_announce(update.announcement.data(), static_cast<int>(update.announcement.size()));
  }
}

void WebDisplay::Apply(const PageSettings& settings) {
  const bool recoloured = settings.minimum_contrast != settings_.minimum_contrast;
  settings_ = settings;
  if (recoloured) screen_.SetMinimumContrast(settings.minimum_contrast);
  StopBlink();
  if (!screen_.drawn()) return;
  Paint(screen_.Update(Phase()));
  ScheduleBlink();
}

// Steadily shown where the visitor asked for less motion, and once the program has ended.
window::BlinkPhase WebDisplay::Phase() const {
  if (settings_.steady || ended_) return window::BlinkPhase{};
  return window::BlinkPhaseAt(Clock::now() - blink_start_);
}

void WebDisplay::StopBlink() {
  if (blink_timer_ == 0) return;
  emscripten_clear_timeout(blink_timer_);
  blink_timer_ = 0;
}

void WebDisplay::Paint(const window::FrameChange& change) {
  if (!change.Any()) return;
  const window::Frame& frame = screen_.frame();
  const int width = frame.width;
  canvas_.resize(static_cast<std::size_t>(width * kFrameHeight));
  // Each run of changed lines is converted and put on the canvas in one piece.
  for (int line = 0; line < kFrameHeight;) {
    if (!change.lines[static_cast<std::size_t>(line)]) {
      ++line;
      continue;
    }
    const int first = line;
    for (; line < kFrameHeight && change.lines[static_cast<std::size_t>(line)]; ++line) {
      const auto start = static_cast<std::size_t>(line * width);
      for (std::size_t at = start; at < start + static_cast<std::size_t>(width); ++at) {
        canvas_[at] = CanvasPixelOf(frame.pixels[at]);
      }
    }
    verdure_web_paint(canvas_.data() + first * width, width, first, line - first);
  }
}

// Sets the timer for the next turn of the blink phase, when something on the screen blinks.
void WebDisplay::ScheduleBlink() {
  StopBlink();
  if (settings_.steady || settings_.hidden || ended_) return;
  const std::chrono::nanoseconds elapsed = Clock::now() - blink_start_;
  const std::chrono::nanoseconds next =
      window::NextBlinkChange(elapsed, screen_.HasBlinkingCharacters(), screen_.ShowsCursor());
  if (next == std::chrono::nanoseconds::max()) return;
  const double delay = std::ceil(std::chrono::duration<double, std::milli>(next - elapsed).count());
  blink_timer_ = emscripten_set_timeout(&WebDisplay::TurnBlink, delay, this);
}

void WebDisplay::TurnBlink(void* display) {
  WebDisplay& self = *static_cast<WebDisplay*>(display);
  self.blink_timer_ = 0;
  self.Paint(self.screen_.Update(self.Phase()));
  self.ScheduleBlink();
}

void WebDisplay::ReadKeys(console::KeyQueue& queue, bool wait) {
  while (wait && typed_.empty()) {
    waiting_for_key_ = true;
    verdure_web_wait_for_key();
    waiting_for_key_ = false;
  }
  queue.insert(queue.end(), typed_.begin(), typed_.end());
  typed_.clear();
}

bool WebDisplay::Press(const window::KeyPress& press) {
  if (LeftToBrowser(press)) return false;
  const window::PressResult result = window::KeyOfPress(press);
  std::optional<console::Key> key = result.key;
  if (!key && !result.text_taken && press.character != 0) {
    key = window::KeyOfText(press.character);
  }
  if (key) {
    typed_.push_back(*key);
    if (waiting_for_key_) verdure_web_wake_for_key();
  }
  return key.has_value() || result.text_taken;
}

void WebDisplay::Bell() {
  verdure_web_bell(kBellHertz, kBellSeconds);
}

void WebDisplay::Pause(std::chrono::milliseconds duration) {
  emscripten_sleep(static_cast<unsigned>(duration.count()));
}

void WebDisplay::AwaitRestart() {
  // The last screen stays as the program left it, without blinking.
  ended_ = true;
  StopBlink();
  if (screen_.drawn()) Paint(screen_.Update(Phase()));
  verdure_web_await_restart();
  ended_ = false;
  typed_.clear();
}

}  // namespace verdure::web

// The page's key presses (page.js). They come while the program sleeps, so the page calls the
// export itself: Emscripten's ccall takes any call made during a sleep for one that went to
// sleep, and answers a promise. The KeyboardEvent's `code` is written into the buffer first;
// `character` is the one character that the event's `key` names, or 0; `modifiers` are the
// bits below, which page.js names too; the answer is 1 when the program took the key.
namespace {

constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
constexpr int kNumLock = 8;

// Longer than any KeyboardEvent code ("MediaTrackPrevious" is among the longest).
constexpr std::size_t kKeyCodeSize = 32;
char key_code[kKeyCodeSize];

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* verdure_web_key_code() {
  return key_code;
}

extern "C" EMSCRIPTEN_KEEPALIVE int verdure_web_key_down(int character, int modifiers) {
  verdure::web::WebDisplay* display = verdure::web::WebDisplay::Current();
  if (display == nullptr) return 0;
  key_code[kKeyCodeSize - 1] = '\0';
  const verdure::window::KeyPress press = {.key = verdure::web::PhysicalKeyOf(key_code),
                                           .character = static_cast<char32_t>(character),
                                           .modifiers = {.shift = (modifiers & kShift) != 0,
                                                         .ctrl = (modifiers & kCtrl) != 0,
                                                         .alt = (modifiers & kAlt) != 0,
                                                         .num_lock = (modifiers & kNumLock) != 0}};
  return display->Press(press) ? 1 : 0;
}

// The page's settings (page.js): `minimum_contrast` 0 for the VGA's exact colours, `steady`
// for less motion, `hidden` while the page is not seen.
extern "C" EMSCRIPTEN_KEEPALIVE void verdure_web_settings(double minimum_contrast, int steady,
                                                          int hidden) {
  verdure::web::page_settings = {
      .minimum_contrast = minimum_contrast > 0 ? std::optional(minimum_contrast) : std::nullopt,
      .steady = steady != 0,
      .hidden = hidden != 0};
  if (verdure::web::WebDisplay* display = verdure::web::WebDisplay::Current()) {
    display->Apply(verdure::web::page_settings);
  }
}
