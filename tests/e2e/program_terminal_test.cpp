// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a terminal: its glyphs and colours on terminals of every kind, the size
// the screen needs, stopping and going on, and refusing a terminal it cannot use. How it ends
// is in program_ending_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "console/attribute.hpp"
#include "console/contrast.hpp"
#include "harness/option_tours.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"
#include "headless/headless_display.hpp"
#include "selector/list_layouts.hpp"
#include "terminal/output/colour_scheme.hpp"
#include "terminal/output/terminal_palette.hpp"

namespace verdure::e2e {
namespace {

class ProgramTerminalTest : public ::testing::Test {
 protected:
  ProgramTerminalTest() { WriteTitlePicture(directory_.path(), BandedPicture()); }

  ProgramOptions Options() const {
    ProgramOptions options;
    options.working_directory = directory_.path();
    return options;
  }

  test::TempWorkingDirectory directory_;
};

TEST_F(ProgramTerminalTest, ShowsTheMainMenuWithItsGlyphsAndColours) {
  ProgramInPty program(Options());
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  EXPECT_EQ(program.Text(2, 3, 4), "╔═══");
  EXPECT_EQ(program.Text(2, 77, 2), "═╗");
  EXPECT_EQ(program.Text(7, 3, 2), "╠═");
  EXPECT_EQ(program.Text(22, 77, 2), "═╝");
  EXPECT_TRUE(program.AttributeIsAt(2, 3, 76, 0x1F));
  EXPECT_TRUE(program.AttributeIsAt(13, 3, 1, 0x1F));
  EXPECT_EQ(program.Text(4, 27, 27), "QUIRSAMBELTOFANIZZERUDOLMAS");
  EXPECT_TRUE(program.AttributeIsAt(4, 27, 27, 0x1C));
  EXPECT_EQ(program.Text(13, 6, 28), "2) Proprietà singole verdure");
  const std::string prompt = "Batti il numero corrispondente all'opzione desiderata";
  EXPECT_EQ(program.Text(24, 14, static_cast<int>(prompt.size())), prompt);
  EXPECT_TRUE(program.AttributeIsAt(24, 14, static_cast<int>(prompt.size()), 0x1B));
  EXPECT_FALSE(program.terminal().cursor_visible());
}

TEST_F(ProgramTerminalTest, ShowsTheTitlePictureInItsFourColours) {
  ProgramInPty program(Options());
  // Light grey, green, red and brown bands; the 66 columns of the 4:3 picture from column 8.
  const struct {
    int row;
    int colour;
  } bands[] = {
      {2, console::kWhite}, {9, console::kGreen}, {15, console::kRed}, {22, console::kBrown}};
  const auto shows_bands = [&] {
    for (const auto& band : bands) {
      for (int column : {9, 72}) {
        const pty::ScreenCell cell = program.Cell(band.row + 1, column);
        const console::Rgb shown = cell.character == U'█' ? cell.foreground : cell.background;
        if (!NearColour(shown, console::kPalette[band.colour])) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(program.WaitUntil(shows_bands)) << program.Dump();
}

TEST_F(ProgramTerminalTest, TakesCtrlCAsAKeyNotAsASignal) {
  ProgramInPty program(Options());
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  program.Type("\x03");
  program.Settle();
  EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(0)).has_value());
  program.Type("8");
  ASSERT_TRUE(program.WaitForText(12, 19, "Sei sicuro")) << program.Dump();
  program.Type("s");
  EXPECT_EQ(program.WaitForExit(), ExitedWith(0));
}

// Stopped by the job-control signal or by Ctrl-Z typed on the terminal (raw mode makes it a
// byte, which the program takes as the same request).
TEST_F(ProgramTerminalTest, GivesTheTerminalBackWhileStoppedAndRepaintsWhenContinued) {
  const struct {
    const char* name;
    const char* typed;  // nothing: SIGTSTP is sent
  } ways[] = {{"SIGTSTP", nullptr}, {"Ctrl-Z", "\x1a"}, {"a choice, then Ctrl-Z", "8\x1a"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ProgramInPty program(Options());
    ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
    if (way.typed == nullptr) {
      program.Signal(SIGTSTP);
    } else {
      program.Type(way.typed);
    }
    ASSERT_TRUE(program.WaitUntil([&] { return program.stopped(); }));
    ASSERT_TRUE(program.WaitUntil([&] { return !program.terminal().alternate_screen(); }))
        << program.Dump();
    EXPECT_TRUE(SameModes(FreshTerminalModes(), program.Modes()));
    EXPECT_TRUE(program.terminal().cursor_visible());

    program.Signal(SIGCONT);
    // A key typed before Ctrl-Z is acted on once the program goes on.
    if (way.typed != nullptr && way.typed[0] == '8') {
      ASSERT_TRUE(program.WaitForText(12, 19, "Sei sicuro")) << program.Dump();
      program.Type("n");
    }
    // Entering the alternate screen again blanks it: the menu on it is drawn anew.
    ASSERT_TRUE(program.WaitForText(5, 33, "MENU PRINCIPALE")) << program.Dump();
    EXPECT_TRUE(program.WaitForText(2, 3, "╔═══"));
    EXPECT_TRUE(program.AttributeIsAt(2, 3, 76, 0x1F));
    EXPECT_FALSE(program.terminal().cursor_visible());
    program.Type("8");
    ASSERT_TRUE(program.WaitForText(12, 19, "Sei sicuro")) << program.Dump();
    program.Type("s");
    EXPECT_EQ(program.WaitForExit(), ExitedWith(0));
    EXPECT_TRUE(SameModes(FreshTerminalModes(), program.Modes()));
    EXPECT_FALSE(program.terminal().alternate_screen()) << program.Dump();
    EXPECT_TRUE(program.terminal().cursor_visible());
  }
}

TEST_F(ProgramTerminalTest, CentresTheScreenOnALargerTerminal) {
  ProgramOptions options = Options();
  options.rows = 30;
  options.columns = 100;
  ProgramInPty program(options);
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  // Row 2 of the screen on terminal row 2 + 1 (0-based 3), column 3 on terminal column 12.
  const pty::VirtualTerminal& terminal = program.terminal();
  EXPECT_EQ(terminal.Text(3, 12, 2), "╔═") << program.Dump();
  EXPECT_EQ(terminal.Text(3, 86, 2), "═╗");
  EXPECT_EQ(terminal.Text(5, 36, 27), "QUIRSAMBELTOFANIZZERUDOLMAS");
  // Around the screen the terminal stays blank and black.
  for (const auto& [row, column] : {std::pair{0, 0}, std::pair{1, 50}, std::pair{15, 9},
                                    std::pair{15, 90}, std::pair{29, 99}}) {
    const pty::ScreenCell cell = terminal.Cell(row, column);
    EXPECT_EQ(cell.character, U' ');
    EXPECT_TRUE(NearColour(cell.background, console::kPalette[console::kBlack]))
        << row << "," << column;
  }
}

TEST_F(ProgramTerminalTest, AsksForALargerTerminalAndComesBackWhenItIs) {
  ProgramOptions options = Options();
  options.rows = 20;
  options.columns = 70;
  ProgramInPty program(options);
  const std::string message =
      "Finestra troppo piccola: servono almeno 80 colonne e 20 righe (ora 70x20). Per uscire "
      "premi q, Esc o Ctrl-C.";
  ASSERT_TRUE(program.WaitUntil([&] { return ScreenWords(program.terminal()) == message; }))
      << program.Dump();

  program.Resize(25, 80);
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();

  program.Resize(23, 79);
  ASSERT_TRUE(program.WaitUntil([&] {
    return ScreenWords(program.terminal()).find("(ora 79x23)") != std::string::npos;
  })) << program.Dump();

  program.Resize(30, 100);
  ASSERT_TRUE(program.WaitForText(5, 33, "MENU PRINCIPALE")) << program.Dump();
  EXPECT_EQ(program.terminal().Text(3, 12, 2), "╔═");
  EXPECT_TRUE(program.AttributeIsAt(2, 3, 76, 0x1F));
}

// A locale whose character set is not UTF-8: the frames in the terminal's line-drawing set,
// as single lines; the letters in the locale's own characters, or in ASCII.
struct LocaleCase {
  const char* name;
  const char* locale;
  const char* charset;
  const char* option;  // main menu option 2
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
  *out << c.name;
}

class ProgramLocaleTest : public ProgramTerminalTest,
                          public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(ProgramLocaleTest, ShowsTheGlyphsInTheLocalesCharacterSet) {
  const LocaleCase& c = GetParam();
  ASSERT_TRUE(LocaleInstalled(c.locale)) << "run scripts/install-test-locales.sh";
  ProgramOptions options = Options();
  options.environment = {std::string("LC_ALL=") + c.locale};
  options.charset = c.charset;
  ProgramInPty program(options);
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  EXPECT_EQ(program.Text(2, 3, 4), "┌───") << program.Dump();
  EXPECT_EQ(program.Text(2, 77, 2), "─┐");
  EXPECT_EQ(program.Text(7, 3, 2), "├─");
  EXPECT_EQ(program.Text(13, 3, 1), "│");
  EXPECT_EQ(program.Text(22, 77, 2), "─┘");
  EXPECT_EQ(program.Text(13, 6, 28), c.option);
  EXPECT_TRUE(program.AttributeIsAt(2, 3, 76, 0x1F));
  EXPECT_TRUE(program.AttributeIsAt(13, 6, 28, 0x1F));
  EXPECT_EQ(program.output_charset().unshowable_count(), 0u)
      << program.output_charset().unshowable();
}

INSTANTIATE_TEST_SUITE_P(Locales, ProgramLocaleTest,
                         ::testing::Values(LocaleCase{"Ascii", "C", "ASCII",
                                                      "2) Proprieta singole verdure"},
                                           LocaleCase{"Latin1", "it_IT.ISO-8859-1", "ISO-8859-1",
                                                      "2) Proprietà singole verdure"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProgramTerminalTest, UsesTheTerminalsOwnColoursOnAnEightColourTerminal) {
  ProgramOptions options = Options();
  options.term = "xterm";
  ProgramInPty program(options);
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  const pty::ScreenCell frame = program.Cell(2, 3);
  EXPECT_EQ(frame.foreground_index, 7);  // bright white: white, not bold on the lines
  EXPECT_FALSE(frame.bold);
  EXPECT_EQ(frame.background_index, 4);  // blue
  const pty::ScreenCell title = program.Cell(4, 27);
  EXPECT_TRUE(title.bold);  // light red, bright
  EXPECT_EQ(title.background_index, 4);
}

class ProgramEightColourTest : public ::testing::TestWithParam<OptionTour> {};

// xterm's default TERM has 8 colours in a palette of its own, brown shown as yellow: every
// text of every screen on the way, the list bars among them, measures 3:1 or more in xterm's
// own colours, as the terminal answers no palette query here.
TEST_P(ProgramEightColourTest, ShowsEveryTextReadablyInXtermsDefaultColours) {
  test::TempWorkingDirectory directory;
  CopyBundledData(directory.path());
  const Script script = kToMainMenu + GetParam().keys;
  const HeadlessRun expected = RunHeadless(script);
  ProgramOptions options;
  options.working_directory = directory.path();
  options.term = "xterm";
  ProgramInPty program(options);
  const terminal::TerminalPalette xterm = terminal::DefaultPaletteOf("xterm");
  int measured = 0;
  for (std::size_t step = 0; step <= script.size() && step < expected.screens.size(); ++step) {
    if (step > 0) program.TypeStep(script[step - 1]);
    const console::ScreenModel& model = expected.screens[step];
    if (model.mode != console::DisplayMode::kText) {
      ASSERT_TRUE(program.Settle()) << program.Dump();
      continue;
    }
    ASSERT_TRUE(program.WaitUntil([&] {
      for (int row = 1; row <= console::kRows; ++row) {
        if (program.RowText(row) != headless::RowText(model, row)) return false;
      }
      return true;
    })) << "step "
        << step << "\n"
        << program.Dump();
    for (int row = 1; row <= console::kRows; ++row) {
      for (int column = 1; column <= console::kColumns; ++column) {
        const console::Cell cell = model.At(row - 1, column - 1);
        const int foreground = console::ForegroundOf(cell.attribute);
        if (console::IsBlank(cell.character) || foreground == console::BackgroundOf(cell.attribute))
          continue;
        const pty::ScreenCell shown = program.Cell(row, column);
        ASSERT_GE(shown.foreground_index, 0);
        ASSERT_GE(shown.background_index, 0);
        const double ratio =
            console::ContrastRatio(xterm[static_cast<std::size_t>(shown.foreground_index)],
                                   xterm[static_cast<std::size_t>(shown.background_index)]);
        EXPECT_GE(ratio, terminal::kReadableContrastRatio)
            << "step " << step << " row " << row << " column " << column;
        ++measured;
      }
    }
  }
  EXPECT_GT(measured, 1000);
}

INSTANTIATE_TEST_SUITE_P(Options, ProgramEightColourTest, ::testing::ValuesIn(OptionTours()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProgramTerminalTest, StartsWithoutThePictureOnATerminalWithoutColours) {
  ProgramOptions options = Options();
  options.term = "xterm-mono";
  ProgramInPty program(options);
  // The disclaimer comes first: there is no title picture to dismiss.
  ASSERT_TRUE(program.WaitForText(4, 35, "ATTENZIONE")) << program.Dump();
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  EXPECT_EQ(program.Text(2, 3, 4), "╔═══");
  EXPECT_TRUE(program.Cell(2, 3).bold);
  EXPECT_FALSE(program.Cell(2, 3).reverse);
}

// The colours the environment asks for, over the terminfo entry: the list of vegetables with
// its bar, blue on brown, on "Aglio".
struct ColourCase {
  const char* name;
  const char* term;
  std::vector<std::string> environment;
  int brown_index;  // the palette index the bar's brown is sent as; -1: as direct RGB
};

void PrintTo(const ColourCase& c, std::ostream* out) {
  *out << c.name;
}

class ProgramColourEnvironmentTest : public ProgramTerminalTest,
                                     public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ProgramColourEnvironmentTest, SendsThePcColoursAsDirectRgbWhereColortermSays) {
  const ColourCase& c = GetParam();
  ProgramOptions options = Options();
  options.term = c.term;
  options.environment = c.environment;
  ProgramInPty program(options);
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  program.Type("2");
  ASSERT_TRUE(program.WaitForText(4, 24, "Un attimo")) << program.Dump();
  program.Type(" ");
  ASSERT_TRUE(program.WaitForText(3, 35, "Elenco verdure")) << program.Dump();
  const selector::Bar bar = selector::BarOf(selector::kVegetablesList, 0);
  const ScreenCell on_bar = program.Cell(bar.y + 1, bar.x + 1);
  EXPECT_EQ(on_bar.background_index, c.brown_index) << program.Dump();
  const ScreenCell frame = program.Cell(2, 3);
  if (c.brown_index < 0) {
    // The PC's own brown, not the terminal's olive yellow; the blue exactly too.
    EXPECT_EQ(on_bar.background, console::kPalette[console::kBrown]);
    EXPECT_EQ(frame.background, console::kPalette[console::kBlue]);
    EXPECT_EQ(frame.background_index, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ProgramColourEnvironmentTest,
    ::testing::Values(ColourCase{"EightColoursTruecolor", "xterm", {"COLORTERM=truecolor"}, -1},
                      ColourCase{"EightColours24bit", "xterm", {"COLORTERM=24bit"}, -1},
                      ColourCase{
                          "Colours256Truecolor", "xterm-256color", {"COLORTERM=truecolor"}, -1},
                      ColourCase{"EightColoursOtherColorterm", "xterm", {"COLORTERM=yes"}, 3},
                      ColourCase{"EightColours", "xterm", {}, 3},
                      ColourCase{"Colours256", "xterm-256color", {}, 130}),
    [](const auto& test) { return std::string(test.param.name); });

struct NoColorCase {
  const char* name;
  std::string no_color;
  bool colours;  // whether the program draws in colours, with its title picture
};

class ProgramNoColorTest : public ProgramTerminalTest,
                           public ::testing::WithParamInterface<NoColorCase> {};

TEST_P(ProgramNoColorTest, DrawsAsOnAMonochromeTerminalWhereNoColorIsSet) {
  const NoColorCase& c = GetParam();
  ProgramOptions options = Options();
  options.environment = {"NO_COLOR=" + c.no_color};
  ProgramInPty program(options);
  if (!c.colours) {
    // The disclaimer comes first: there is no title picture to dismiss.
    ASSERT_TRUE(program.WaitForText(4, 35, "ATTENZIONE")) << program.Dump();
  }
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  EXPECT_NE(program.Cell(2, 3).default_background, c.colours);
  program.Type("2");
  ASSERT_TRUE(program.WaitForText(4, 24, "Un attimo")) << program.Dump();
  program.Type(" ");
  ASSERT_TRUE(program.WaitForText(3, 35, "Elenco verdure")) << program.Dump();
  const selector::Bar bar = selector::BarOf(selector::kVegetablesList, 0);
  for (int column = bar.x + 1; column <= bar.x + bar.width; ++column) {
    EXPECT_NE(program.Cell(bar.y + 1, column).reverse, c.colours) << column;
  }
  EXPECT_FALSE(program.Cell(bar.y + 2, bar.x + 2).reverse);
}

INSTANTIATE_TEST_SUITE_P(Values, ProgramNoColorTest,
                         ::testing::Values(NoColorCase{"Set", "1", false},
                                           NoColorCase{"Empty", "", true}),
                         [](const auto& test) { return std::string(test.param.name); });

class UnknownTerminalTest : public ProgramTerminalTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(UnknownTerminalTest, RefusesToStartAndSaysWhy) {
  ProgramOptions options = Options();
  options.term = GetParam();
  ProgramInPty program(options);
  EXPECT_EQ(program.WaitForExit(), ExitedWith(1));
  EXPECT_FALSE(program.terminal().ever_alternate_screen());
  EXPECT_NE(ScreenWords(program.terminal()).find("verdure: "), std::string::npos) << program.Dump();
  EXPECT_NE(ScreenWords(program.terminal()).find(*GetParam() ? "terminale" : "TERM"),
            std::string::npos)
      << program.Dump();
}

INSTANTIATE_TEST_SUITE_P(Terms, UnknownTerminalTest,
                         ::testing::Values("", "verdure-no-such-terminal", "dumb"),
                         [](const auto& test) {
                           return std::string(*test.param ? "named" : "unset") +
                                  std::to_string(test.index);
                         });

TEST(ProgramWithoutTerminal, RefusesToStartWithoutATerminal) {
  const test::TempWorkingDirectory directory;  // a data directory, as found there
  WriteTitlePicture(directory.path(), BandedPicture());
  const PlainRun run = RunWithoutTerminal({});
  EXPECT_EQ(run.status, ExitedWith(1));
  EXPECT_EQ(run.output,
            "verdure: l'ingresso standard non è un terminale (va avviato in un terminale).\n");
}

TEST(ProgramWithoutTerminal, AnswersHelpAndVersionAndRefusesOtherArguments) {
  const PlainRun help = RunWithoutTerminal({"--help"});
  EXPECT_EQ(help.status, ExitedWith(0));
  EXPECT_EQ(help.output.rfind("Uso: verdure", 0), 0u) << help.output;
  const PlainRun version = RunWithoutTerminal({"--version"});
  EXPECT_EQ(version.status, ExitedWith(0));
  EXPECT_EQ(version.output.rfind("verdure ", 0), 0u) << version.output;
  for (const auto& [arguments, named] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--colori"}, "--colori"},
           {{"--help", "extra"}, "extra"},
           {{"--help", "--version"}, "--version"}}) {
    const PlainRun wrong = RunWithoutTerminal(arguments);
    EXPECT_EQ(wrong.status, ExitedWith(2));
    EXPECT_TRUE(wrong.output.starts_with("verdure: argomento non previsto: " + named + "\nUso: "))
        << wrong.output;
  }
}

// Every line the program writes for the user fits an 80-column terminal: the help, the usage
// errors, and every reason it cannot start, in the terminal or the window.
TEST(ProgramMessages, EveryLineFitsEightyColumns) {
  const auto columns = [](std::string_view line) {
    return std::count_if(line.begin(), line.end(), [](char byte) {
      return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
  };
  const auto check = [&](const std::string& name, const std::string& output) {
    EXPECT_FALSE(output.empty()) << name;
    std::size_t start = 0;
    while (start < output.size()) {
      std::size_t end = output.find('\n', start);
      if (end == std::string::npos) end = output.size();
      const std::string_view line = std::string_view(output).substr(start, end - start);
      EXPECT_LE(columns(line), 80) << name << ": " << line;
      start = end + 1;
    }
  };
  // A data directory of a short name, so that the lines that name it hold it whole.
  const test::TempWorkingDirectory directory;
  CopyBundledData(directory.path());
  const std::string data = "VERDURE_DATA=" + directory.path().string();
  // The libraries under SDL leave buffers behind, which a sanitizer build would report: the
  // lines checked here are the program's.
  const std::string no_leak_report = "LSAN_OPTIONS=detect_leaks=0";
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
  } plain_runs[] = {
      {{"--help", "-d", "/tmp"}, {}},
      {{"-h"}, {"VERDURE_DATA=/srv"}},
      {{"--version", "-d", "/tmp"}, {}},
      {{"--colori"}, {}},
      {{"--window", "--terminal"}, {}},
      {{"--terminal", "--font", "vga.psf"}, {}},
      {{"--data"}, {}},
      {{"-d", "/nessuna/cartella"}, {}},
      {{}, {data}},
      {{"--window"}, {data, "DISPLAY=", "WAYLAND_DISPLAY="}},
      {{"--window"}, {data, "DISPLAY=:97", "WAYLAND_DISPLAY=", no_leak_report}},
      {{"--window", "--font", "/nessun/carattere.psf"}, {data, "DISPLAY=:97"}},
  };
  for (const auto& run : plain_runs) {
    std::string name;
    for (const std::string& part : run.environment) name += part + " ";
    name += "verdure";
    for (const std::string& argument : run.arguments) name += " " + argument;
    check(name, RunWithoutTerminal(run.arguments, run.environment).output);
  }
  // On a terminal: a wide one, so that no line is wrapped for the check.
  for (const char* term : {"", "verdure-no-such-terminal", "dumb"}) {
    ProgramOptions options;
    options.working_directory = directory.path();
    options.columns = 200;
    options.term = term;
    ProgramInPty program(options);
    ASSERT_TRUE(program.WaitForExit().has_value()) << term;
    std::string output;
    for (int row = 0; row < program.terminal().rows(); ++row) {
      std::string line = program.terminal().Text(row);
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty()) output += line + "\n";
    }
    check(std::string("TERM=") + term, output);
  }
}

}  // namespace
}  // namespace verdure::e2e
