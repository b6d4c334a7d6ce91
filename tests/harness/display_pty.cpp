// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/display_pty.hpp"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace verdure::pty {
namespace {

// Written behind the display's output to know when all of it has arrived; never part of
// what a display sends.
constexpr std::string_view kSyncMarker = "\x1bP~verdure-sync~\x1b\\";

// The variables by which the display (and libchafa) tell terminals apart, and those that
// choose the locale and the colours.
constexpr const char* kTerminalVariables[] = {
    "COLORTERM",  "KITTY_WINDOW_ID", "KONSOLE_VERSION", "TERM_PROGRAM", "TMUX",     "VTE_VERSION",
    "WT_SESSION", "LINES",           "COLUMNS",         "LC_ALL",       "LC_CTYPE", "NO_COLOR"};

// The longest TakeOutput waits for its marker; it returns as soon as the marker is there.
constexpr auto kPatience = std::chrono::seconds(10);

// A write may take only part of the bytes, so the rest is offered again. An error ends the loop
// without a report; a lost marker then shows as the timeout in TakeOutput.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void DisplayInPty::Environment::Set(const std::string& name, const char* value) {
  const char* previous = std::getenv(name.c_str());
  // Each call saves the value it replaces, even for a name set before. The value is copied, since
  // a later setenv may invalidate what getenv returned.
  saved_.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
  if (value != nullptr) {
    setenv(name.c_str(), value, 1);
  } else {
    unsetenv(name.c_str());
  }
}

DisplayInPty::Environment::~Environment() {
  // Backwards, because a name can be saved twice. If LC_ALL is cleared and then set from the
  // options, the second entry holds "unset" and the first the original value, which must be
  // restored last.
  for (auto entry = saved_.rbegin(); entry != saved_.rend(); ++entry) {
    if (entry->second) {
      setenv(entry->first.c_str(), entry->second->c_str(), 1);
    } else {
      unsetenv(entry->first.c_str());
    }
  }
}

DisplayInPty::DisplayInPty(DisplayPtyOptions options)
    : locale_before_(std::setlocale(LC_CTYPE, nullptr)), palette_(options.palette) {
  // Cleared first, so that the caller's variables, applied last, can bring any of these back and
  // also override TERM and LANG. All of it comes before the display is built, which reads the
  // environment.
  for (const char* variable : kTerminalVariables) environment_.Set(variable, nullptr);
  environment_.Set("TERM", options.term.c_str());
  environment_.Set("LANG", "C.UTF-8");
  for (const auto& [name, value] : options.environment) environment_.Set(name, value.c_str());
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty");
  }
  // Started before the display, so that what the display asks while it is being built gets its
  // answers.
  collector_ = std::thread([this] { Collect(); });
  display_ = std::make_unique<terminal::TerminalDisplay>(terminal::TerminalDevice{slave_, slave_},
                                                         options.minimum_contrast);
}

DisplayInPty::~DisplayInPty() {
  // The display goes first, while the collector still reads, so its last output cannot block on a
  // full terminal buffer. The descriptors are closed only after the join, because the thread uses
  // the master.
  display_.reset();
  stop_ = true;
  collector_.join();
  close(slave_);
  close(master_);
  std::setlocale(LC_CTYPE, locale_before_.c_str());
}

void DisplayInPty::Collect() {
  char buffer[65536];
  while (!stop_) {
    pollfd readable{master_, POLLIN, 0};
    // The timeout of 20 ms bounds how long the thread takes to notice stop_ when nothing arrives.
    if (poll(&readable, 1, 20) <= 0) continue;
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) continue;
    // Needs no lock: it uses only master_ and palette_, which do not change while the thread runs.
    Answer(std::string_view(buffer, static_cast<std::size_t>(count)));
    const std::lock_guard lock(mutex_);
    collected_.append(buffer, static_cast<std::size_t>(count));
    arrived_.notify_all();
  }
}

void DisplayInPty::Answer(std::string_view output) {
  std::string answer;
  for (int colour = 0; palette_ && colour < 16; ++colour) {
    if (output.find("\x1b]4;" + std::to_string(colour) + ";?\x07") == std::string_view::npos) {
      continue;
    }
    const console::Rgb rgb = (*palette_)[static_cast<std::size_t>(colour)];
    char reply[64];
    // Each 8-bit component is written twice to make 16 bits, so ab becomes abab and ff the full
    // ffff.
    std::snprintf(reply, sizeof reply, "\x1b]4;%d;rgb:%02x%02x/%02x%02x/%02x%02x\x1b\\", colour,
                  rgb.red, rgb.red, rgb.green, rgb.green, rgb.blue, rgb.blue);
    answer += reply;
  }
  // Put behind the colours, so a reader that takes this reply as the end of the answers has
  // already had them.
  if (output.find("\x1b[c") != std::string_view::npos) answer += "\x1b[?62;22c";
  WriteAll(master_, answer);
}

std::string DisplayInPty::TakeOutput() {
  // Goes in on the display's own side of the terminal, so it arrives behind everything the display
  // has already written.
  WriteAll(slave_, kSyncMarker);
  std::unique_lock lock(mutex_);
  std::size_t marker = std::string::npos;
  arrived_.wait_for(lock, kPatience, [&] {
    marker = collected_.find(kSyncMarker);
    return marker != std::string::npos;
  });
  if (marker == std::string::npos) throw std::runtime_error("the display's output never came");
  std::string output = collected_.substr(0, marker);
  // Removes the marker too, and keeps whatever came behind it for the next call.
  collected_.erase(0, marker + kSyncMarker.size());
  return output;
}

void DisplayInPty::Type(std::string_view bytes) {
  WriteAll(master_, bytes);
}

void DisplayInPty::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
  // The pseudo-terminal is not this process's controlling terminal, so the kernel sends it no
  // signal. The size is set first, for the handler to find.
  raise(SIGWINCH);
}

}  // namespace verdure::pty
