// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: what each form asks for, and the argument a usage error names.
#include "shell/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/temp_dir.hpp"

namespace verdure::shell {
namespace {

using BackEnd = CommandLine::BackEnd;
using Request = CommandLine::Request;

// Feeds argument lists to ParseCommandLine and checks which alternative of its result comes back:
// a CommandLine with the fields filled in, or a UsageError with its exact Italian message. Most
// tests are tables of rows walked by one loop, with the arguments printed on failure to tell the
// rows apart. The contrast goes through a second step after parsing, and the last tests check the
// help and version texts built from a data directory.
struct Accepted {
  std::vector<std::string_view> arguments;
  Request request;
  // This member has no initialiser, unlike the two after it, so the rows spell it out, with
  // nullopt for "no directory given".
  std::optional<std::string> data_directory;
  BackEnd back_end = BackEnd::kAutomatic;
  std::optional<std::string> font = std::nullopt;
};

TEST(CommandLine, EachFormAsksForItsRequestAndDirectory) {
  // Both spellings of a value are covered: as the next argument, and attached, as in "--data=dati
  // con spazi" or "-ddati", where everything after the "-d" is the directory.
  const Accepted kCases[] = {
      {{}, Request::kRun, std::nullopt},
      {{"--help"}, Request::kHelp, std::nullopt},
      {{"-h"}, Request::kHelp, std::nullopt},
      {{"-d", "dati", "-h"}, Request::kHelp, "dati"},
      {{"--version"}, Request::kVersion, std::nullopt},
      {{"--data", "dati"}, Request::kRun, "dati"},
      {{"-d", "/srv/verdure"}, Request::kRun, "/srv/verdure"},
      {{"--data=dati con spazi"}, Request::kRun, "dati con spazi"},
      {{"-ddati"}, Request::kRun, "dati"},
      // A directory may look like an option: it is the value of the one before it.
      {{"--data", "--help"}, Request::kRun, "--help"},
      // --help and --version tell which directory the program would use.
      {{"--data", "dati", "--version"}, Request::kVersion, "dati"},
      {{"--help", "-d", "dati"}, Request::kHelp, "dati"},
      {{"--window"}, Request::kRun, std::nullopt, BackEnd::kWindow},
      {{"--terminal", "-d", "dati"}, Request::kRun, "dati", BackEnd::kTerminal},
      {{"--font", "vga.psf", "--window"}, Request::kRun, std::nullopt, BackEnd::kWindow, "vga.psf"},
      {{"--font=/usr/share/consolefonts/x.psf.gz"},
       Request::kRun,
       std::nullopt,
       BackEnd::kAutomatic,
       "/usr/share/consolefonts/x.psf.gz"},
  };
  for (const Accepted& c : kCases) {
    const auto parsed = ParseCommandLine(c.arguments);
    const auto* command = std::get_if<CommandLine>(&parsed);
    // The assertion has to stop the test here, as the lines below dereference the pointer. The
    // message operand is evaluated only on failure, when the variant does hold a UsageError and
    // std::get cannot throw.
    ASSERT_NE(command, nullptr) << ::testing::PrintToString(c.arguments) << ": "
                                << std::get<UsageError>(parsed).message;
    EXPECT_EQ(command->request, c.request) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->data_directory, c.data_directory) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->back_end, c.back_end) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->font, c.font) << ::testing::PrintToString(c.arguments);
  }
}

// A command line that must be turned down, with the whole message expected, so a change of wording
// in the parser has to be made here too.
struct Refused {
  std::vector<std::string_view> arguments;
  const char* message;
};

// Arguments are judged from the left, and the first one at fault is named: for "dati -d" the
// message is about "dati", although "-d" also lacks its value. A second request such as "--help"
// after "--version" counts as an unexpected argument, while clashing options are reported the same
// way in either order.
TEST(CommandLine, AUsageErrorNamesTheArgumentAtFault) {
  const Refused kCases[] = {
      {{"--help", "extra"}, "argomento non previsto: extra"},
      {{"--version", "--help"}, "argomento non previsto: --help"},
      {{"--help", "--help"}, "argomento non previsto: --help"},
      {{"--colori"}, "argomento non previsto: --colori"},
      {{"VERDUR.DAT"}, "argomento non previsto: VERDUR.DAT"},
      {{"-x"}, "argomento non previsto: -x"},
      {{"--data"}, "manca la cartella dei dati dopo --data"},
      {{"dati", "-d"}, "argomento non previsto: dati"},
      {{"-d"}, "manca la cartella dei dati dopo -d"},
      {{"--data="}, "la cartella dei dati data con --data= è vuota"},
      {{"--data", ""}, "la cartella dei dati data con --data è vuota"},
      {{"-d", "uno", "--data", "due"}, "la cartella dei dati è data due volte"},
      {{"--window", "--terminal"}, "--window e --terminal si escludono a vicenda"},
      {{"--terminal", "--window"}, "--window e --terminal si escludono a vicenda"},
      {{"--window", "--window"}, "--window è dato due volte"},
      {{"-h", "--help"}, "argomento non previsto: --help"},
      {{"--font", "a.psf", "--terminal"}, "--font vale solo per la finestra, non con --terminal"},
      {{"--terminal", "--font=a.psf"}, "--font vale solo per la finestra, non con --terminal"},
      {{"--font"}, "manca il file del carattere dopo --font"},
      {{"--font="}, "il file del carattere dato con --font è vuoto"},
      {{"--font", "a.psf", "--font", "b.psf"}, "il carattere è dato due volte"},
      // The line mode's options stand only with its commands, and the screens' not with them.
      {{"--json"}, "--catalogo, --color e --json valgono solo con cerca o mostra"},
      {{"--catalogo", "verdure"}, "--catalogo, --color e --json valgono solo con cerca o mostra"},
      {{"cerca", "ferro", "--window"},
       "con cerca e mostra non valgono --window, --terminal, --font, --contrast"},
      {{"mostra", "aglio", "--catalogo"}, "manca il valore dopo --catalogo"},
      {{"cerca", "x", "--catalogo=a", "--catalogo=b"}, "il catalogo è dato due volte"},
      {{"cerca", "x", "--color=spesso"}, "--color vuole auto, always o never: --color=spesso"},
      {{"--help", "cerca"}, "argomento non previsto: cerca"},
      // What the user typed is never echoed with its control characters or stray bytes.
      {{"cerca", "-\x1b]0;titolo\x07"}, "argomento non previsto: -\\u001B]0;titolo\\u0007"},
      {{"cerca", "--città\xff"}, "argomento non previsto: --città\\xFF"},
  };
  for (const Refused& c : kCases) {
    const auto parsed = ParseCommandLine(c.arguments);
    const auto* error = std::get_if<UsageError>(&parsed);
    // A row that is wrongly accepted gives a null pointer here, and the next line reads through
    // it.
    ASSERT_NE(error, nullptr) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(error->message, c.message) << ::testing::PrintToString(c.arguments);
  }
}

// Options may stand before the command, between its words or after them, and the Italian and
// English names of a command give the same LineCommand.
TEST(CommandLine, TheLineModesCommandsTakeTheirWordsAndOptionsAnywhere) {
  using LineCommand = CommandLine::LineCommand;
  using Colour = CommandLine::Colour;
  struct Line {
    std::vector<std::string_view> arguments;
    LineCommand command;
    // In the order typed, without the command's own name. The list may be empty: "cerca" alone
    // still parses, so whoever runs the command has to handle having no words.
    std::vector<std::string> words;
    std::optional<std::string> catalogue = std::nullopt;
    Colour colour = Colour::kAuto;
    bool json = false;
    std::optional<std::string> data_directory = std::nullopt;
  };
  // "--catalogo" takes the next argument as its value, so "mostra 9 --catalogo elementi" leaves
  // "9" as the only word. "--color" takes a value only after "=": in "cerca --color ferro" the
  // colour stays kAuto and "ferro" is still a word.
  const Line kCases[] = {
      {{"cerca", "ferro"}, LineCommand::kSearch, {"ferro"}},
      {{"search", "mal", "di", "testa"}, LineCommand::kSearch, {"mal", "di", "testa"}},
      {{"-d", "dati", "cerca", "ferro", "--json"},
       LineCommand::kSearch,
       {"ferro"},
       std::nullopt,
       Colour::kAuto,
       true,
       "dati"},
      {{"--json", "cerca", "ferro", "--data=dati"},
       LineCommand::kSearch,
       {"ferro"},
       std::nullopt,
       Colour::kAuto,
       true,
       "dati"},
      {{"mostra", "9", "--catalogo", "elementi"}, LineCommand::kShow, {"9"}, "elementi"},
      {{"show", "--catalogo=preparati", "aglio"}, LineCommand::kShow, {"aglio"}, "preparati"},
      {{"cerca", "ferro", "--color=never"},
       LineCommand::kSearch,
       {"ferro"},
       std::nullopt,
       Colour::kNever},
      {{"cerca", "--color", "ferro"}, LineCommand::kSearch, {"ferro"}, std::nullopt, Colour::kAuto},
      {{"cerca", "--color=always", "ferro"},
       LineCommand::kSearch,
       {"ferro"},
       std::nullopt,
       Colour::kAlways},
      // After "--" every argument is a word, and a command's name among them is a word too.
      {{"cerca", "--", "-d", "mostra"}, LineCommand::kSearch, {"-d", "mostra"}},
      {{"cerca"}, LineCommand::kSearch, {}},
  };
  for (const Line& c : kCases) {
    const auto parsed = ParseCommandLine(c.arguments);
    const auto* command = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(command, nullptr) << ::testing::PrintToString(c.arguments) << ": "
                                << std::get<UsageError>(parsed).message;
    // A line command does not get a request of its own: the request stays kRun, and line_command
    // tells the two modes apart.
    EXPECT_EQ(command->request, Request::kRun) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->line_command, c.command) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->words, c.words) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->catalogue, c.catalogue) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->colour, c.colour) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->json, c.json) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->data_directory, c.data_directory) << ::testing::PrintToString(c.arguments);
  }
}

// The minimum contrast: --contrast's ratio, else VERDURE_CONTRAST's, else none.
TEST(CommandLine, TheContrastComesFromTheOptionElseFromTheVariable) {
  // One row gives both sources of the ratio, the arguments and the variable's text, and then
  // either the ratio expected or the error.
  struct Case {
    std::vector<std::string_view> arguments;
    const char* variable;  // VERDURE_CONTRAST; nullptr: unset
    // Empty means that no minimum contrast was chosen. Rows with an error leave it empty too, but
    // there it is not compared.
    std::optional<double> contrast;
    const char* error = nullptr;  // the usage error instead
  };
  // Both ends of the range, 1 and 21, are accepted. The form matters as well as the value: "1e1"
  // would be 10, yet it is refused, as are "4." and ".5", which lack digits on one side of the
  // point. A bare "--contrast" means 4.5 and does not take the next argument, so the "7" in
  // "--contrast 7" is unexpected.
  const Case kCases[] = {
      {{}, nullptr, std::nullopt},
      {{"--contrast"}, nullptr, 4.5},
      {{"--contrast=7"}, nullptr, 7},
      {{"--contrast=3,5"}, nullptr, 3.5},  // as Italian writes it
      {{"--contrast=4.50"}, nullptr, 4.5},
      {{"--contrast=21", "--terminal"}, nullptr, 21},
      {{"--contrast=1"}, nullptr, 1},
      {{}, "7", 7},
      {{}, "", std::nullopt},  // empty counts as unset
      {{"--contrast"}, "7", 4.5},
      {{"--contrast=0.5"}, nullptr, std::nullopt, "il contrasto va da 1 a 21, non 0.5"},
      {{"--contrast=22"}, nullptr, std::nullopt, "il contrasto va da 1 a 21, non 22"},
      {{"--contrast="}, nullptr, std::nullopt, "il contrasto va da 1 a 21, non "},
      {{"--contrast=4.5x"}, nullptr, std::nullopt, "il contrasto va da 1 a 21, non 4.5x"},
      {{"--contrast=nan"}, nullptr, std::nullopt, "il contrasto va da 1 a 21, non nan"},
      {{"--contrast=4."}, nullptr, std::nullopt, "il contrasto va da 1 a 21, non 4."},
      {{"--contrast=.5"}, nullptr, std::nullopt, "il contrasto va da 1 a 21, non .5"},
      {{"--contrast=-3"}, nullptr, std::nullopt, "il contrasto va da 1 a 21, non -3"},
      {{"--contrast=1e1"}, nullptr, std::nullopt, "il contrasto va da 1 a 21, non 1e1"},
      {{"--contrast", "--contrast=7"}, nullptr, std::nullopt, "il contrasto è dato due volte"},
      {{"--contrast", "7"}, nullptr, std::nullopt, "argomento non previsto: 7"},
      {{}, "alto", std::nullopt, "VERDURE_CONTRAST va da 1 a 21, non alto"},
  };
  for (const Case& c : kCases) {
    // The null check is needed because appending a null char pointer to a std::string is undefined
    // behaviour.
    SCOPED_TRACE(::testing::PrintToString(c.arguments) +
                 " VERDURE_CONTRAST=" + (c.variable != nullptr ? c.variable : "(unset)"));
    const auto parsed = ParseCommandLine(c.arguments);
    const auto* command = std::get_if<CommandLine>(&parsed);
    // A parse failure is wrapped in the type that ChooseContrast returns, so the checks below need
    // not know which of the two steps refused the value. The variable comes in only here, after
    // parsing: with "--contrast" and a variable of "7" the result is 4.5.
    const auto chosen =
        command != nullptr
            ? ChooseContrast(*command, c.variable)
            : std::variant<std::optional<double>, UsageError>(std::get<UsageError>(parsed));
    if (c.error != nullptr) {
      ASSERT_TRUE(std::holds_alternative<UsageError>(chosen));
      EXPECT_EQ(std::get<UsageError>(chosen).message, c.error);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::optional<double>>(chosen))
          << std::get<UsageError>(chosen).message;
      // Exact comparison of doubles works for this table because its ratios, such as 3.5, 4.5 and
      // 21, have exact binary forms.
      EXPECT_EQ(std::get<std::optional<double>>(chosen), c.contrast);
    }
  }
}

// The help text adds whether the directory exists, and the version text stops after saying where
// the choice came from. The full comparison of the version text would catch such an addition
// there.
TEST(CommandLine, HelpAndVersionNameTheDataDirectoryAndWhereItCameFrom) {
  // The source decides the words in brackets: kEnvironment gives the variable's name, where
  // kOption gives "--data" in the test below.
  const DataDirectory directory{"/nonexistent/verdure", DataDirectorySource::kEnvironment};
  const std::string help = HelpText(directory);
  // The usage has to come first and unchanged, since the directory's line is added after it.
  EXPECT_TRUE(help.starts_with(kUsage));
  EXPECT_THAT(help, ::testing::HasSubstr("VERDURE_DATA"));
  EXPECT_THAT(help, ::testing::EndsWith("\nCartella dei dati: /nonexistent/verdure (scelta con "
                                        "la variabile VERDURE_DATA), che non esiste\n"));
  EXPECT_EQ(VersionText("1.2.3", directory),
            "verdure 1.2.3\nCartella dei dati: /nonexistent/verdure (scelta con la variabile "
            "VERDURE_DATA)\n");
}

// HelpText looks at the disk when it is called, so the three answers need a real directory, a name
// with nothing behind it and a regular file.
TEST(CommandLine, HelpSaysWhetherTheDataDirectoryIsThere) {
  const test::TempWorkingDirectory scratch;
  const std::filesystem::path file = scratch.path() / "VERDUR.DAT";
  // The stream is a temporary, destroyed at the end of this statement, so the file is written and
  // closed before HelpText looks for it.
  std::ofstream(file) << "x";
  const struct {
    std::filesystem::path path;
    std::string_view said;
  } kCases[] = {
      {scratch.path(), ", che esiste\n"},
      {scratch.path() / "mancante", ", che non esiste\n"},
      {file, ", che non è una cartella\n"},
  };
  for (const auto& c : kCases) {
    const std::string help = HelpText({c.path, DataDirectorySource::kOption});
    // Matching the path, the source and the verdict as one ending shows that the verdict belongs
    // to this path, as the usage before it could hold similar words.
    EXPECT_THAT(
        help, ::testing::EndsWith(c.path.string() + " (scelta con --data)" + std::string(c.said)));
  }
}

}  // namespace
}  // namespace verdure::shell
