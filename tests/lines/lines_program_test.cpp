// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in its line mode: the bytes each locale gets, the JSON read back by another
// program (jq) and compared with the text, the command line's forms and grep's exit statuses.
#include <poll.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bundled_data.hpp"
#include "harness/command_run.hpp"
#include "harness/pty_process.hpp"

namespace verdure::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// The program with `arguments` on the bundled data, standard error left out.
CommandRun Verdure(const std::string& arguments, const std::string& environment = "") {
  return RunCommand("(env " + environment + " " + VERDURE_BINARY + " -d '" +
                    BundledDataSource().string() + "' " + arguments + " 2>/dev/null)");
}

bool LocaleInstalled(const std::string& name) {
  return RunCommand("locale -a | grep -qix '" + name + "'").status == 0;
}

struct LocaleBytes {
  const char* name;
  const char* locale;     // as LC_ALL names it
  const char* installed;  // as locale -a lists it
  const char* vowel;      // what "quantità" ends with before its full stop
  const char* label;      // the label "Proprietà"
};

TEST(LinesProgram, WritesInTheLocalesCharacterSetAsTheTerminalShows) {
  const LocaleBytes kLocales[] = {
      {"utf8", "C.UTF-8", "C.utf8", "quantit\xc3\xa0.", "Propriet\xc3\xa0: "},
      {"latin1", "it_IT.ISO-8859-1", "it_IT.iso88591", "quantit\xe0.", "Propriet\xe0: "},
      {"ascii", "C", "C", "quantita.", "Proprieta: "},
  };
  std::string missing;  // the locales this system lacks
  for (const LocaleBytes& locale : kLocales) {
    if (!LocaleInstalled(locale.installed)) {
      missing += std::string(" ") + locale.locale;
      continue;
    }
    const CommandRun run = Verdure("mostra aglio", std::string("LC_ALL=") + locale.locale);
    EXPECT_EQ(run.status, 0) << locale.name;
    EXPECT_THAT(run.output, HasSubstr(std::string("in piccola ") + locale.vowel)) << locale.name;
    EXPECT_THAT(run.output, HasSubstr(std::string("\n  ") + locale.label)) << locale.name;
    if (std::string_view(locale.name) == "ascii") {
      for (const char byte : run.output) {
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "a byte outside ASCII in C";
      }
    }
  }
  if (!missing.empty())
    GTEST_SKIP() << "not installed:" << missing << " (scripts/install-test-locales.sh)";
}

TEST(LinesProgram, ReadsTheWordsInTheLocalesCharacterSet) {
  if (!LocaleInstalled("it_IT.iso88591")) GTEST_SKIP() << "no Latin-1 locale";
  // "quantità" typed in Latin-1, its "à" the one byte 0xE0.
  const CommandRun run = Verdure("cerca $(printf 'quantit\\340')", "LC_ALL=it_IT.ISO-8859-1");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.output, HasSubstr("Verdure 1) Aglio\n"));
}

// jq's rebuilding of the text output from the JSON: each record's heading, then each field's
// lines under its label, the later ones past it.
constexpr const char* kJqText = R"jq('.[] |
  "\(.catalogo[:1] | ascii_upcase)\(.catalogo[1:]) \(.numero)) \(.nome)",
  (.campi | to_entries[] | .key as $k | (.value | split("\n")) as $l |
    "  \($k): \($l[0])", ($l[1:][] | (" " * ($k | length + 4)) + .)),
  ""')jq";

TEST(LinesProgram, JsonReadBackGivesTheTextOutput) {
  // A record shown whole, whose JSON holds exactly the text's fields.
  for (const char* record :
       {"ferro", "ipertensione", "cavolo --catalogo preparati", "1 --catalogo caratteristiche"}) {
    const CommandRun text = Verdure(std::string("mostra ") + record);
    const CommandRun json = Verdure(std::string("mostra ") + record + " --json | jq -r " + kJqText);
    ASSERT_EQ(json.status, 0) << record << json.output;
    // jq ends each record with a blank line, as the search does.
    EXPECT_EQ(json.output, text.output + "\n") << record;
  }
  // A search: the same records, and every line the text shows is a line of that field.
  const CommandRun text = Verdure("cerca ferro");
  const CommandRun json = Verdure("cerca ferro --json | jq -r " + std::string(kJqText));
  ASSERT_EQ(json.status, 0) << json.output;
  EXPECT_EQ(Headings(json.output), Headings(text.output));
  EXPECT_EQ(Headings(text.output).size(), 16u);
  // A text line is "  Label: line" or, under it, blanks and a line; the label goes on the
  // first line that matched, which need not be the field's first.
  std::istringstream lines(text.output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  ")) continue;
    const std::string content = line.substr(line.find_first_not_of(' '));
    const std::size_t label_end = content.find(": ");
    const bool found =
        json.output.find(" " + content + "\n") != std::string::npos ||
        (label_end != std::string::npos &&
         json.output.find(" " + content.substr(label_end + 2) + "\n") != std::string::npos);
    EXPECT_TRUE(found) << line;
  }
}

TEST(LinesProgram, AVegetablesJsonHasItsPreparationsAndTheListsThatNameIt) {
  const CommandRun run = Verdure(
      "mostra aglio --json | jq -r '.[0] | .preparati[0].nome, .preparati[0].catalogo,"
      " (.elencata_in.affezioni | index(\"Ipertensione\") != null), .campi[\"Modo di impiego\"]'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::StartsWith("Aglio\npreparati\ntrue\n"));
  // In every locale the JSON is UTF-8.
  const CommandRun latin1 = Verdure("mostra aglio --json", "LC_ALL=it_IT.ISO-8859-1");
  EXPECT_THAT(latin1.output, HasSubstr("Propriet\xc3\xa0"));
}

struct Form {
  const char* arguments;
  int status;
  const char* output;  // a part of standard output; nullptr for none
};

TEST(LinesProgram, OptionsStandAnywhereAndTheStatusesAreGreps) {
  const Form kForms[] = {
      {"cerca ferro --json", 0, "\"catalogo\": \"elementi\", \"numero\": 9"},
      {"--json search ferro", 0, "\"nome\": \"Ferro\""},
      {"show 9 --catalogo=elementi", 0, "Elementi 9) Ferro\n"},
      {"mostra --catalogo elementi ferro", 0, "Elementi 9) Ferro\n"},
      {"cerca -- ferro", 0, "Elementi 9) Ferro\n"},
      {"cerca zzzqqq", 1, "In tutto: 0 risultati\n"},
      {"cerca zzzqqq --json", 1, "[\n]\n"},
      {"mostra nessuna", 1, nullptr},
      {"cerca", 2, nullptr},
      {"--json", 2, nullptr},
      {"cerca ferro --color=spesso", 2, nullptr},
      {"cerca ferro --window", 2, nullptr},
      {"mostra aglio --catalogo ortaggi", 2, nullptr},
  };
  for (const Form& form : kForms) {
    const CommandRun run = Verdure(form.arguments);
    EXPECT_EQ(run.status, form.status) << form.arguments;
    if (form.output != nullptr) {
      EXPECT_THAT(run.output, HasSubstr(form.output)) << form.arguments;
    }
    if (form.status == 2) {
      EXPECT_EQ(run.output, "") << form.arguments;
    }
  }
}

TEST(LinesProgram, MarksWordsInAPipeOnlyWhenAsked) {
  EXPECT_THAT(Verdure("cerca mattarello").output, Not(HasSubstr("\x1b[")));
  EXPECT_THAT(Verdure("cerca mattarello --color=auto").output, Not(HasSubstr("\x1b[")));
  EXPECT_THAT(Verdure("cerca mattarello --color=always").output,
              HasSubstr("\x1b[1;31mmattarello\x1b[m"));
  EXPECT_THAT(Verdure("cerca mattarello --color=always --json").output, Not(HasSubstr("\x1b[")));
}

// Everything the program writes on a terminal of its own until it ends, and its status.
std::pair<std::string, pty::ExitStatus> OnATerminal(const std::vector<std::string>& environment) {
  pty::PtyProcess process(
      {.argv = {VERDURE_BINARY, "-d", BundledDataSource().string(), "cerca", "mattarello"},
       .environment = environment,
       .directory = fs::temp_directory_path()});
  std::string output;
  for (;;) {
    pollfd ready{.fd = process.master(), .events = POLLIN, .revents = 0};
    if (poll(&ready, 1, 10000) <= 0) break;  // nothing for ten seconds: it hangs
    char buffer[4096];
    const ssize_t count = read(process.master(), buffer, sizeof buffer);
    if (count <= 0) break;  // the program has ended and its terminal is closed
    output.append(buffer, static_cast<std::size_t>(count));
  }
  const std::optional<pty::ExitStatus> status = process.Reap(true);
  return {output, status.value_or(pty::ExitStatus{})};
}

TEST(LinesProgram, MarksTheWordsOnATerminalUnlessNoColorIsSet) {
  const auto [marked, status] = OnATerminal({"TERM=xterm", "LC_ALL=C.UTF-8"});
  EXPECT_EQ(status, pty::ExitedWith(0));
  EXPECT_THAT(marked, HasSubstr("\x1b[1;31mmattarello\x1b[m"));
  const auto [plain, plain_status] = OnATerminal({"TERM=xterm", "LC_ALL=C.UTF-8", "NO_COLOR=1"});
  EXPECT_EQ(plain_status, pty::ExitedWith(0));
  EXPECT_THAT(plain, HasSubstr("mattarello"));
  EXPECT_THAT(plain, Not(HasSubstr("\x1b[")));
  // An empty NO_COLOR asks for nothing.
  EXPECT_THAT(OnATerminal({"TERM=xterm", "NO_COLOR="}).first, HasSubstr("\x1b[1;31m"));
}

TEST(LinesProgram, FindsTheDataAsTheProgramDoes) {
  const BundledDataDirectory data;  // the working directory, holding the data files
  const CommandRun here = RunCommand(std::string(VERDURE_BINARY) + " mostra aglio");
  EXPECT_EQ(here.status, 0) << here.output;
  const CommandRun variable = RunCommand("cd / && VERDURE_DATA='" + data.path().string() + "' " +
                                         VERDURE_BINARY + " mostra aglio");
  EXPECT_EQ(variable.status, 0) << variable.output;
  const CommandRun missing =
      RunCommand(std::string(VERDURE_BINARY) + " -d /nonexistent cerca ferro");
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.output, HasSubstr("/nonexistent"));
}

// The terminal's library is loaded only for the terminal: the line mode and the help start
// without it. The dynamic loader's own report (LD_DEBUG) names every library it loads.
TEST(LinesProgram, LoadsNoTerminalLibrary) {
  for (const std::string arguments : {"cerca ferro", "mostra aglio --json", "--help"}) {
    const CommandRun run =
        RunCommand("(LD_DEBUG=libs " + std::string(VERDURE_BINARY) + " -d '" +
                   BundledDataSource().string() + "' " + arguments + " 2>&1 >/dev/null)");
    ASSERT_THAT(run.output, HasSubstr("libc.so")) << "no report from the loader";
    EXPECT_THAT(run.output, Not(HasSubstr("libncurses"))) << arguments;
    EXPECT_THAT(run.output, Not(HasSubstr("libtinfo"))) << arguments;
  }
}

TEST(LinesProgram, HelpTellsTheLineMode) {
  const CommandRun run = RunCommand(std::string(VERDURE_BINARY) + " --help");
  EXPECT_THAT(run.output, HasSubstr("cerca PAROLA..."));
  EXPECT_THAT(run.output, HasSubstr("mostra NOME|NUMERO"));
}

}  // namespace
}  // namespace verdure::test
