// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/command_line.hpp"

#include "console/contrast.hpp"

namespace verdure::shell {
namespace {

constexpr std::string_view kDataOption = "--data";
constexpr std::string_view kShortDataOption = "-d";
constexpr std::string_view kFontOption = "--font";
constexpr std::string_view kContrastOption = "--contrast";
constexpr double kLargestRatio = 21;

constexpr std::string_view kDescription =
    "Consultazione interattiva delle proprietà salutari delle verdure, a tutto schermo in\n"
    "un terminale di almeno 80 colonne per 24 righe.\n"
    "\n"
    "  -d, --data CARTELLA  legge i file di dati e l'immagine del titolo da CARTELLA\n"
    "      --window         in una finestra che mostra lo schermo come il PC\n"
    "      --terminal       nel terminale\n"
    "      --font FILE      il carattere PSF 8x16 della finestra\n"
    "      --contrast[=RAPPORTO]\n"
    "                       ogni testo con almeno quel contrasto sul suo sfondo\n"
    "                       (da 1 a 21; 4,5 se non è dato; anche VERDURE_CONTRAST)\n"
    "      --help           mostra questo aiuto ed esce\n"
    "      --version        mostra la versione ed esce\n"
    "\n"
    "Senza --window né --terminal il programma usa il terminale se è avviato in uno,\n"
    "altrimenti la finestra, se c'è uno schermo grafico.\n"
    "\n"
    "La cartella dei dati è, nell'ordine: quella data con --data; quella della variabile\n"
    "d'ambiente VERDURE_DATA; la cartella corrente, se contiene l'immagine del titolo\n"
    "zolbena.scr o uno dei sette file di dati (VERDUR.DAT e gli altri); altrimenti quella\n"
    "installata con il programma. Il programma non crea file fuori da essa.\n"
    "\n"
    "Stato d'uscita: 0 normale, 1 errore fatale o terminale non adatto, 2 uso errato.\n"
    "Tasti di ogni schermata e altro in verdure(1): man verdure\n"
    "\n";

UsageError Unexpected(std::string_view argument) {
  return {"argomento non previsto: " + std::string(argument)};
}

std::string DataDirectoryLine(const DataDirectory& directory) {
  return "Cartella dei dati: " + directory.path.string() + " (" +
         std::string(DescriptionOf(directory.source)) + ")\n";
}

}  // namespace

const std::string_view kUsage =
    "Uso: verdure [-d CARTELLA | --data CARTELLA] [--window | --terminal] [--font FILE]\n"
    "             [--contrast[=RAPPORTO]]\n"
    "     verdure --help | --version\n";

std::variant<CommandLine, UsageError> ParseCommandLine(
    std::span<const std::string_view> arguments) {
  CommandLine command;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    std::optional<std::string_view> data_directory;
    if (argument == "--help" || argument == "--version") {
      if (command.request != CommandLine::Request::kRun) return Unexpected(argument);
      command.request =
          argument == "--help" ? CommandLine::Request::kHelp : CommandLine::Request::kVersion;
    } else if (argument == "--window" || argument == "--terminal") {
      if (command.back_end != CommandLine::BackEnd::kAutomatic) return Unexpected(argument);
      command.back_end =
          argument == "--window" ? CommandLine::BackEnd::kWindow : CommandLine::BackEnd::kTerminal;
    } else if (argument == kFontOption || argument.starts_with(std::string(kFontOption) + "=")) {
      const bool joined = argument != kFontOption;
      if (!joined && index + 1 == arguments.size()) {
        return UsageError{"manca il file del carattere dopo " + std::string(argument)};
      }
      const std::string_view font =
          joined ? argument.substr(kFontOption.size() + 1) : arguments[++index];
      if (font.empty()) return UsageError{"il file del carattere dato con --font è vuoto"};
      if (command.font) return UsageError{"il carattere è dato due volte"};
      command.font = std::string(font);
    } else if (argument == kContrastOption ||
               argument.starts_with(std::string(kContrastOption) + "=")) {
      if (command.contrast) return UsageError{"il contrasto è dato due volte"};
      if (argument == kContrastOption) {
        command.contrast = console::kDefaultContrastRatio;
        continue;
      }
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
      data_directory = argument.substr(kShortDataOption.size());
    } else {
      return Unexpected(argument);
    }
    if (!data_directory) continue;
    if (data_directory->empty())
      return UsageError{"la cartella dei dati data con " + std::string(argument) + " è vuota"};
    if (command.data_directory) return UsageError{"la cartella dei dati è data due volte"};
    command.data_directory = std::string(*data_directory);
  }
  return command;
}

std::optional<double> ParseContrastRatio(std::string_view text) {
  // Digits, then a decimal point or comma and digits: read by hand, whatever the locale.
  constexpr std::size_t kMostDigits = 8;
  double ratio = 0;
  double scale = 1;
  bool after_point = false;
  std::size_t digits = 0;
  for (const char character : text) {
    if ((character == '.' || character == ',') && !after_point && digits > 0) {
      after_point = true;
    } else if (character >= '0' && character <= '9' && ++digits <= kMostDigits) {
      if (after_point) scale /= 10;
      ratio = after_point ? ratio + (character - '0') * scale : ratio * 10 + (character - '0');
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || digits > kMostDigits || text.back() == '.' || text.back() == ',' ||
      ratio < 1 || ratio > kLargestRatio) {
    return std::nullopt;
  }
  return ratio;
}

std::variant<std::optional<double>, UsageError> ChooseContrast(const CommandLine& command,
                                                               const char* variable) {
  if (command.contrast || variable == nullptr || *variable == '\0') return command.contrast;
  if (const auto ratio = ParseContrastRatio(variable)) return ratio;
  return UsageError{"VERDURE_CONTRAST va da 1 a 21, non " + std::string(variable)};
}

std::string HelpText(const DataDirectory& directory) {
  return std::string(kUsage) + std::string(kDescription) + DataDirectoryLine(directory);
}

std::string VersionText(std::string_view version, const DataDirectory& directory) {
  return "verdure " + std::string(version) + "\n" + DataDirectoryLine(directory);
}

}  // namespace verdure::shell
