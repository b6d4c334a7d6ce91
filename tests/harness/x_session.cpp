// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/x_session.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace verdure::window::test {
namespace {

using Clock = std::chrono::steady_clock;

// Absolute paths, since execl makes no search through PATH.
constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXwd = "/usr/bin/xwd";

// The pointers borrow the strings' own buffers, so `strings` must outlive them and stay unchanged
// until execve. The null at the end is how execve finds the end of the list.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The environment of a program started on the server: the sanitizers' options passed on.
std::vector<std::string> EnvironmentFor(const std::string& display) {
  // Built from nothing rather than copied, so the settings of whoever runs the tests do not reach
  // the program.
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=/tmp", "LANG=C.UTF-8",
                                          "DISPLAY=" + display};
  for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    // A variable that is not set is left out, not passed on as empty.
    if (const char* value = std::getenv(passed))
      environment.push_back(std::string(passed) + "=" + value);
  }
  return environment;
}

// Polls every 5 ms, and at least once even with a zero timeout. False means either that time ran
// out or that waitpid failed, for example because the process was reaped before; `status` counts
// only after true.
bool ReapWithin(pid_t pid, std::chrono::milliseconds timeout, int& status) {
  const Clock::time_point end = Clock::now() + timeout;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 || Clock::now() >= end) return false;
    std::this_thread::sleep_for(5ms);
  }
}

// SIGKILL cannot be caught or ignored, so the wait without a timeout ends; it also keeps a zombie
// from staying behind.
void KillAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// A big-endian 32-bit field of the dump's header.
std::uint32_t HeaderField(const std::string& dump, int index) {
  // Field 4 is bytes 16 to 19. The casts to unsigned char keep a byte of 0x80 or more from being
  // sign-extended over the other bytes. The index is not checked here: TakeScreenshot first makes
  // sure the whole header is there.
  const auto at = static_cast<std::size_t>(index) * 4;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(dump[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(dump[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(dump[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(dump[at + 3]));
}

// The 8-bit value of a channel under `mask`.
std::uint32_t Channel(std::uint32_t value, std::uint32_t mask) {
  // A mask without bits would leave the search for its lowest bit without an end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const std::uint32_t bits = mask >> shift;
  // Scales the channel's own range to 0..255. Mask 0xFF0000 gives shift 16 and bits 255, so
  // 0x804020 yields 128; mask 0xF800 gives shift 11 and bits 31, so a channel value of 31 yields
  // 255 and one of 16 yields 131.
  return ((value & mask) >> shift) * 255 / bits;
}

}  // namespace

bool Installed(const char* path) {
  return access(path, X_OK) == 0;
}

// --- Xvfb ---

XvfbServer::XvfbServer(int width, int height) {
  if (!Installed(kXvfb)) throw XSessionError("Xvfb is not installed");
  // A plain pipe, without close-on-exec: the server must inherit the write end under the number
  // passed to it as `-displayfd`.
  int report[2];
  if (pipe(report) != 0) throw XSessionError("pipe");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(report[1]);
  pid_ = fork();
  if (pid_ == 0) {
    close(report[0]);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    // The server picks a free display and writes its number to the pipe.
    execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
          "tcp", "-noreset", static_cast<char*>(nullptr));
    // _exit rather than exit, so a failed exec does not run the test process's exit handlers or
    // flush its copied buffers a second time.
    _exit(127);
  }
  // Once the parent's copy is closed, the server holds the only write end; if it dies, read
  // reports the end of the pipe instead of poll waiting out its time.
  close(report[1]);
  std::string number;
  pollfd readable{report[0], POLLIN, 0};
  char byte = 0;
  // Takes the number byte by byte up to its newline, so "99\n" becomes display ":99". The timeout
  // holds for each byte, not for the whole number.
  while (poll(&readable, 1, static_cast<int>(kXPatience.count())) > 0 &&
         read(report[0], &byte, 1) == 1 && byte != '\n') {
    number += byte;
  }
  close(report[0]);
  // The destructor does not run for an object whose constructor throws, so the child is ended
  // here.
  if (number.empty()) {
    KillAndReap(pid_);
    throw XSessionError("Xvfb did not start");
  }
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  // SIGTERM lets the server remove its lock file and socket; SIGKILL follows only if it has not
  // ended within five seconds.
  kill(pid_, SIGTERM);
  int status = 0;
  if (!ReapWithin(pid_, 5s, status)) KillAndReap(pid_);
}

// --- The program ---

WindowProgram::WindowProgram(const XvfbServer& server, const std::vector<std::string>& argv,
                             const std::filesystem::path& directory,
                             const std::vector<std::string>& extra_environment) {
  // All strings and pointer lists are made before the fork, so the child has nothing left to
  // allocate and only makes system calls until execve.
  std::vector<std::string> arguments = argv;
  std::vector<std::string> environment = EnvironmentFor(server.display());
  for (const std::string& entry : extra_environment) {
    // The name keeps its equals sign: "HOME=/x" replaces the entry that starts with "HOME=" but
    // would leave one such as "HOMEPAGE=" alone. Of two extra entries with the same name the later
    // one wins.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(environment, [&](const std::string& old) { return old.starts_with(name); });
    environment.push_back(entry);
  }
  std::vector<char*> arg_pointers = PointersTo(arguments);
  std::vector<char*> env_pointers = PointersTo(environment);
  const std::string where = directory.string();
  int errors[2];
  // Both ends close on exec, but the copy dup2 makes as standard error does not inherit that flag,
  // so the program keeps just that one.
  if (pipe2(errors, O_CLOEXEC) != 0) throw XSessionError("pipe2");
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ == 0) {
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    // The directory changes before execve, so a relative program path is resolved from there. A
    // failure here ends the child with 126 and a failed execve with 127; WaitForExit reports both
    // like a program's own exit status.
    if (chdir(where.c_str()) != 0) _exit(126);
    execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    _exit(127);
  }
  close(errors[1]);
  error_fd_ = errors[0];
  // Without blocking, ErrorOutput can take what is there and return while the program still runs.
  fcntl(error_fd_, F_SETFL, O_NONBLOCK);
}

WindowProgram::~WindowProgram() {
  // A reaped process no longer owns its number, which the system may give to another one, so it
  // must not be signalled again.
  if (!reaped_) KillAndReap(pid_);
  close(error_fd_);
}

std::optional<int> WindowProgram::WaitForExit(std::chrono::milliseconds timeout) {
  int status = 0;
  if (!ReapWithin(pid_, timeout, status)) return std::nullopt;
  reaped_ = true;
  // A program ended by a signal gives 128 plus its number, as in a shell: a segmentation fault,
  // signal 11, gives 139. The status can be had once, since a later call finds no child to wait
  // for.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string WindowProgram::ErrorOutput() {
  std::array<char, 4096> buffer;
  ssize_t count = 0;
  // Ends at the end of the pipe (0) or when nothing is waiting (-1). The text is gathered in a
  // member, so each call returns everything since the start, not just what is new.
  while ((count = read(error_fd_, buffer.data(), buffer.size())) > 0) {
    error_output_.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return error_output_;
}

// --- X ---

XConnection::XConnection(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw XSessionError("cannot connect to " + display);
}

XConnection::~XConnection() {
  XCloseDisplay(display_);
}

// Searches the root's direct children every 20 ms until one carries the process's number and is
// viewable. It is asked afresh each time because the program creates and maps its window while
// this waits.
Window XConnection::WindowOf(pid_t pid, std::chrono::milliseconds timeout) {
  const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
  const Clock::time_point end = Clock::now() + timeout;
  while (Clock::now() < end) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
      for (unsigned i = 0; i < count; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* value = nullptr;
        // Xlib hands over 32-bit properties as an array of unsigned long, whatever the size of
        // long, hence the cast. The item count is tested before the value is read.
        const bool has_pid =
            XGetWindowProperty(display_, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &left, &value) == Success &&
            value != nullptr && items == 1 &&
            *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid);
        if (value != nullptr) XFree(value);
        XWindowAttributes attributes{};
        if (has_pid && XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
          const Window found = children[i];
          XFree(children);
          return found;
        }
      }
      if (children != nullptr) XFree(children);
    }
    std::this_thread::sleep_for(20ms);
  }
  throw XSessionError("no window of process " + std::to_string(pid));
}

// Sends a request that the program handles itself, so it can run its own closing steps. This
// returns at once; WaitForExit tells when the program has ended.
void XConnection::Close(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

// Does not wait for the program to draw at the new size.
void XConnection::Resize(Window window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFlush(display_);
}

std::pair<int, int> XConnection::SizeOf(Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  return {attributes.width, attributes.height};
}

// --- Screenshots ---

Screenshot TakeScreenshot(const std::string& display, Window window) {
  if (!Installed(kXwd)) throw XSessionError("xwd is not installed");
  const std::string command =
      std::string(kXwd) + " -display " + display + " -silent -id " + std::to_string(window);
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw XSessionError("cannot run xwd");
  std::string dump;
  std::array<char, 65536> buffer;
  std::size_t count = 0;
  // Read to the end before pclose, or xwd could be cut off while still writing.
  while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    dump.append(buffer.data(), count);
  pclose(pipe);
  // The XWD header: 25 big-endian words, then the window's name, then the colour map.
  constexpr int kHeaderWords = 25;
  // HeaderField reads without a bounds check, so all 100 bytes must be there first.
  if (dump.size() < kHeaderWords * 4) throw XSessionError("xwd wrote no image");
  const std::uint32_t header_size = HeaderField(dump, 0);
  const std::uint32_t format = HeaderField(dump, 2);
  const auto width = static_cast<int>(HeaderField(dump, 4));
  const auto height = static_cast<int>(HeaderField(dump, 5));
  // The byte order of the pixels only; the header's own words are big-endian either way.
  const bool msb_first = HeaderField(dump, 7) != 0;
  const std::uint32_t bits_per_pixel = HeaderField(dump, 11);
  const std::uint32_t bytes_per_line = HeaderField(dump, 12);
  const std::uint32_t red_mask = HeaderField(dump, 14);
  const std::uint32_t green_mask = HeaderField(dump, 15);
  const std::uint32_t blue_mask = HeaderField(dump, 16);
  const std::uint32_t colour_count = HeaderField(dump, 19);
  constexpr std::uint32_t kZPixmap = 2;
  if (format != kZPixmap || bits_per_pixel != 32) throw XSessionError("xwd image not 32-bit");
  // The header size already includes the window's name. Each colour map entry takes 12 bytes: a
  // header of 104 bytes and 256 colours put the pixels at 104 + 3072 = 3176.
  const std::size_t data = header_size + colour_count * 12;
  if (dump.size() <
      data + static_cast<std::size_t>(bytes_per_line) * static_cast<std::size_t>(height)) {
    throw XSessionError("xwd image cut short");
  }
  Screenshot shot{width, height, std::vector<Pixel>(static_cast<std::size_t>(width * height))};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows are stepped by the dump's own line length, which may include padding. With pixels at
      // 3176 and 5120 bytes a line, x 3 in row 2 is at 3176 + 10240 + 12 = 13428.
      const std::size_t at =
          data + static_cast<std::size_t>(y) * bytes_per_line + static_cast<std::size_t>(x) * 4;
      std::uint32_t value = 0;
      for (int byte = 0; byte < 4; ++byte) {
        const auto part = static_cast<std::uint32_t>(
            static_cast<unsigned char>(dump[at + static_cast<std::size_t>(byte)]));
        // Bytes 30 20 10 00 (hex) with the least significant first, or 00 10 20 30 with the most
        // significant first, both give 0x00102030.
        value |= msb_first ? part << (24 - 8 * byte) : part << (8 * byte);
      }
      // The top byte is set to opaque, so shots compare equal whatever the dump holds there.
      shot.pixels[static_cast<std::size_t>(y * width + x)] =
          0xFF000000u | Channel(value, red_mask) << 16 | Channel(value, green_mask) << 8 |
          Channel(value, blue_mask);
    }
  }
  return shot;
}

}  // namespace verdure::window::test
