// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: what each form asks for, and the argument a usage error names.
#include "shell/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verdure::shell {
namespace {

using BackEnd = CommandLine::BackEnd;
using Request = CommandLine::Request;

struct Accepted {
  std::vector<std::string_view> arguments;
  Request request;
  std::optional<std::string> data_directory;
  BackEnd back_end = BackEnd::kAutomatic;
  std::optional<std::string> font = std::nullopt;
};

TEST(CommandLine, EachFormAsksForItsRequestAndDirectory) {
  const Accepted kCases[] = {
      {{}, Request::kRun, std::nullopt},
      {{"--help"}, Request::kHelp, std::nullopt},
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
    ASSERT_NE(command, nullptr) << ::testing::PrintToString(c.arguments) << ": "
                                << std::get<UsageError>(parsed).message;
    EXPECT_EQ(command->request, c.request) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->data_directory, c.data_directory) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->back_end, c.back_end) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command->font, c.font) << ::testing::PrintToString(c.arguments);
  }
}

struct Refused {
  std::vector<std::string_view> arguments;
  const char* message;
};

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
      {{"--window", "--terminal"}, "argomento non previsto: --terminal"},
      {{"--window", "--window"}, "argomento non previsto: --window"},
      {{"--font"}, "manca il file del carattere dopo --font"},
      {{"--font="}, "il file del carattere dato con --font è vuoto"},
      {{"--font", "a.psf", "--font", "b.psf"}, "il carattere è dato due volte"},
  };
  for (const Refused& c : kCases) {
    const auto parsed = ParseCommandLine(c.arguments);
    const auto* error = std::get_if<UsageError>(&parsed);
    ASSERT_NE(error, nullptr) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(error->message, c.message) << ::testing::PrintToString(c.arguments);
  }
}

// The minimum contrast: --contrast's ratio, else VERDURE_CONTRAST's, else none.
TEST(CommandLine, TheContrastComesFromTheOptionElseFromTheVariable) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* variable;  // VERDURE_CONTRAST; nullptr: unset
    std::optional<double> contrast;
    const char* error = nullptr;  // the usage error instead
  };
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
    SCOPED_TRACE(::testing::PrintToString(c.arguments) +
                 " VERDURE_CONTRAST=" + (c.variable != nullptr ? c.variable : "(unset)"));
    const auto parsed = ParseCommandLine(c.arguments);
    const auto* command = std::get_if<CommandLine>(&parsed);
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
      EXPECT_EQ(std::get<std::optional<double>>(chosen), c.contrast);
    }
  }
}

TEST(CommandLine, HelpAndVersionNameTheDataDirectoryAndWhereItCameFrom) {
  const DataDirectory directory{"/srv/verdure", DataDirectorySource::kEnvironment};
  const std::string help = HelpText(directory);
  EXPECT_TRUE(help.starts_with(kUsage));
  EXPECT_THAT(help, ::testing::HasSubstr("VERDURE_DATA"));
  EXPECT_THAT(help, ::testing::EndsWith("\nCartella dei dati: /srv/verdure (scelta con la "
                                        "variabile VERDURE_DATA)\n"));
  EXPECT_EQ(VersionText("1.2.3", directory),
            "verdure 1.2.3\nCartella dei dati: /srv/verdure (scelta con la variabile "
            "VERDURE_DATA)\n");
}

}  // namespace
}  // namespace verdure::shell
