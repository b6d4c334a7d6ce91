// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/x_probe.hpp"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>

#include "harness/x_session.hpp"

namespace verdure::window::test {
namespace {

// Rows of a drawn rectangle looked at for anything but black: enough to meet any screen's
// text or picture, few enough to take no time.
constexpr int kRowsLookedAt = 16;

}  // namespace

// Leaves the probe ready to report drawing. With raw rectangles each drawing operation sends its
// own event, so nothing has to be subtracted from the damage before the next one is reported.
XProbe::XProbe(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw XSessionError("cannot connect to the X server " + display);
  int error_base = 0;
  int major = 0;
  int minor = 0;
  // `damage_event_` receives the extension's event base, which the server assigns; NextDrawing
  // adds XDamageNotify to it to recognise reports.
  if (XDamageQueryExtension(display_, &damage_event_, &error_base) == 0 ||
      XTestQueryExtension(display_, &error_base, &error_base, &major, &minor) == 0) {
    throw XSessionError("the X server has no DAMAGE or XTEST extension");
  }
  // The root window's damage is the whole screen's: every window's drawing.
  damage_ = XDamageCreate(display_, DefaultRootWindow(display_), XDamageReportRawRectangles);
  // The round trip makes sure the server watches for damage before the constructor returns, so
  // drawing caused afterwards is not missed.
  XSync(display_, False);
}

XProbe::~XProbe() {
  XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

void XProbe::Focus(Window window) {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

// The clock is read before the request is queued, so a latency counted from it includes the
// sending. XFlush sends the key at once without waiting for a reply, which would add a round trip
// to the timing.
XProbe::Clock::time_point XProbe::PressOnly(KeySym keysym) {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  const Clock::time_point sent = Clock::now();
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XFlush(display_);
  return sent;
}

void XProbe::Release(KeySym keysym) {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), False, CurrentTime);
  XFlush(display_);
}

XProbe::Clock::time_point XProbe::Press(KeySym keysym) {
  const Clock::time_point sent = PressOnly(keysym);
  Release(keysym);
  return sent;
}

// Queued events are looked at before the deadline, so a report that is already there is returned
// even when the deadline has passed; Forget relies on this. The time given is when the event was
// taken from the queue.
std::optional<XProbe::Drawing> XProbe::NextDrawing(Clock::time_point deadline) {
  for (;;) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != damage_event_ + XDamageNotify) continue;
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      return Drawing{Clock::now(), damage.area};
    }
    // Rounded up: with 0.4 ms left, poll waits 1 ms instead of the loop ending early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd readable{ConnectionNumber(display_), POLLIN, 0};
    poll(&readable, 1, static_cast<int>(left.count()));
  }
}

bool XProbe::ShowsAnything(const XRectangle& area) {
  const int rows = std::min<int>(area.height, kRowsLookedAt);
  for (int row = 0; row < rows; ++row) {
    // Spreads the rows evenly from the first to the last: a height of 31 gives 16 rows at offsets
    // 0, 2, 4 up to 30. A single row would divide by zero, hence its own case.
    const int y = area.y + (rows == 1 ? 0 : row * (area.height - 1) / (rows - 1));
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, y, area.width, 1,
                              AllPlanes, ZPixmap);
    if (image == nullptr) continue;
    bool seen = false;
    // The mask drops the byte above the 24 colour bits, which says nothing about what is seen.
    for (int x = 0; x < area.width && !seen; ++x) seen = (XGetPixel(image, x, 0) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    if (seen) return true;
  }
  return false;
}

std::optional<XProbe::Clock::time_point> XProbe::FirstVisibleDrawing(
    std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (const std::optional<Drawing> drawing = NextDrawing(deadline)) {
    if (ShowsAnything(drawing->area)) return drawing->at;
  }
  return std::nullopt;
}

std::optional<XProbe::Clock::time_point> XProbe::Settle(std::chrono::milliseconds quiet,
                                                        std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  std::optional<Drawing> last = NextDrawing(deadline);
  if (!last) return std::nullopt;
  // Each drawing moves the quiet period on, but never past the overall deadline.
  while (const std::optional<Drawing> next = NextDrawing(std::min(last->at + quiet, deadline))) {
    last = next;
  }
  return last->at;
}

int XProbe::CountFrames(std::chrono::milliseconds duration, std::chrono::milliseconds quiet) {
  const Clock::time_point end = Clock::now() + duration;
  int frames = 0;
  std::optional<Clock::time_point> last;
  while (const std::optional<Drawing> drawing = NextDrawing(end)) {
    // With `quiet` at 5 ms, drawings at 0, 2, 4 and 12 ms are two frames: only the last gap, 8 ms,
    // is longer.
    if (!last || drawing->at - *last > quiet) ++frames;
    last = drawing->at;
  }
  return frames;
}

void XProbe::Forget() {
  // The round trip brings in the reports of all that the server has drawn so far; the loop then
  // empties the queue without waiting.
  XSync(display_, False);
  while (NextDrawing(Clock::now())) {
  }
}

}  // namespace verdure::window::test
