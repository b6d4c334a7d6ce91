// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a terminal: its glyphs and colours on terminals of every kind, the size
// the screen needs, stopping and going on, and refusing a terminal it cannot use. How it ends
// is in program_ending_test.cpp.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "console/attribute.hpp"
#include "e2e/pty_harness.hpp"
#include "selector/list_layouts.hpp"
#include "support/temp_dir.hpp"

namespace verdure::e2e {
namespace {

// Each test builds a ProgramInPty on a temporary directory that holds a title picture of coloured
// bands, types keys into it, and polls the emulated terminal until the expected text or colours
// stand there. Most tests first call GoToMainMenu, which passes the picture and the disclaimer,
// and then look at single cells. The parameterised classes derive from this fixture and change the
// options before the program is built, since the terminal's size, type and environment are given
// to it at construction. Cell, Text and AttributeIsAt take 1-based places on the program's screen,
// whereas program.terminal() takes 0-based cells of the whole terminal.
class ProgramTerminalTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so the picture is in its own directory before the
  // test body starts the program there. The directory_ member is already constructed when this
  // body runs.
  ProgramTerminalTest() { WriteTitlePicture(directory_.path(), BandedPicture()); }

  // Returns a new value on each call, so a test can change rows, term or environment without
  // touching another test's options.
  ProgramOptions Options() const {
    ProgramOptions options;
    options.working_directory = directory_.path();
    return options;
  }

  // Outlives the ProgramInPty objects, which are locals of the test bodies and are destroyed
  // before the fixture is.
  testing::TempWorkingDirectory directory_;
};

TEST_F(ProgramTerminalTest, ShowsTheMainMenuWithItsGlyphsAndColours) {
  ProgramInPty program(Options());
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  // The last argument counts cells, not bytes: these four frame characters take twelve bytes in
  // UTF-8 but four columns.
  EXPECT_EQ(program.Text(2, 3, 4), "╔═══");
  EXPECT_EQ(program.Text(2, 77, 2), "═╗");
  EXPECT_EQ(program.Text(7, 3, 2), "╠═");
  EXPECT_EQ(program.Text(22, 77, 2), "═╝");
  // The high digit of the attribute is the background and the low one the foreground: 0x1F is
  // bright white on blue. The frame runs from column 3 to column 78, hence 76 cells.
  EXPECT_TRUE(program.AttributeIsAt(2, 3, 76, 0x1F));
  EXPECT_TRUE(program.AttributeIsAt(13, 3, 1, 0x1F));
  EXPECT_EQ(program.Text(4, 27, 27), "QUIRSAMBELTOFANIZZERUDOLMAS");
  EXPECT_TRUE(program.AttributeIsAt(4, 27, 27, 0x1C));
  EXPECT_EQ(program.Text(13, 6, 28), "2) Proprietà singole verdure");
  const std::string prompt = "Batti il numero corrispondente all'opzione desiderata";
  // The byte length can stand for the number of cells because the prompt is plain ASCII; an
  // accented letter would make size() larger than the columns it takes.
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
  // The rows in the table are 0-based, so one is added for Cell. Columns 9 and 72 lie one cell
  // inside the picture's edges, 8 and 73, which checks its width as well as its colours.
  const auto shows_bands = [&] {
    for (const auto& band : bands) {
      for (int column : {9, 72}) {
        const pty::ScreenCell cell = program.Cell(band.row + 1, column);
        // A full block shows only its foreground, so the band's colour is taken from there; with
        // any other glyph the background must carry it.
        const console::Rgb shown = cell.character == U'█' ? cell.foreground : cell.background;
        if (!NearColour(shown, console::kPalette[band.colour])) return false;
      }
    }
    return true;
  };
  // GoToMainMenu is not called here, because it would type the key that dismisses the picture.
  EXPECT_TRUE(program.WaitUntil(shows_bands)) << program.Dump();
}

TEST_F(ProgramTerminalTest, TakesCtrlCAsAKeyNotAsASignal) {
  ProgramInPty program(Options());
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  // With signal keys enabled on the terminal, this byte would become SIGINT. Settling gives the
  // program time to react before the check that it still runs; the ordinary exit through "8" and
  // "s" then shows that it still takes keys.
  program.Type("\x03");
  program.Settle();
  // A zero timeout makes this a single look at the process, without waiting.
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
    // In the last way the choice and Ctrl-Z go out in one write, so the "8" comes before the
    // request to stop.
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
    // The process may be stopped while its last output still waits in the pseudo-terminal, so
    // leaving the alternate screen is waited for rather than checked once.
    ASSERT_TRUE(program.WaitUntil([&] { return !program.terminal().alternate_screen(); }))
        << program.Dump();
    EXPECT_TRUE(SameModes(FreshTerminalModes(), program.Modes()));
    EXPECT_TRUE(program.terminal().cursor_visible());

    program.Signal(SIGCONT);
    // A key typed before Ctrl-Z is acted on once the program goes on.
    if (way.typed != nullptr && way.typed[0] == '8') {
      // The confirmation is declined, so that all three ways arrive at the main menu and share the
      // checks below.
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
  // The margins are (30 - 25) / 2 = 2 rows and (100 - 80) / 2 = 10 columns, so screen column 77 is
  // terminal column 10 + 76 = 86 and screen row 4 is terminal row 5.
  EXPECT_EQ(terminal.Text(3, 12, 2), "╔═") << program.Dump();
  EXPECT_EQ(terminal.Text(3, 86, 2), "═╗");
  EXPECT_EQ(terminal.Text(5, 36, 27), "QUIRSAMBELTOFANIZZERUDOLMAS");
  // Around the screen the terminal stays blank and black.
  for (const auto& [row, column] : {std::pair{0, 0}, std::pair{1, 50}, std::pair{15, 9},
                                    std::pair{15, 90}, std::pair{29, 99}}) {
    // The places lie in all four margins: column 9 is the last before the screen, which fills
    // columns 10 to 89, column 90 is the first after it, and row 1 is the last above it.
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

  // The program starts on a terminal that is too small, so its first screens are still to come;
  // GoToMainMenu finds them only after this resizing.
  program.Resize(25, 80);
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();

  // 23 rows are enough, so it is the one missing column that brings the message back, now with the
  // new size in it.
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
  // Goes into LC_ALL for the program, while charset tells the harness how to decode what comes
  // back. The two must name the same character set, or the cells compared would hold wrongly
  // decoded letters.
  const char* locale;
  const char* charset;
  const char* option;  // main menu option 2
};

// gtest finds this overload through the argument's namespace and prints the case by its name in
// failures.
void PrintTo(const LocaleCase& c, std::ostream* out) {
  *out << c.name;
}

// Takes WithParamInterface rather than TestWithParam, since the fixture already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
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
  // The checks above look at a few cells; this one covers all the output read up to the menu.
  EXPECT_EQ(program.output_charset().unshowable_count(), 0u)
      << program.output_charset().unshowable();
}

// Both options fill 28 cells, since the ASCII case has a plain "a" in the place of "à"; that is
// why one length serves both.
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
  // PC and terminal colours number their bits differently: PC blue is 1 and red 4, terminal blue
  // is 4 and red 1. The attribute 0x1F thus becomes foreground 7 in bold (15 = 7 + 8) on
  // background 4.
  EXPECT_EQ(frame.foreground_index, 7);  // bright white: white in bold
  EXPECT_TRUE(frame.bold);
  EXPECT_EQ(frame.background_index, 4);  // blue
  const pty::ScreenCell title = program.Cell(4, 27);
  EXPECT_EQ(title.foreground_index, 1);  // light red: red in bold
  EXPECT_TRUE(title.bold);
}

TEST_F(ProgramTerminalTest, StartsWithoutThePictureOnATerminalWithoutColours) {
  ProgramOptions options = Options();
  options.term = "xterm-mono";
  ProgramInPty program(options);
  // The disclaimer comes first: there is no title picture to dismiss.
  ASSERT_TRUE(program.WaitForText(4, 35, "ATTENZIONE")) << program.Dump();
  // The disclaimer is already up and WaitForText typed nothing, so GoToMainMenu skips the key for
  // the picture and types one space.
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
  // The bar's place is 0-based, and Cell counts from 1.
  const ScreenCell on_bar = program.Cell(bar.y + 1, bar.x + 1);
  EXPECT_EQ(on_bar.background_index, c.brown_index) << program.Dump();
  const ScreenCell frame = program.Cell(2, 3);
  // Direct RGB is compared for equality, without the tolerance of NearColour, because no palette
  // of the terminal comes between. An index of -1 marks a colour that was not sent as a palette
  // entry.
  if (c.brown_index < 0) {
    // The PC's own brown, not the terminal's olive yellow; the blue exactly too.
    EXPECT_EQ(on_bar.background, console::kPalette[console::kBrown]);
    EXPECT_EQ(frame.background, console::kPalette[console::kBlue]);
    EXPECT_EQ(frame.background_index, -1);
  }
}

// Of the COLORTERM values here, "truecolor" and "24bit" give direct RGB, even over the
// eight-colour entry; "yes" gives index 3, just as no COLORTERM does.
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
  // The empty case still puts NO_COLOR into the environment, with nothing after the equals sign,
  // and the program must then draw in colours as if it were not set.
  options.environment = {"NO_COLOR=" + c.no_color};
  ProgramInPty program(options);
  if (!c.colours) {
    // The disclaimer comes first: there is no title picture to dismiss.
    ASSERT_TRUE(program.WaitForText(4, 35, "ATTENZIONE")) << program.Dump();
  }
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  // The two flags must be opposite: in colours the frame has a background of its own, and without
  // them it keeps the terminal's default.
  EXPECT_NE(program.Cell(2, 3).default_background, c.colours);
  program.Type("2");
  ASSERT_TRUE(program.WaitForText(4, 24, "Un attimo")) << program.Dump();
  program.Type(" ");
  ASSERT_TRUE(program.WaitForText(3, 35, "Elenco verdure")) << program.Dump();
  const selector::Bar bar = selector::BarOf(selector::kVegetablesList, 0);
  // Without colours the bar is shown in reverse video, and over its whole width; with colours no
  // cell of it may be reversed. The check after the loop makes sure that the row below is not
  // reversed too.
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
  // Asks about the whole run rather than the present state, so entering the alternate screen and
  // leaving it again would also fail.
  EXPECT_FALSE(program.terminal().ever_alternate_screen());
  EXPECT_NE(ScreenWords(program.terminal()).find("verdure: "), std::string::npos) << program.Dump();
  // An empty parameter leaves TERM out of the environment, and the message must then name that
  // variable; for a name that is given but unusable it must speak of the terminal.
  EXPECT_NE(ScreenWords(program.terminal()).find(*GetParam() ? "terminale" : "TERM"),
            std::string::npos)
      << program.Dump();
}

INSTANTIATE_TEST_SUITE_P(Terms, UnknownTerminalTest,
                         ::testing::Values("", "verdure-no-such-terminal", "dumb"),
                         [](const auto& test) {
                           // Test names may hold only letters, digits and underscores, so the
                           // hyphenated terminal names cannot be used. The index keeps the names
                           // distinct: unset0, named1, named2.
                           return std::string(*test.param ? "named" : "unset") +
                                  std::to_string(test.index);
                         });

TEST(ProgramWithoutTerminal, RefusesToStartWithoutATerminal) {
  const testing::TempWorkingDirectory directory;  // a data directory, as found there
  WriteTitlePicture(directory.path(), BandedPicture());
  const PlainRun run = RunWithoutTerminal({});
  EXPECT_EQ(run.status, ExitedWith(1));
  EXPECT_EQ(run.output,
            "verdure: l'ingresso standard non è un terminale: verdure va avviato in una "
            "finestra di terminale.\n");
}

TEST(ProgramWithoutTerminal, AnswersHelpAndVersionAndRefusesOtherArguments) {
  const PlainRun help = RunWithoutTerminal({"--help"});
  EXPECT_EQ(help.status, ExitedWith(0));
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the text free.
  EXPECT_EQ(help.output.rfind("Uso: verdure", 0), 0u) << help.output;
  const PlainRun version = RunWithoutTerminal({"--version"});
  EXPECT_EQ(version.status, ExitedWith(0));
  EXPECT_EQ(version.output.rfind("verdure ", 0), 0u) << version.output;
  // Each pair holds the arguments and the one the message must name. "--help" and "--version" are
  // valid alone, but a second argument after "--help" is refused, even a valid one. The status is
  // 2, apart from the 1 of a missing terminal.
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

}  // namespace
}  // namespace verdure::e2e
