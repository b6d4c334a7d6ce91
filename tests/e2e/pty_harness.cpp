// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/pty_harness.hpp"

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include "console/cp437.hpp"
#include "datafiles/screen_image_file.hpp"
#include "datafiles/title_picture.hpp"
#include "headless/headless_display.hpp"
#include "support/temp_dir.hpp"
#include "terminal/layout.hpp"
#include "terminal/screen_rows.hpp"

namespace verdure::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// No output for this long: the program has finished writing its screen.
constexpr std::chrono::milliseconds kFrameQuiet{50};

// The terminal's key for a PC scan code.
VTermKey TerminalKeyOf(std::uint8_t scan_code) {
  // Only the four arrows have an entry; a script that uses another extended key needs one added
  // here.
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
  // A key without an entry stops the test with its number instead of being dropped, which would
  // surface later as a screen that never comes.
  throw std::invalid_argument("no terminal key for scan code " + std::to_string(scan_code));
}

// --- Comparing the terminal with a screen model ---

// How many differing cells a failure lists.
constexpr int kDifferencesShown = 12;

// Two digits for each component in the order red, green, blue: 170, 85, 0 gives "AA5500".
std::string Hex(console::Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

std::string Describe(const pty::ScreenCell& cell) {
  std::string glyph;
  cp437::AppendUtf8(glyph, cell.character);
  return "'" + glyph + "' " + Hex(cell.foreground) + " on " + Hex(cell.background) +
         (cell.blink ? " blinking" : "") + (cell.reverse ? " reverse" : "");
}

// A glyph that puts ink on its cell: its foreground colour shows.
bool HasInk(char32_t glyph) {
  // The no-break space counts as blank like the ordinary one. For such cells the callers leave the
  // foreground out of the comparison, since nobody could see it.
  return glyph != U' ' && glyph != U'\u00A0';
}

// Whether the terminal shows a stand-in for a glyph its character set lacks: a printable ASCII
// character or one of the line-drawing set, never a blank.
bool IsStandIn(char32_t shown) {
  return (shown > U' ' && shown < 0x7F) || IsLineDrawing(shown);
}

// The cell shown for a text cell of the model; nothing when it matches.
std::optional<std::string> TextCellDifference(const pty::ScreenCell& shown, console::Cell cell,
                                              const CharsetReader& charset) {
  // Character code 0 is shown as a blank, so it is replaced before the lookup in the glyph table.
  const char32_t glyph = cell.character == 0 ? U' ' : cp437::kGlyphs[cell.character];
  const console::Attribute attribute = cell.attribute;
  const bool ink = HasInk(glyph);
  const bool same_glyph = charset.HasGlyph(cell.character) ? shown.character == glyph
                          : ink                            ? IsStandIn(shown.character)
                                                           : shown.character == U' ';
  // Background and reverse are checked on every text cell, foreground and blinking only where
  // there is ink. A cell in reverse never matches, even if its swapped colours would look right.
  const bool same =
      same_glyph && !shown.reverse &&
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
std::optional<std::string> MarginCellDifference(const pty::ScreenCell& shown) {
  if (shown.character == U' ' && !shown.reverse &&
      NearColour(shown.background, console::kPalette[console::kBlack])) {
    return std::nullopt;
  }
  return "a blank on black";
}

// A cell of the picture drawn in symbols: the colours it shows must be those of the pixels
// under it. The pixels counted reach one pixel beyond the cell on each side, as the picture
// is scaled to the cells.
std::optional<std::string> PictureCellDifference(const pty::ScreenCell& shown,
                                                 const console::ScreenModel& model,
                                                 const terminal::CellArea& area, int row,
                                                 int column) {
  // The first pixel of a cell, rounded down. If 320 pixels were spread over 66 columns, column 10
  // would run from 3200 / 66 = 48 up to 3520 / 66 = 53; widened by one on each side, pixels 47 to
  // 53 count.
  const auto edge = [](int cell, int cells, int pixels) { return cell * pixels / cells; };
  // The widening is cut off at the picture's borders, so that no pixel outside it is read. Left
  // and top are included, right and bottom are not.
  const int left = std::max(edge(column, area.columns, console::kPictureWidth) - 1, 0);
  const int right =
      std::min(edge(column + 1, area.columns, console::kPictureWidth) + 1, console::kPictureWidth);
  const int top = std::max(edge(row, area.rows, console::kPictureHeight) - 1, 0);
  const int bottom =
      std::min(edge(row + 1, area.rows, console::kPictureHeight) + 1, console::kPictureHeight);
  // Marks which of the four pixel values occur under the cell. How often or where they occur does
  // not matter, so the choice of block symbol is not checked, only its colours.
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
  // Both colours must come from the pixels below, each judged by itself. For a blank the
  // foreground is ignored, as it puts nothing on the screen.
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
  // The plan comes first because the screen's area is worked out from the number of rows it keeps.
  // The members are declared in that order, and must stay so, since C++ initialises them in the
  // order of declaration.
  ExpectedScreen(const console::ScreenModel& model, int rows, int columns,
                 const CharsetReader& charset)
      : model_(model),
        charset_(charset),
        plan_(terminal::PlanRows(model, rows, columns)),
        screen_(terminal::ShownArea(plan_.rows, rows, columns)),
        picture_(terminal::PictureArea(rows, columns, kCellWidthPixels, kCellHeightPixels)) {
    // The rows shown, in their order: the screen without the rows dropped.
    for (int row = 0; row < console::kRows; ++row) {
      const int line = plan_.shown_as[static_cast<std::size_t>(row)];
      if (line != terminal::RowPlan::kDropped) row_on_line_[static_cast<std::size_t>(line)] = row;
    }
    if (model.mode != console::DisplayMode::kPicture) return;
    for (int row = 0; row < console::kRows; ++row) {
      text_over_picture_[static_cast<std::size_t>(row)] = console::TextSpanOf(model_, row);
    }
  }

  // How the terminal cell at 0-based `row` and `column` differs from what it must show;
  // nothing when it does not.
  std::optional<std::string> DifferenceAt(int row, int column, const pty::ScreenCell& shown) const {
    // The order decides what lies on top: text over the picture first, then the picture, then the
    // margin. The test must also come before the lookup, which has entries only for lines of the
    // screen.
    if (OnScreen(row, column)) {
      const int screen_row = row_on_line_[static_cast<std::size_t>(row - screen_.top)];
      const int screen_column = column - screen_.left;
      const auto [first, last] = text_over_picture_[static_cast<std::size_t>(screen_row)];
      const bool text = model_.mode == console::DisplayMode::kText ||
                        (screen_column >= first && screen_column <= last);
      if (text) return TextCellDifference(shown, model_.At(screen_row, screen_column), charset_);
    }
    // A screen cell of a picture without text on it gets here too. The picture has an area of its
    // own, so it is tested apart from the screen's.
    if (model_.mode == console::DisplayMode::kPicture && Inside(picture_, row, column)) {
      return PictureCellDifference(shown, model_, picture_, row - picture_.top,
                                   column - picture_.left);
    }
    return MarginCellDifference(shown);
  }

  bool OnScreen(int row, int column) const { return Inside(screen_, row, column); }
  // The 1-based place on the program's screen of a terminal cell on it.
  std::string PlaceOnScreen(int row, int column) const {
    return "screen row " +
           std::to_string(row_on_line_[static_cast<std::size_t>(row - screen_.top)] + 1) +
           " column " + std::to_string(column - screen_.left + 1);
  }

 private:
  static bool Inside(const terminal::CellArea& area, int row, int column) {
    // The far edges are excluded: an area with left 10 and 80 columns holds columns 10 to 89.
    return row >= area.top && row < area.top + area.rows && column >= area.left &&
           column < area.left + area.columns;
  }

  // The model and the reader are held by reference, so both must live as long as this object;
  // ScreenMatches keeps it only for the length of one comparison.
  const console::ScreenModel& model_;
  const CharsetReader& charset_;
  terminal::RowPlan plan_;
  std::array<int, console::kRows> row_on_line_{};  // the screen's row on each line shown
  terminal::CellArea screen_;
  terminal::CellArea picture_;
  std::array<console::TextSpan, console::kRows> text_over_picture_;
};

// The environment of the program: a plain one, so that nothing of the machine the tests run
// on (a kitty window, a tmux session) changes what the program does.
std::vector<std::string> ProgramEnvironment(const ProgramOptions& options) {
  // Being a map, it holds each name once, and later assignments win: an entry of
  // options.environment replaces LANG, TERM or a sanitizer option set before it.
  std::map<std::string, std::string> variables = {
      {"PATH", "/usr/bin:/bin"}, {"HOME", "/tmp"}, {"LANG", "C.UTF-8"}};
  // An empty term means that TERM is absent, not that it is set to nothing.
  if (!options.term.empty()) variables["TERM"] = options.term;
  // These come from the tests' own environment, so that a program built with sanitizers runs under
  // the options given to the test run.
  for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(passed)) variables[passed] = value;
  }
  for (const std::string& entry : options.environment) {
    // Entries must have the form NAME=value. The split is at the first equals sign, so the value
    // may contain others.
    const std::size_t equals = entry.find('=');
    variables[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  std::vector<std::string> environment;
  for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
  return environment;
}

}  // namespace

// --- Starting and ending ---

// The process of the program: the built verdure as the foreground job of the stand-in shell.
pty::ProcessOptions ProcessOptionsOf(const ProgramOptions& options) {
  std::vector<std::string> arguments = {options.program.empty() ? std::string(VERDURE_BINARY)
                                                                : options.program.string()};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  // The cell size in pixels is the one ExpectedScreen uses to work out the picture's area; with
  // different sizes the expected and the drawn picture would not cover the same cells.
  return {.argv = std::move(arguments),
          .environment = ProgramEnvironment(options),
          .directory = options.working_directory,
          .rows = options.rows,
          .columns = options.columns,
          .cell_width = kCellWidthPixels,
          .cell_height = kCellHeightPixels,
          .as_job = true,
          .ignore_hangup = options.ignore_hangup,
          .banner = options.banner};
}

// The emulated terminal and the pseudo-terminal start with the same rows and columns, and Resize
// keeps them equal; the places on the screen are worked out from the emulated one alone.
ProgramInPty::ProgramInPty(const ProgramOptions& options)
    : terminal_(options.rows, options.columns),
      output_charset_(options.charset),
      process_(ProcessOptionsOf(options)) {}

void ProgramInPty::Reap(bool block) {
  // A child's status can be collected only once, so after the first success it is kept and the
  // process is not asked again.
  if (!exit_) exit_ = process_.Reap(block);
}

// --- Keys ---

void ProgramInPty::SendToProgram(std::string_view bytes) {
  process_.Write(bytes);
}

void ProgramInPty::Type(std::string_view bytes) {
  SendToProgram(bytes);
}

void ProgramInPty::Press(VTermKey key, VTermModifier modifiers) {
  // The emulator turns the key into bytes, because the sequence for an arrow depends on the keypad
  // mode the program has set. Taking the outgoing bytes empties the buffer, so they are sent once.
  terminal_.PressKey(key, modifiers);
  SendToProgram(terminal_.TakeOutgoing());
}

void ProgramInPty::TypeStep(const Step& step) {
  for (const console::Key key : step.keys) {
    // Extended keys have no character and are recognised by scan code, so they must be sorted out
    // before the character is looked at.
    if (key.IsExtended()) {
      Press(TerminalKeyOf(key.scan_code));
    } else if (key.character == console::code::kBackspace) {
      Type("\x7f");  // what terminals send for BACKSPACE
    } else {
      std::string utf8;
      // Codes below 0x80 go out unchanged, so that Return and Esc stay control bytes; the glyph
      // table would turn 0x0D into a music note. Higher codes are translated from code page 437:
      // 0x85 becomes "à" in UTF-8.
      cp437::AppendUtf8(utf8, key.character < 0x80 ? key.character : cp437::kGlyphs[key.character]);
      Type(utf8);
    }
  }
}

// --- Waiting ---

bool ProgramInPty::Pump(std::chrono::milliseconds wait) {
  // Once there is nothing left to read, a short sleep takes the place of waiting for output;
  // without it the loops that call Pump would spin until their deadline.
  if (output_closed_ || process_.master() < 0) {
    std::this_thread::sleep_for(std::min(wait, std::chrono::milliseconds(10)));
    return false;
  }
  const std::optional<std::string> output = pty::ReadOutput(process_.master(), wait);
  // No value means that nothing came within the wait, whereas an empty string marks the end of the
  // output; only the latter is remembered.
  if (!output) return false;
  if (output->empty()) {
    output_closed_ = true;  // the program and its shell closed the terminal
    return false;
  }
  // The emulator is fed UTF-8 whatever the program's locale, and the reader also keeps the account
  // of bytes that could not be shown.
  terminal_.Feed(output_charset_.ToUtf8(*output));
  SendToProgram(terminal_.TakeOutgoing());  // answers to the program's queries
  return true;
}

bool ProgramInPty::WaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    // Done in each round before the condition, as conditions such as the one in WaitForExit look
    // only at exit_ and would otherwise never change.
    Reap(false);
    // A screen is written in several pieces: what holds must still hold once it is whole.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The condition must hold, then 50 ms must pass without output, then it must hold again.
    // Settling gets at least 200 ms even when less time is left, so a condition met just before
    // the deadline can still succeed, and the call may run slightly over its timeout.
    if (condition() && Settle(kFrameQuiet, std::max(left, 4 * kFrameQuiet)) && condition()) {
      return true;
    }
    // Tested after the condition, so that a timeout of zero still gives one look.
    if (left.count() <= 0) return false;
    // Waits in slices of at most 20 ms, because some conditions, such as stopped() or an exit,
    // come true without any output to wake the loop.
    Pump(std::min(left, std::chrono::milliseconds(20)));
  }
}

bool ProgramInPty::WaitForText(int row, int column, std::string_view text,
                               std::chrono::milliseconds timeout) {
  // Converting to code page 437 gives one byte per character, so its length is the number of cells
  // to read: 4 for "╔═══", which has 12 bytes in UTF-8.
  const auto length = static_cast<int>(cp437::FromUtf8(text).bytes.size());
  return WaitUntil([&] { return Text(row, column, length) == text; }, timeout);
}

// Feeds whatever arrives to the terminal until none has come for the quiet time. False means that
// the program was still writing, or had not been quiet long enough, when the timeout ran out.
bool ProgramInPty::Settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  Clock::time_point last_output = Clock::now();
  while (Clock::now() < deadline) {
    if (Pump(quiet)) {
      // Every piece of output starts the quiet time anew. It is measured by the clock, because
      // Pump may return before the whole wait is over, as it does once the output is closed.
      last_output = Clock::now();
    } else if (Clock::now() - last_output >= quiet) {
      return true;
    }
  }
  return false;
}

std::optional<ExitStatus> ProgramInPty::WaitForExit(std::chrono::milliseconds timeout) {
  // The result is not needed, since exit_ itself tells whether the program ended and stays empty
  // if it did not. Going through WaitUntil also feeds the program's last output to the terminal,
  // so the caller can look at the final screen.
  WaitUntil([this] { return exit_.has_value(); }, timeout);
  return exit_;
}

std::optional<ExitStatus> ProgramInPty::WaitForExitWithoutReading(
    std::chrono::milliseconds timeout) {
  // Pump is not called here, so the output stays unread in the pseudo-terminal; this shows whether
  // the program can end while nobody takes what it writes. The first Reap comes before the
  // deadline is looked at, so a zero timeout still checks once.
  const Clock::time_point deadline = Clock::now() + timeout;
  for (Reap(false); !exit_ && Clock::now() < deadline; Reap(false)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return exit_;
}

::testing::AssertionResult ProgramInPty::WaitForScreen(const console::ScreenModel& model,
                                                       std::chrono::milliseconds timeout) {
  // The cast is needed because an AssertionResult converts to bool only explicitly, and the
  // condition has to return a plain bool.
  if (WaitUntil([&] { return static_cast<bool>(ScreenMatches(model)); }, timeout)) {
    return ::testing::AssertionSuccess();
  }
  // Compares once more to obtain the list of differing cells, which the waiting loop threw away.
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
    // There must be one pause for each screen. For a pause of 300 ms, the output must stay quiet
    // for 600 ms before the next key is typed.
    const std::chrono::milliseconds pause = expected.pauses[screen];
    if (pause.count() > 0) Settle(2 * pause);
  };
  const auto cursor_on_focus = [&](std::size_t screen) {
    // Screens beyond the end of the focuses, or with none recorded, pass without a look at the
    // cursor.
    if (screen >= expected.focuses.size() ||
        expected.focuses[screen].kind == console::FocusKind::kNone) {
      return ::testing::AssertionSuccess();
    }
    return CursorIsOn(expected.screens[screen], expected.focuses[screen]);
  };
  // screens[0] is what stands before the first key and screens[n + 1] what follows step n, so a
  // run that does not end has one screen more than it has steps.
  if (auto shown = WaitForScreen(expected.screens.front()); !shown) {
    return ::testing::AssertionFailure() << "before the first step: " << shown.message();
  }
  if (auto on_focus = cursor_on_focus(0); !on_focus) {
    return ::testing::AssertionFailure() << "before the first step: " << on_focus.message();
  }
  wait_out_pause(0);
  for (std::size_t step = 0; step < script.size(); ++step) {
    TypeStep(script[step]);
    // With three steps and three screens, the third step is typed and then awaits no screen. The
    // script still counts as passed; the caller has to check the exit status itself.
    if (step + 1 >= expected.screens.size()) break;  // the program ended at this step
    if (auto shown = WaitForScreen(expected.screens[step + 1]); !shown) {
      return ::testing::AssertionFailure()
             << "after step " << step + 1 << " of " << script.size() << ", "
             << script[step].Describe() << ": " << shown.message();
    }
    if (auto on_focus = cursor_on_focus(step + 1); !on_focus) {
      return ::testing::AssertionFailure()
             << "after step " << step + 1 << " of " << script.size() << ", "
             << script[step].Describe() << ": " << on_focus.message();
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
    // The centre is looked at because the picture covers it whatever the terminal's size, and a
    // drawn picture has a background other than the default.
    const pty::ScreenCell centre = terminal_.Cell(terminal_.rows() / 2, terminal_.columns() / 2);
    return terminal_.alternate_screen() && !centre.default_background;
  };
  if (!WaitUntil([&] { return at_disclaimer() || at_picture(); })) return false;
  // The space is typed only to dismiss the picture. If the disclaimer is already there, it would
  // dismiss that instead, and the next space would go to the menu.
  if (!at_disclaimer()) Type(" ");
  if (!WaitUntil(at_disclaimer)) return false;
  Type(" ");
  return WaitUntil(at_menu);
}

// --- The program's screen ---

int ProgramInPty::top() const {
  // Rounds down, so 30 rows leave 2 above the screen and 3 below it. With fewer than 25 rows it
  // stays 0 instead of becoming negative.
  return std::max(terminal_.rows() - console::kRows, 0) / 2;
}
int ProgramInPty::left() const {
  return (terminal_.columns() - console::kColumns) / 2;
}

::testing::AssertionResult ProgramInPty::CursorIsOn(const console::ScreenModel& model,
                                                    const console::Focus& focus) const {
  // The line is taken from the row plan and not from top(), because rows dropped above the focus
  // move it up on a low terminal.
  const terminal::RowPlan plan = terminal::PlanRows(model, terminal_.rows(), terminal_.columns());
  const terminal::CellArea area =
      terminal::ShownArea(plan.rows, terminal_.rows(), terminal_.columns());
  const int line = plan.shown_as[static_cast<std::size_t>(focus.row - 1)];
  const VTermPos cursor = terminal_.cursor();
  // The focus counts from 1 and the cursor from 0. On 30 by 100, a focus at row 5, column 30 needs
  // the cursor at row 2 + 4 = 6, column 10 + 29 = 39. A focus on a dropped row never matches.
  if (line != terminal::RowPlan::kDropped && cursor.row == area.top + line &&
      cursor.col == area.left + focus.column - 1) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the cursor stands at terminal row " << cursor.row << ", column " << cursor.col
         << ", not on the focus at screen row " << focus.row << ", column " << focus.column
         << " (\"" << focus.label << "\")\n"
         << Dump();
}

pty::ScreenCell ProgramInPty::Cell(int row, int column) const {
  // Rows are counted straight down from top(), without a row plan, so the place is exact only
  // while no row above it has been dropped.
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
  // Stops at the first cell that differs and reports it alone. Colours are compared with a
  // tolerance, blinking and reverse exactly; the glyphs are left to Text.
  for (int c = column; c < column + length; ++c) {
    const pty::ScreenCell cell = Cell(row, c);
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
  // A plan without rows means that the screen cannot be shown at all, so there are no places to
  // compare; this has to be settled before the expected screen is built.
  if (terminal::PlanRows(model, terminal_.rows(), terminal_.columns()).rows == 0) {
    return ::testing::AssertionFailure() << "the terminal is too small for the screen\n" << Dump();
  }
  const ExpectedScreen expected(model, terminal_.rows(), terminal_.columns(), output_charset_);
  int differences = 0;
  std::string listed;
  // Goes over the whole terminal, margins included, so that remains of an earlier screen or size
  // are found outside the program's screen too.
  for (int row = 0; row < terminal_.rows(); ++row) {
    for (int column = 0; column < terminal_.columns(); ++column) {
      const pty::ScreenCell shown = terminal_.Cell(row, column);
      const std::optional<std::string> difference = expected.DifferenceAt(row, column, shown);
      // The counter goes up only for cells that differ, as the left side is tested first. Past the
      // twelfth they are still counted, for the total in the message, but no longer listed.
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
         << headless::Dump(model) << "The terminal: " << Dump();
}

// --- The pseudo-terminal and the process ---

termios ProgramInPty::Modes() const {
  termios modes{};
  tcgetattr(process_.master(), &modes);  // on a pty's master side, the terminal's own modes
  return modes;
}

void ProgramInPty::Resize(int rows, int columns) {
  // Both sides must change together: the program learns its size from the pseudo-terminal, while
  // ScreenMatches, top() and left() go by the emulated one.
  terminal_.Resize(rows, columns);
  process_.Resize(rows, columns);
}

void ProgramInPty::Signal(int signal) const {
  process_.Signal(signal);
}

void ProgramInPty::HangUp() {
  process_.HangUp();
}

bool ProgramInPty::stopped() const {
  std::ifstream stat("/proc/" + std::to_string(process_.pid()) + "/stat");
  std::string pid;
  std::string name;
  std::string state;
  // The state is the third field, and T is a process stopped by a signal. If the process is gone,
  // the file cannot be read, the state stays empty and the answer is false.
  stat >> pid >> name >> state;  // the program's name has no blanks
  return state == "T";
}

bool ProgramInPty::WaitsToWrite() const {
  // The system call the program sits in, and the state it sits there in.
  const auto in_write = [this] {
    // The file begins with the number of the system call the process is blocked in. For a process
    // that is running it holds a word instead; no number is read then, and the answer is false.
    std::ifstream call("/proc/" + std::to_string(process_.pid()) + "/syscall");
    long number = -1;
    call >> number;
    return number == SYS_write;
  };
  // A write that goes on ends within a moment; one that does not is there still.
  if (!in_write()) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return in_write();
}

// --- Helpers ---

::testing::AssertionResult SameModes(const termios& expected, const termios& actual) {
  // Compared field by field, since the bytes of the whole structure could differ in parts that
  // mean nothing here.
  const bool same =
      expected.c_iflag == actual.c_iflag && expected.c_oflag == actual.c_oflag &&
      expected.c_cflag == actual.c_cflag && expected.c_lflag == actual.c_lflag &&
      std::equal(std::begin(expected.c_cc), std::end(expected.c_cc), std::begin(actual.c_cc)) &&
      cfgetispeed(&expected) == cfgetispeed(&actual) &&
      cfgetospeed(&expected) == cfgetospeed(&actual);
  if (same) return ::testing::AssertionSuccess();
  char message[200];
  // Only the four flag words are printed. If each pair in the message is equal, the difference
  // lies in the control characters or in the speeds.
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
  // Null settings ask for the system's defaults, so the modes read are those of a terminal that no
  // program has touched. If opening fails, there is no descriptor to close yet.
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
  termios modes{};
  tcgetattr(slave, &modes);
  close(slave);
  close(master);
  return modes;
}

void WriteTitlePicture(const std::filesystem::path& directory,
                       const console::PictureMemory& memory) {
  const std::vector<std::uint8_t> file = datafiles::EncodeScreenImageFile(memory);
  // The length is passed along with the pointer because the encoded picture is binary and may
  // contain zero bytes, at which a plain C string would end.
  testing::WriteFile(directory / datafiles::kTitlePictureFile,
                     std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

PlainRun RunWithoutTerminal(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {VERDURE_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Takes the environment of default options, so a run without a terminal differs from the others
  // in its standard streams and not in its variables.
  return pty::RunWithoutTerminal(argv, ProgramEnvironment({}));
}

}  // namespace verdure::e2e
