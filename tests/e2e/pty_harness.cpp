#include "e2e/pty_harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include "console/cp437.hpp"
#include "console/headless_display.hpp"
#include "console/terminal_layout.hpp"
#include "shell/screen_image_file.hpp"
#include "shell/startup.hpp"
#include "support/temp_dir.hpp"

namespace verdure::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// No output for this long: the program has finished writing its screen.
constexpr std::chrono::milliseconds kFrameQuiet{50};

// A 256-colour terminal shows the PC's colours within this much of each RGB channel.
constexpr int kColourTolerance = 10;

// The terminal's key for a PC scan code.
VTermKey TerminalKeyOf(std::uint8_t scan_code) {
  constexpr struct {
    std::uint8_t scan_code;
    VTermKey key;
  } kKeys[] = {{console::scan::kUp, VTERM_KEY_UP},
               {console::scan::kDown, VTERM_KEY_DOWN},
               {console::scan::kLeft, VTERM_KEY_LEFT},
               {console::scan::kRight, VTERM_KEY_RIGHT}};
  for (const auto& entry : kKeys) {
    if (entry.scan_code == scan_code) return entry.key;
  }
  throw std::invalid_argument("no terminal key for scan code " + std::to_string(scan_code));
}

// --- Comparing the terminal with a screen model ---

// How many differing cells a failure lists.
constexpr int kDifferencesShown = 12;

std::string Hex(console::Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

std::string Describe(const ScreenCell& cell) {
  std::string glyph;
  cp437::AppendUtf8(glyph, cell.character);
  return "'" + glyph + "' " + Hex(cell.foreground) + " on " + Hex(cell.background) +
         (cell.blink ? " blinking" : "") + (cell.reverse ? " reverse" : "");
}

// A glyph that puts ink on its cell: its foreground colour shows.
bool HasInk(char32_t glyph) {
  return glyph != U' ' && glyph != U'\u00A0';
}

// The cell shown for a text cell of the model; nothing when it matches.
std::optional<std::string> TextCellDifference(const ScreenCell& shown, console::Cell cell) {
  const char32_t glyph = cell.character == 0 ? U' ' : cp437::kGlyphs[cell.character];
  const console::Attribute attribute = cell.attribute;
  const bool ink = HasInk(glyph);
  const bool same =
      shown.character == glyph && !shown.reverse &&
      NearColour(shown.background, console::kPalette[console::BackgroundOf(attribute)]) &&
      (!ink || (NearColour(shown.foreground, console::kPalette[console::ForegroundOf(attribute)]) &&
                shown.blink == console::BlinksIn(attribute)));
  if (same) return std::nullopt;
  std::string wanted;
  cp437::AppendUtf8(wanted, glyph);
  char text[48];
  std::snprintf(text, sizeof text, "'%s' attribute %02X", wanted.c_str(), attribute);
  return text;
}

// The cell shown outside the screen or the picture: a blank on black.
std::optional<std::string> MarginCellDifference(const ScreenCell& shown) {
  if (shown.character == U' ' && !shown.reverse &&
      NearColour(shown.background, console::kPalette[console::kBlack])) {
    return std::nullopt;
  }
  return "a blank on black";
}

// A cell of the picture drawn in symbols: the colours it shows must be those of the pixels
// under it. The pixels counted reach one pixel beyond the cell on each side, as the picture
// is scaled to the cells.
std::optional<std::string> PictureCellDifference(const ScreenCell& shown,
                                                 const console::ScreenModel& model,
                                                 const console::terminal::CellArea& area, int row,
                                                 int column) {
  const auto edge = [](int cell, int cells, int pixels) { return cell * pixels / cells; };
  const int left = std::max(edge(column, area.columns, console::kPictureWidth) - 1, 0);
  const int right =
      std::min(edge(column + 1, area.columns, console::kPictureWidth) + 1, console::kPictureWidth);
  const int top = std::max(edge(row, area.rows, console::kPictureHeight) - 1, 0);
  const int bottom =
      std::min(edge(row + 1, area.rows, console::kPictureHeight) + 1, console::kPictureHeight);
  bool present[4] = {};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) present[console::PixelValueAt(model.picture, x, y)] = true;
  }
  const auto among_pixels = [&](console::Rgb colour) {
    for (int value = 0; value < 4; ++value) {
      const int pc_colour = console::PictureColourOf(model.picture_colours, value);
      if (present[value] && NearColour(colour, console::kPalette[pc_colour])) return true;
    }
    return false;
  };
  if (!shown.reverse && among_pixels(shown.background) &&
      (!HasInk(shown.character) || among_pixels(shown.foreground))) {
    return std::nullopt;
  }
  std::string wanted = "picture colours";
  for (int value = 0; value < 4; ++value) {
    if (present[value]) {
      wanted +=
          " " + Hex(console::kPalette[console::PictureColourOf(model.picture_colours, value)]);
    }
  }
  return wanted;
}

// What a screen model puts on each cell of a terminal of a given size.
class ExpectedScreen {
 public:
  ExpectedScreen(const console::ScreenModel& model, int rows, int columns)
      : model_(model),
        screen_(console::terminal::ScreenArea(rows, columns)),
        picture_(
            console::terminal::PictureArea(rows, columns, kCellWidthPixels, kCellHeightPixels)) {
    if (model.mode != console::DisplayMode::kPicture) return;
    for (int row = 0; row < console::kRows; ++row) {
      text_over_picture_[static_cast<std::size_t>(row)] = TextSpanOf(row);
    }
  }

  // How the terminal cell at 0-based `row` and `column` differs from what it must show;
  // nothing when it does not.
  std::optional<std::string> DifferenceAt(int row, int column, const ScreenCell& shown) const {
    if (OnScreen(row, column)) {
      const int screen_row = row - screen_.top;
      const int screen_column = column - screen_.left;
      const auto [first, last] = text_over_picture_[static_cast<std::size_t>(screen_row)];
      const bool text = model_.mode == console::DisplayMode::kText ||
                        (screen_column >= first && screen_column <= last);
      if (text) return TextCellDifference(shown, model_.At(screen_row, screen_column));
    }
    if (model_.mode == console::DisplayMode::kPicture && Inside(picture_, row, column)) {
      return PictureCellDifference(shown, model_, picture_, row - picture_.top,
                                   column - picture_.left);
    }
    return MarginCellDifference(shown);
  }

  bool OnScreen(int row, int column) const { return Inside(screen_, row, column); }
  // The 1-based place on the program's screen of a terminal cell on it.
  std::string PlaceOnScreen(int row, int column) const {
    return "screen row " + std::to_string(row - screen_.top + 1) + " column " +
           std::to_string(column - screen_.left + 1);
  }

 private:
  using Span = std::pair<int, int>;  // first and last column; none when first > last

  static bool Inside(const console::terminal::CellArea& area, int row, int column) {
    return row >= area.top && row < area.top + area.rows && column >= area.left &&
           column < area.left + area.columns;
  }

  // The columns of `row` that text over the picture covers: from its first character to its
  // last, as the back end writes it.
  Span TextSpanOf(int row) const {
    Span span{console::kColumns, -1};
    for (int column = 0; column < console::kColumns; ++column) {
      const std::uint8_t character = model_.At(row, column).character;
      if (character == 0 || character == ' ' || character == 0xFF) continue;
      span.first = std::min(span.first, column);
      span.second = column;
    }
    return span;
  }

  const console::ScreenModel& model_;
  console::terminal::CellArea screen_;
  console::terminal::CellArea picture_;
  std::array<Span, console::kRows> text_over_picture_;
};

// The environment of the program: a plain one, so that nothing of the machine the tests run
// on (a kitty window, a tmux session) changes what the program does.
std::vector<std::string> ProgramEnvironment(const ProgramOptions& options) {
  std::map<std::string, std::string> variables = {
      {"PATH", "/usr/bin:/bin"}, {"HOME", "/tmp"}, {"LANG", "C.UTF-8"}};
  if (!options.term.empty()) variables["TERM"] = options.term;
  for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(passed)) variables[passed] = value;
  }
  for (const std::string& entry : options.environment) {
    const std::size_t equals = entry.find('=');
    variables[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  std::vector<std::string> environment;
  for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
  return environment;
}

std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

winsize SizeOf(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_xpixel = static_cast<unsigned short>(columns * kCellWidthPixels);
  size.ws_ypixel = static_cast<unsigned short>(rows * kCellHeightPixels);
  return size;
}

ExitStatus StatusOf(int wait_status) {
  if (WIFEXITED(wait_status)) return ExitedWith(WEXITSTATUS(wait_status));
  return KilledBy(WTERMSIG(wait_status));
}

// --- The stand-in shell, between fork and exec: async-signal-safe calls only ---

volatile pid_t g_job = 0;

void PassHangUpOn(int) {
  kill(-g_job, SIGHUP);
}

[[noreturn]] void RunJob(const char* directory, char* const* argv, char* const* envp,
                         bool ignore_hangup) {
  signal(SIGTTOU, SIG_IGN);
  setpgid(0, 0);
  tcsetpgrp(STDIN_FILENO, getpid());
  signal(SIGTTOU, SIG_DFL);
  signal(SIGHUP, ignore_hangup ? SIG_IGN : SIG_DFL);
  if (chdir(directory) == 0) execve(argv[0], argv, envp);
  _exit(127);
}

[[noreturn]] void RunShell(const char* directory, char* const* argv, char* const* envp,
                           bool ignore_hangup, std::string_view banner, int report_fd) {
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT leaves no core file in the test's directory
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction pass_on {};
  pass_on.sa_handler = PassHangUpOn;
  sigaction(SIGHUP, &pass_on, nullptr);
  [[maybe_unused]] const ssize_t shown = write(STDOUT_FILENO, banner.data(), banner.size());
  const pid_t job = fork();
  if (job == 0) RunJob(directory, argv, envp, ignore_hangup);
  g_job = job;
  setpgid(job, job);
  [[maybe_unused]] const ssize_t reported = write(report_fd, &job, sizeof job);
  close(report_fd);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  signal(WTERMSIG(status), SIG_DFL);
  kill(getpid(), WTERMSIG(status));
  _exit(128 + WTERMSIG(status));
}

}  // namespace

ExitStatus ExitedWith(int code) {
  return {true, code, 0};
}
ExitStatus KilledBy(int signal) {
  return {false, -1, signal};
}

void PrintTo(const ExitStatus& status, std::ostream* out) {
  if (status.exited) {
    *out << "exit status " << status.code;
  } else {
    *out << "killed by signal " << status.signal;
  }
}

// --- Starting and ending ---

ProgramInPty::ProgramInPty(ProgramOptions options) : terminal_(options.rows, options.columns) {
  std::vector<std::string> arguments = {options.program.empty() ? std::string(VERDURE_BINARY)
                                                                : options.program.string()};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> environment = ProgramEnvironment(options);
  std::vector<char*> argv = PointersTo(arguments);
  std::vector<char*> envp = PointersTo(environment);
  const std::string directory = options.working_directory.string();
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
  winsize size = SizeOf(options.rows, options.columns);
  shell_ = forkpty(&master_, nullptr, nullptr, &size);
  if (shell_ < 0) throw std::runtime_error("forkpty");
  if (shell_ == 0) {
    close(report[0]);
    RunShell(directory.c_str(), argv.data(), envp.data(), options.ignore_hangup, options.banner,
             report[1]);
  }
  close(report[1]);
  pollfd wait_report{report[0], POLLIN, 0};
  poll(&wait_report, 1, static_cast<int>(kPatience.count()));
  if (read(report[0], &program_, sizeof program_) != sizeof program_) program_ = -1;
  close(report[0]);
}

ProgramInPty::~ProgramInPty() {
  if (!exit_) {
    if (program_ > 0) kill(program_, SIGKILL);
    kill(shell_, SIGKILL);
    Reap(true);
  }
  if (master_ >= 0) close(master_);
}

void ProgramInPty::Reap(bool block) {
  if (exit_) return;
  int status = 0;
  if (waitpid(shell_, &status, block ? 0 : WNOHANG) == shell_) exit_ = StatusOf(status);
}

// --- Keys ---

void ProgramInPty::SendToProgram(std::string_view bytes) {
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void ProgramInPty::Type(std::string_view bytes) {
  SendToProgram(bytes);
}

void ProgramInPty::Press(VTermKey key, VTermModifier modifiers) {
  terminal_.PressKey(key, modifiers);
  SendToProgram(terminal_.TakeOutgoing());
}

void ProgramInPty::TypeStep(const Step& step) {
  for (const console::Key key : step.keys) {
    if (key.IsExtended()) {
      Press(TerminalKeyOf(key.scan_code));
    } else if (key.character == console::code::kBackspace) {
      Type("\x7f");  // what terminals send for BACKSPACE
    } else {
      std::string utf8;
      cp437::AppendUtf8(utf8, key.character < 0x80 ? key.character : cp437::kGlyphs[key.character]);
      Type(utf8);
    }
  }
}

// --- Waiting ---

bool ProgramInPty::Pump(std::chrono::milliseconds wait) {
  if (output_closed_ || master_ < 0) {
    std::this_thread::sleep_for(std::min(wait, std::chrono::milliseconds(10)));
    return false;
  }
  pollfd readable{master_, POLLIN, 0};
  if (poll(&readable, 1, static_cast<int>(wait.count())) <= 0) return false;
  char buffer[65536];
  const ssize_t count = read(master_, buffer, sizeof buffer);
  if (count <= 0) {
    output_closed_ = true;  // the program and its shell closed the terminal
    return false;
  }
  terminal_.Feed(std::string_view(buffer, static_cast<std::size_t>(count)));
  SendToProgram(terminal_.TakeOutgoing());  // answers to the program's queries
  return true;
}

bool ProgramInPty::WaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    Reap(false);
    // A screen is written in several pieces: what holds must still hold once it is whole.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (condition() && Settle(kFrameQuiet, std::max(left, 4 * kFrameQuiet)) && condition()) {
      return true;
    }
    if (left.count() <= 0) return false;
    Pump(std::min(left, std::chrono::milliseconds(20)));
  }
}

bool ProgramInPty::WaitForText(int row, int column, std::string_view text,
                               std::chrono::milliseconds timeout) {
  const auto length = static_cast<int>(cp437::FromUtf8(text).bytes.size());
  return WaitUntil([&] { return Text(row, column, length) == text; }, timeout);
}

bool ProgramInPty::Settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  Clock::time_point last_output = Clock::now();
  while (Clock::now() < deadline) {
    if (Pump(quiet)) {
      last_output = Clock::now();
    } else if (Clock::now() - last_output >= quiet) {
      return true;
    }
  }
  return false;
}

std::optional<ExitStatus> ProgramInPty::WaitForExit(std::chrono::milliseconds timeout) {
  WaitUntil([this] { return exit_.has_value(); }, timeout);
  return exit_;
}

::testing::AssertionResult ProgramInPty::WaitForScreen(const console::ScreenModel& model,
                                                       std::chrono::milliseconds timeout) {
  if (WaitUntil([&] { return static_cast<bool>(ScreenMatches(model)); }, timeout)) {
    return ::testing::AssertionSuccess();
  }
  return ScreenMatches(model) << "(after waiting " << timeout.count() << " ms)\n";
}

::testing::AssertionResult ProgramInPty::PlayScript(const Script& script,
                                                    const HeadlessRun& expected) {
  if (expected.screens.empty()) {
    return ::testing::AssertionFailure() << "the headless run waited on no screen";
  }
  // Keys typed while the program pauses may be meant to be lost (the fatal error report drops
  // them); the user types once the pause is surely over.
  const auto wait_out_pause = [&](std::size_t screen) {
    const std::chrono::milliseconds pause = expected.pauses[screen];
    if (pause.count() > 0) Settle(2 * pause);
  };
  if (auto shown = WaitForScreen(expected.screens.front()); !shown) {
    return ::testing::AssertionFailure() << "before the first step: " << shown.message();
  }
  wait_out_pause(0);
  for (std::size_t step = 0; step < script.size(); ++step) {
    TypeStep(script[step]);
    if (step + 1 >= expected.screens.size()) break;  // the program ended at this step
    if (auto shown = WaitForScreen(expected.screens[step + 1]); !shown) {
      return ::testing::AssertionFailure()
             << "after step " << step + 1 << " of " << script.size() << ", "
             << script[step].Describe() << ": " << shown.message();
    }
    wait_out_pause(step + 1);
  }
  return ::testing::AssertionSuccess();
}

bool ProgramInPty::GoToMainMenu() {
  const auto at_disclaimer = [this] { return Text(4, 35, 10) == "ATTENZIONE"; };
  const auto at_menu = [this] { return Text(5, 33, 15) == "MENU PRINCIPALE"; };
  // A colour terminal shows the title picture first, in colours, and it waits for a key.
  const auto at_picture = [this] {
    const ScreenCell centre = terminal_.Cell(terminal_.rows() / 2, terminal_.columns() / 2);
    return terminal_.alternate_screen() && !centre.default_background;
  };
  if (!WaitUntil([&] { return at_disclaimer() || at_picture(); })) return false;
  if (!at_disclaimer()) Type(" ");
  if (!WaitUntil(at_disclaimer)) return false;
  Type(" ");
  return WaitUntil(at_menu);
}

// --- The program's screen ---

int ProgramInPty::top() const {
  return (terminal_.rows() - console::kRows) / 2;
}
int ProgramInPty::left() const {
  return (terminal_.columns() - console::kColumns) / 2;
}

ScreenCell ProgramInPty::Cell(int row, int column) const {
  return terminal_.Cell(top() + row - 1, left() + column - 1);
}

std::string ProgramInPty::Text(int row, int column, int length) const {
  return terminal_.Text(top() + row - 1, left() + column - 1, length);
}

std::string ProgramInPty::RowText(int row) const {
  return Text(row, 1, console::kColumns);
}

std::string ProgramInPty::Dump() const {
  std::string out =
      "terminal " + std::to_string(terminal_.rows()) + "x" + std::to_string(terminal_.columns()) +
      ", program screen at row " + std::to_string(top()) + " column " + std::to_string(left()) +
      (terminal_.alternate_screen() ? ", alternate screen" : ", normal screen") + "\n";
  return out + terminal_.Dump();
}

::testing::AssertionResult ProgramInPty::AttributeIsAt(int row, int column, int length,
                                                       console::Attribute attribute) const {
  for (int c = column; c < column + length; ++c) {
    const ScreenCell cell = Cell(row, c);
    const bool matches =
        NearColour(cell.foreground, console::kPalette[console::ForegroundOf(attribute)]) &&
        NearColour(cell.background, console::kPalette[console::BackgroundOf(attribute)]) &&
        cell.blink == console::BlinksIn(attribute) && !cell.reverse;
    if (matches) continue;
    char message[160];
    std::snprintf(message, sizeof message,
                  "row %d column %d: foreground %02X%02X%02X background %02X%02X%02X%s%s, "
                  "expected attribute %02X\n",
                  row, c, cell.foreground.red, cell.foreground.green, cell.foreground.blue,
                  cell.background.red, cell.background.green, cell.background.blue,
                  cell.blink ? " blinking" : "", cell.reverse ? " reverse" : "", attribute);
    return ::testing::AssertionFailure() << message << Dump();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramInPty::ScreenMatches(const console::ScreenModel& model) const {
  if (!console::terminal::ScreenFits(terminal_.rows(), terminal_.columns())) {
    return ::testing::AssertionFailure() << "the terminal is smaller than the screen\n" << Dump();
  }
  const ExpectedScreen expected(model, terminal_.rows(), terminal_.columns());
  int differences = 0;
  std::string listed;
  for (int row = 0; row < terminal_.rows(); ++row) {
    for (int column = 0; column < terminal_.columns(); ++column) {
      const ScreenCell shown = terminal_.Cell(row, column);
      const std::optional<std::string> difference = expected.DifferenceAt(row, column, shown);
      if (!difference || ++differences > kDifferencesShown) continue;
      listed += "  terminal row " + std::to_string(row) + " column " + std::to_string(column);
      if (expected.OnScreen(row, column))
        listed += " (" + expected.PlaceOnScreen(row, column) + ")";
      listed += ": shows " + Describe(shown) + ", expected " + *difference + "\n";
    }
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  const bool picture = model.mode == console::DisplayMode::kPicture;
  return ::testing::AssertionFailure()
         << differences << " cells differ from the " << (picture ? "picture" : "text")
         << " screen of the model; the first:\n"
         << listed << "The model:\n"
         << console::Dump(model) << "The terminal: " << Dump();
}

// --- The pseudo-terminal and the process ---

termios ProgramInPty::Modes() const {
  termios modes{};
  tcgetattr(master_, &modes);  // on a pty's master side, the terminal's own modes
  return modes;
}

void ProgramInPty::Resize(int rows, int columns) {
  const winsize size = SizeOf(rows, columns);
  terminal_.Resize(rows, columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void ProgramInPty::Signal(int signal) const {
  if (program_ > 0) kill(program_, signal);  // never kill(-1): that is every process
}

void ProgramInPty::HangUp() {
  close(master_);
  master_ = -1;
}

bool ProgramInPty::stopped() const {
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string pid;
  std::string name;
  std::string state;
  stat >> pid >> name >> state;  // the program's name has no blanks
  return state == "T";
}

// --- Helpers ---

std::string ScreenWords(const VirtualTerminal& terminal) {
  std::string words;
  for (int row = 0; row < terminal.rows(); ++row) {
    std::string text = terminal.Text(row);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) continue;
    words += (words.empty() ? "" : " ") + text;
  }
  return words;
}

bool NearColour(console::Rgb shown, console::Rgb wanted) {
  return std::abs(shown.red - wanted.red) <= kColourTolerance &&
         std::abs(shown.green - wanted.green) <= kColourTolerance &&
         std::abs(shown.blue - wanted.blue) <= kColourTolerance;
}

::testing::AssertionResult SameModes(const termios& expected, const termios& actual) {
  const bool same =
      expected.c_iflag == actual.c_iflag && expected.c_oflag == actual.c_oflag &&
      expected.c_cflag == actual.c_cflag && expected.c_lflag == actual.c_lflag &&
      std::equal(std::begin(expected.c_cc), std::end(expected.c_cc), std::begin(actual.c_cc)) &&
      cfgetispeed(&expected) == cfgetispeed(&actual) &&
      cfgetospeed(&expected) == cfgetospeed(&actual);
  if (same) return ::testing::AssertionSuccess();
  char message[200];
  std::snprintf(message, sizeof message,
                "terminal modes differ: iflag %o/%o oflag %o/%o cflag %o/%o lflag %o/%o "
                "(expected/actual)",
                expected.c_iflag, actual.c_iflag, expected.c_oflag, actual.c_oflag,
                expected.c_cflag, actual.c_cflag, expected.c_lflag, actual.c_lflag);
  return ::testing::AssertionFailure() << message;
}

termios FreshTerminalModes() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
  termios modes{};
  tcgetattr(slave, &modes);
  close(slave);
  close(master);
  return modes;
}

void WriteTitlePicture(const std::filesystem::path& directory,
                       const console::PictureMemory& memory) {
  const std::vector<std::uint8_t> file = shell::EncodeScreenImageFile(memory);
  testing::WriteFile(directory / shell::kTitlePictureFile,
                     std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

console::PictureMemory BandedPicture() {
  console::PictureMemory memory{};
  constexpr int kBandHeight = console::kPictureHeight / 4;
  for (int y = 0; y < console::kPictureHeight; ++y) {
    const auto value = static_cast<std::uint8_t>(y / kBandHeight);
    const auto four_pixels = static_cast<std::uint8_t>(value * 0x55);
    const auto row_start = static_cast<std::size_t>((y % 2) * 8192 + (y / 2) * 80);
    std::fill_n(memory.begin() + static_cast<std::ptrdiff_t>(row_start), console::kPictureWidth / 4,
                four_pixels);
  }
  return memory;
}

PlainRun RunWithoutTerminal(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {VERDURE_BINARY};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = ProgramEnvironment({});
  std::vector<char*> argv = PointersTo(all);
  std::vector<char*> envp = PointersTo(environment);
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
  const pid_t child = fork();
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(output[1], STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(output[1]);
  PlainRun run;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = read(output[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(count));
  }
  close(output[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = StatusOf(status);
  return run;
}

}  // namespace verdure::e2e
