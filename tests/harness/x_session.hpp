// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in a window, for the end-to-end tests and the benchmark: an X server of
// its own (Xvfb), a program started in it, its window found, shot and closed.
//
//   XvfbServer server(1280, 1024);
//   WindowProgram program(server, {VERDURE_BINARY, "--window"}, directory);
//   XConnection x(server.display());
//   const Window window = x.WindowOf(program.pid());
//   const Screenshot shot = TakeScreenshot(server.display(), window);  // with xwd
//
// Every wait has a timeout; a test that polls does so here, never the program.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/frame.hpp"

namespace verdure::window::test {

using namespace std::chrono_literals;

// Long enough for a loaded machine and a sanitizer build.
inline constexpr std::chrono::milliseconds kXPatience = 15s;

class XSessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether a program is installed where the tests look for it.
bool Installed(const char* path);

class XvfbServer {
 public:
  // A screen of `width` x `height` pixels, 24-bit TrueColor, reachable only locally.
  XvfbServer(int width, int height);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& display() const { return display_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A program on the X server, in `directory`, with a small fixed environment and `environment`
// (NAME=VALUE) over it.
class WindowProgram {
 public:
  WindowProgram(const XvfbServer& server, const std::vector<std::string>& argv,
                const std::filesystem::path& directory,
                const std::vector<std::string>& environment = {});
  // The moment just before the program was started.
  std::chrono::steady_clock::time_point started() const { return started_; }
  // Kills the program if it still runs.
  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status once the program ended by itself; nothing on timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kXPatience);
  // Whatever the program wrote on standard error so far.
  std::string ErrorOutput();

 private:
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
  int error_fd_ = -1;
  std::string error_output_;
  bool reaped_ = false;
};

class XConnection {
 public:
  explicit XConnection(const std::string& display);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  ::Display* get() const { return display_; }

  // The top-level window the process shows, once it is mapped; throws on timeout.
  Window WindowOf(pid_t pid, std::chrono::milliseconds timeout = kXPatience);
  // Asks the window to close, as a window manager's close button does.
  void Close(Window window);
  void Resize(Window window, int width, int height);
  // The window's size now.
  std::pair<int, int> SizeOf(Window window);

 private:
  ::Display* display_;
};

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // 0xFFRRGGBB
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The window's content as `xwd` dumps it.
Screenshot TakeScreenshot(const std::string& display, Window window);

}  // namespace verdure::window::test
