// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/command_line.hpp"

#include <filesystem>
#include <system_error>

#include "console/contrast.hpp"
#include "console/printable.hpp"

namespace verdure::shell {
namespace {

constexpr std::string_view kDataOption = "--data";
constexpr std::string_view kShortDataOption = "-d";
constexpr std::string_view kFontOption = "--font";
constexpr std::string_view kWindowOption = "--window";
constexpr std::string_view kTerminalOption = "--terminal";
constexpr std::string_view kContrastOption = "--contrast";
// The upper end of what ParseContrastRatio accepts. The help text and the two error messages spell
// the 21 out, so they have to change along with it.
constexpr double kLargestRatio = 21;
constexpr std::string_view kCatalogueOption = "--catalogo";
constexpr std::string_view kColourOption = "--color";

using LineCommand = CommandLine::LineCommand;

// The line mode's commands, each with its English alias.
struct LineCommandName {
  std::string_view name;
  LineCommand command;
};
// Matched exactly, case included. ParseCommandLine looks up the first argument that is not an
// option here and rejects the command line when no row matches.
constexpr LineCommandName kLineCommands[] = {
    {"cerca", LineCommand::kSearch},
    {"search", LineCommand::kSearch},
    {"mostra", LineCommand::kShow},
    {"show", LineCommand::kShow},
};

std::optional<LineCommand> LineCommandOf(std::string_view argument) {
  for (const LineCommandName& entry : kLineCommands) {
    if (entry.name == argument) return entry.command;
  }
  return std::nullopt;
}

// The value of an option written "--name VALUE" or "--name=VALUE"; `index` moves past it.
// Nothing when `argument` is not the option.
std::optional<std::variant<std::string_view, UsageError>> ValueOf(
    std::string_view option, std::span<const std::string_view> arguments, std::size_t& index) {
  const std::string_view argument = arguments[index];
  // The test for "=" right after the name keeps a longer word that merely begins like the option
  // from matching. The size test before it keeps the subscript in range. "--catalogo=elementi"
  // gives "elementi"; "--catalogo=" gives an empty value, not an error.
  if (argument.starts_with(option) && argument.size() > option.size() &&
      argument[option.size()] == '=') {
    return argument.substr(option.size() + 1);
  }
  if (argument != option) return std::nullopt;
  if (index + 1 == arguments.size()) {
    return UsageError{"manca il valore dopo " + std::string(option)};
  }
  // Leaves `index` on the value, so that the caller's loop increment steps past it. The next
  // argument is taken whatever it looks like, even one that starts with "-".
  return arguments[++index];
}

constexpr std::string_view kDescription =
    "Consultazione interattiva delle proprietà salutari delle verdure, a tutto\n"
    "schermo in un terminale di almeno 80 colonne per 20 righe.\n"
    "\n"
    "  -d, --data CARTELLA  legge i file di dati e l'immagine del titolo da CARTELLA\n"
    "      --window         in una finestra che mostra lo schermo come il PC\n"
    "      --terminal       nel terminale\n"
    "      --font FILE      il carattere PSF 8x16 della finestra\n"
    "      --contrast[=RAPPORTO]\n"
    "                       ogni testo con almeno quel contrasto sul suo sfondo\n"
    "                       (da 1 a 21; 4,5 se non è dato; anche VERDURE_CONTRAST)\n"
    "  -h, --help           mostra questo aiuto ed esce\n"
    "      --version        mostra la versione ed esce\n"
    "\n"
    "Modo a righe, per leggere, copiare e passare ad altri programmi:\n"
    "  cerca PAROLA...      le schede con tutte le parole (in inglese: search);\n"
    "                       maiuscole e accenti non contano, basta l'inizio\n"
    "  mostra NOME|NUMERO   una scheda per intero (in inglese: show)\n"
    "      --catalogo NOME  verdure, caratteristiche, affezioni, preparati o elementi\n"
    "      --color=QUANDO   evidenzia le parole trovate: auto, always o never\n"
    "      --json           i risultati come un array JSON in UTF-8\n"
    "Esempi: verdure cerca gravidanza; verdure mostra aglio;\n"
    "        verdure cerca ferro --json | jq\n"
    "\n"
    "Senza --window né --terminal il programma usa il terminale se è avviato in uno,\n"
    "altrimenti la finestra, se c'è uno schermo grafico.\n"
    "\n"
    "La cartella dei dati è, nell'ordine: quella data con --data; quella della\n"
    "variabile d'ambiente VERDURE_DATA; la cartella corrente, se contiene l'immagine\n"
    "del titolo zolbena.scr o uno dei sette file di dati (VERDUR.DAT e gli altri);\n"
    "altrimenti quella installata con il programma. Il programma non crea file fuori\n"
    "da essa.\n"
    "\n"
    "Stato d'uscita: 0 normale, 1 errore fatale o terminale non adatto, 2 uso errato.\n"
    "Nel modo a righe: 0 trovato, 1 niente trovato, 2 uso errato o dati illeggibili.\n"
    "Tasti di ogni schermata e altro in verdure(1): man verdure\n"
    "\n";

UsageError Unexpected(std::string_view argument) {
  return {"argomento non previsto: " + console::Printable(argument)};
}

// The line ends with its newline as the very last character; HelpText counts on that to insert
// text before it.
std::string DataDirectoryLine(const DataDirectory& directory) {
  return "Cartella dei dati: " + console::Printable(directory.path.string()) + " (" +
         std::string(DescriptionOf(directory.source)) + ")\n";
}

// Whether the directory is there to be used, said after its name in --help.
std::string_view StateOf(const DataDirectory& directory) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(directory.path, error);
  // Comes before the test of `error`, because a missing path can set the error code too and would
  // then be reported as unreachable.
  if (status.type() == std::filesystem::file_type::not_found) return "non esiste";
  if (error) return "non si può raggiungere";
  return std::filesystem::is_directory(status) ? "esiste" : "non è una cartella";
}

}  // namespace

const std::string_view kUsage =
    "Uso: verdure [-d CARTELLA | --data CARTELLA] [--window | --terminal]\n"
    "             [--font FILE] [--contrast[=RAPPORTO]]\n"
    "     verdure [-d CARTELLA] cerca PAROLA... [--catalogo NOME] [--color=QUANDO]\n"
    "             [--json]\n"
    "     verdure [-d CARTELLA] mostra NOME|NUMERO [--catalogo NOME] [--json]\n"
    "     verdure -h | --help | --version\n";

// One pass over the arguments, returning at the first error. Rules about combinations wait until
// after the loop, because options may stand on either side of the command: in "--json cerca ferro"
// the command is not yet known when --json is read.
std::variant<CommandLine, UsageError> ParseCommandLine(
    std::span<const std::string_view> arguments) {
  CommandLine command;
  // From then on an argument starting with "-" is a plain one: "cerca -- -x" searches for the word
  // "-x". The command itself may also come after "--".
  bool words_only = false;  // after "--"
  bool line_option = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    // Set by the --data and -d branches alone; the checks they share, for an empty or repeated
    // directory, stand once at the end of the loop body.
    std::optional<std::string_view> data_directory;
    const bool option = !words_only && argument.starts_with('-');
    if (!option && command.line_command == LineCommand::kNone) {
      const std::optional<LineCommand> line_command = LineCommandOf(argument);
      // The first plain argument must be a command, and one that follows --help or --version is
      // refused like an unknown word.
      if (!line_command || command.request != CommandLine::Request::kRun) {
        return Unexpected(argument);
      }
      command.line_command = *line_command;
    } else if (!option) {
      // Copied, so the result does not depend on the arguments' storage. The list may still be
      // empty on return: a command without words is not an error here.
      command.words.emplace_back(argument);
    } else if (argument == "--") {
      words_only = true;
    } else if (argument == "--json") {
      command.json = line_option = true;
    } else if (auto catalogue = ValueOf(kCatalogueOption, arguments, index)) {
      if (auto* error = std::get_if<UsageError>(&*catalogue)) return std::move(*error);
      if (command.catalogue) return UsageError{"il catalogo è dato due volte"};
      command.catalogue = std::string(std::get<std::string_view>(*catalogue));
      line_option = true;
    } else if (argument == kColourOption ||
               argument.starts_with(std::string(kColourOption) + "=")) {
      // A bare --color means auto and does not take the next argument: in "--color always" the
      // second word is read on its own. The + 1 skips the "=". When the option is repeated, the
      // last one holds.
      const std::string_view when =
          argument == kColourOption ? "auto" : argument.substr(kColourOption.size() + 1);
      if (when == "auto") {
        command.colour = CommandLine::Colour::kAuto;
      } else if (when == "always") {
        command.colour = CommandLine::Colour::kAlways;
      } else if (when == "never") {
        command.colour = CommandLine::Colour::kNever;
      } else {
        return UsageError{"--color vuole auto, always o never: " + console::Printable(argument)};
      }
      line_option = true;
    } else if (argument == "--help" || argument == "-h" || argument == "--version") {
      // A request other than kRun means that --help or --version came before; a second one is
      // refused, even the same one.
      if (command.request != CommandLine::Request::kRun) return Unexpected(argument);
      command.request =
          argument == "--version" ? CommandLine::Request::kVersion : CommandLine::Request::kHelp;
    } else if (argument == kWindowOption || argument == kTerminalOption) {
      const auto back_end = argument == kWindowOption ? CommandLine::BackEnd::kWindow
                                                      : CommandLine::BackEnd::kTerminal;
      // kAutomatic stands for "not given yet", so both tests must run before the assignment. The
      // same option twice and the two opposite options get different messages.
      if (command.back_end == back_end) {
        return UsageError{std::string(argument) + " è dato due volte"};
      }
      if (command.back_end != CommandLine::BackEnd::kAutomatic) {
        return UsageError{"--window e --terminal si escludono a vicenda"};
      }
      command.back_end = back_end;
    } else if (argument == kFontOption || argument.starts_with(std::string(kFontOption) + "=")) {
      const bool joined = argument != kFontOption;
      if (!joined && index + 1 == arguments.size()) {
        return UsageError{"manca il file del carattere dopo " + std::string(argument)};
      }
      // The separate form moves `index` onto the file name, so the loop does not read it again as
      // an argument. The test for an empty name below covers both forms, "--font=" included.
      const std::string_view font =
          joined ? argument.substr(kFontOption.size() + 1) : arguments[++index];
      if (font.empty()) return UsageError{"il file del carattere dato con --font è vuoto"};
      if (command.font) return UsageError{"il carattere è dato due volte"};
      command.font = std::string(font);
    } else if (argument == kContrastOption ||
               argument.starts_with(std::string(kContrastOption) + "=")) {
      if (command.contrast) return UsageError{"il contrasto è dato due volte"};
      // The ratio can only be joined with "=", since a bare --contrast already means the default.
      // In "--contrast 7" the 7 is a separate argument.
      if (argument == kContrastOption) {
        command.contrast = console::kDefaultContrastRatio;
        continue;
      }
      // Holds nothing when the text is no ratio, and the function then returns an error, so a
      // command line handed back never carries a ratio out of range.
      command.contrast = ParseContrastRatio(argument.substr(kContrastOption.size() + 1));
      if (!command.contrast) {
        return UsageError{"il contrasto va da 1 a 21, non " +
                          std::string(argument.substr(kContrastOption.size() + 1))};
      }
    } else if (argument == kDataOption || argument == kShortDataOption) {
      if (index + 1 == arguments.size()) {
        return UsageError{"manca la cartella dei dati dopo " + std::string(argument)};
      }
      data_directory = arguments[++index];
    } else if (argument.starts_with(std::string(kDataOption) + "=")) {
      data_directory = argument.substr(kDataOption.size() + 1);
    } else if (argument.starts_with(kShortDataOption) && argument.size() > 2) {
      // The joined short form: "-d/srv/dati" gives "/srv/dati". The exact "-d" was taken by an
      // earlier branch, which reads the next argument instead.
      data_directory = argument.substr(kShortDataOption.size());
    } else {
      return Unexpected(argument);
    }
    if (!data_directory) continue;
    // `argument` was bound before `index` moved, so in the separate form the message still names
    // the option and not its value.
    if (data_directory->empty())
      return UsageError{"la cartella dei dati data con " + std::string(argument) + " è vuota"};
    if (command.data_directory) return UsageError{"la cartella dei dati è data due volte"};
    command.data_directory = std::string(*data_directory);
  }
  // The font is the window's; in the terminal it would be silently unused.
  if (command.font && command.back_end == CommandLine::BackEnd::kTerminal) {
    return UsageError{"--font vale solo per la finestra, non con --terminal"};
  }
  // --help and --version are exempt: "--help --json" still shows the help.
  if (command.line_command == LineCommand::kNone && line_option &&
      command.request == CommandLine::Request::kRun) {
    return UsageError{"--catalogo, --color e --json valgono solo con cerca o mostra"};
  }
  // --data is missing from this list on purpose of the usage lines, which allow it with both
  // commands.
  if (command.line_command != LineCommand::kNone &&
      (command.back_end != CommandLine::BackEnd::kAutomatic || command.font || command.contrast)) {
    return UsageError{"con cerca e mostra non valgono --window, --terminal, --font, --contrast"};
  }
  return command;
}

// Builds the number digit by digit. For "4,5": 4 gives ratio 4, the comma sets after_point, then 5
// makes scale 0.1 and ratio 4 + 5 * 0.1 = 4.5.
std::optional<double> ParseContrastRatio(std::string_view text) {
  // Digits, then a decimal point or comma and digits: read by hand, whatever the locale.
  constexpr std::size_t kMostDigits = 8;
  double ratio = 0;
  double scale = 1;
  bool after_point = false;
  std::size_t digits = 0;
  for (const char character : text) {
    // At most one separator, and only after a digit: ",5" and "4,5,1" fall through to the final
    // branch and are refused.
    if ((character == '.' || character == ',') && !after_point && digits > 0) {
      after_point = true;
    } else if (character >= '0' && character <= '9' && ++digits <= kMostDigits) {
      if (after_point) scale /= 10;
      ratio = after_point ? ratio + (character - '0') * scale : ratio * 10 + (character - '0');
    } else {
      return std::nullopt;
    }
  }
  // The test for no digits must come first: back() on an empty text is undefined. A separator at
  // the end is refused, as in "4,"; both ends of the range are accepted, so "1" and "21" pass
  // while "0,9" and "21,1" do not.
  if (digits == 0 || digits > kMostDigits || text.back() == '.' || text.back() == ',' ||
      ratio < 1 || ratio > kLargestRatio) {
    return std::nullopt;
  }
  return ratio;
}

std::variant<std::optional<double>, UsageError> ChooseContrast(const CommandLine& command,
                                                               const char* variable) {
  // One return serves two cases: the option's ratio, or an empty optional, meaning no minimum,
  // when neither source gives one. With --contrast given the variable is not even parsed, so a
  // malformed one goes unreported.
  if (command.contrast || variable == nullptr || *variable == '\0') return command.contrast;
  if (const auto ratio = ParseContrastRatio(variable)) return ratio;
  return UsageError{"VERDURE_CONTRAST va da 1 a 21, non " + console::Printable(variable)};
}

std::string HelpText(const DataDirectory& directory) {
  std::string line = DataDirectoryLine(directory);
  // size() - 1 is the position of the final newline, so the state lands on the same line: "...
  // (installata con il programma), che esiste".
  line.insert(line.size() - 1, ", che " + std::string(StateOf(directory)));
  return std::string(kUsage) + std::string(kDescription) + line;
}

std::string VersionText(std::string_view version, const DataDirectory& directory) {
  return "verdure " + std::string(version) + "\n" + DataDirectoryLine(directory);
}

}  // namespace verdure::shell
