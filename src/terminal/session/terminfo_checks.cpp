// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/session/terminfo_checks.hpp"

#include <algorithm>
#include <cctype>

#include "terminal/session/terminfo.hpp"

// terminfo last: its macros must not reach the other headers.
#include "terminal/session/curses_library.hpp"

namespace verdure::terminal {
namespace {

// The capabilities whose parameters are strings by definition: the function-key programming
// ones, which the program never sends.
constexpr std::string_view kStringParameters[] = {"pfkey", "pfloc", "pfx", "pln", "pfxl"};

// The capabilities the program expands itself, and how many numbers it passes each.
struct ParameterUse {
  // HighestParameter is compared with this count, so an entry that reads a parameter beyond it is
  // refused.
  std::string_view name;
  int parameters;
};
constexpr ParameterUse kExpandedHere[] = {
    {.name = "cup", .parameters = 2},   {.name = "ech", .parameters = 1},
    {.name = "setaf", .parameters = 1}, {.name = "setab", .parameters = 1},
    {.name = "setf", .parameters = 1},  {.name = "setb", .parameters = 1},
};

// The cast matters: isdigit is undefined for a negative char, and a capability may hold bytes
// above 127.
bool IsDigit(char character) {
  return std::isdigit(static_cast<unsigned char>(character)) != 0;
}

// A padding mark "$<" delay [*] [/] ">" at `at`; its length, or 0 where there is none.
struct PaddingMark {
  // Length counts the whole mark from "$" to ">", and 0 doubles as the "no mark" answer that the
  // callers test.
  std::size_t length = 0;
  double milliseconds = 0;
  bool per_line = false;
};

PaddingMark PaddingAt(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) != "$<") return {};
  std::size_t end = at + 2;
  PaddingMark mark;
  double whole = 0;
  double fraction = 0;
  double scale = 1;
  bool after_point = false;
  bool digits = false;
  for (; end < text.size(); ++end) {
    const char character = text[end];
    if (IsDigit(character)) {
      digits = true;
      if (after_point) {
        scale /= 10;
        fraction += (character - '0') * scale;
      } else {
        // The cap keeps a long run of digits finite, whatever its length.
        whole = std::min(whole * 10 + (character - '0'), 1e9);
      }
    } else if (character == '.' && !after_point) {
      after_point = true;
    } else if (character == '*' || character == '/') {
      mark.per_line = mark.per_line || character == '*';
    } else {
      // A second point ends the scan here as well, so "$<1.2.3>" is no mark.
      break;
    }
  }
  // Without a digit or the closing ">", the text is ordinary output: WithoutPadding keeps it and
  // LongestPadding counts no delay for it.
  if (!digits || end >= text.size() || text[end] != '>') return {};
  mark.length = end + 1 - at;
  mark.milliseconds = whole + fraction;
  return mark;
}

}  // namespace

bool TakesOnlyNumbers(std::string_view capability) {
  for (std::size_t at = 0; at < capability.size(); ++at) {
    if (capability[at] != '%') continue;
    // A lone "%" at the end asks for no parameter, so it does not refuse the capability.
    if (++at == capability.size()) break;
    // "%%" prints a percent sign. Both characters are passed over, so the "s" in "%%s" is plain
    // text.
    if (capability[at] == '%') continue;
    if (capability[at] == 'l') return false;
    // A printf form: %[[:]flags][width[.precision]][doxXs].
    if (capability[at] == ':') ++at;
    while (at < capability.size() &&
           std::string_view("-+# ").find(capability[at]) != std::string_view::npos) {
      ++at;
    }
    while (at < capability.size() && (IsDigit(capability[at]) || capability[at] == '.')) ++at;
    if (at < capability.size() && capability[at] == 's') return false;
  }
  return true;
}

int HighestParameter(std::string_view capability) {
  int highest = 0;
  // A parameter takes three characters, "%p" and a digit, hence the bound two short of the end.
  for (std::size_t at = 0; at + 2 < capability.size(); ++at) {
    if (capability[at] != '%') continue;
    if (capability[at + 1] == '%') {
      // Steps over the second "%", so that "%%p9" is not read as parameter 9.
      ++at;
      continue;
    }
    if (capability[at + 1] == 'p' && IsDigit(capability[at + 2])) {
      highest = std::max(highest, capability[at + 2] - '0');
    }
  }
  return highest;
}

int LongestPadding(std::string_view capability, int affected_lines) {
  double longest = 0;
  for (std::size_t at = 0; at < capability.size(); ++at) {
    const PaddingMark mark = PaddingAt(capability, at);
    if (mark.length == 0) continue;
    // Marks are compared, not added up. With 25 lines "$<2*>" counts as 50 ms and "$<60>" as 60,
    // so 60 wins; a line count below 1 is taken as 1.
    longest =
        std::max(longest, mark.milliseconds * (mark.per_line ? std::max(affected_lines, 1) : 1));
    // One less than the mark, as the loop's own step adds the last character.
    at += mark.length - 1;
  }
  // Limited before the cast, since a capped delay times the lines can exceed an int, and that
  // conversion is undefined. Fractions are dropped.
  return static_cast<int>(std::min(longest, 1e9));
}

std::string WithoutPadding(std::string_view capability) {
  std::string text;
  for (std::size_t at = 0; at < capability.size(); ++at) {
    const PaddingMark mark = PaddingAt(capability, at);
    if (mark.length != 0) {
      at += mark.length - 1;
      continue;
    }
    text.push_back(capability[at]);
  }
  return text;
}

// Needs an entry loaded by setupterm, as it looks each name up there. The first failing check ends
// the search, so the message names one capability and one reason.
std::optional<std::string> UntrustedCapability(int affected_lines) {
  // The visual bell's padding is how long the screen stays flashed (200 ms on the Linux
  // console); ncurses sends it only to an entry without an audible bell.
  const bool flash_unused = StringCapability("bel") != nullptr;
  const char* const* names = Curses().string_names;
  for (int index = 0; names[index] != nullptr; ++index) {
    const std::string_view name = names[index];
    const char* value = StringCapability(names[index]);
    if (value == nullptr) continue;
    const bool strings_expected =
        std::find(std::begin(kStringParameters), std::end(kStringParameters), name) !=
        std::end(kStringParameters);
    // This check comes first, and only the function-key programming capabilities are excused from
    // it; their padding is still measured below.
    if (!strings_expected && !TakesOnlyNumbers(value)) {
      return std::string(name) + " prende stringhe";
    }
    for (const ParameterUse& use : kExpandedHere) {
      // Reading more than it is passed would take an argument that was not given: a "cup" that
      // uses "%p3" is refused, as it gets two numbers.
      if (use.name == name && HighestParameter(value) > use.parameters) {
        return std::string(name) + " prende troppi parametri";
      }
    }
    // The limit itself is allowed. For 25 lines "$<4*>" makes 100 ms and passes, while "$<5*>"
    // makes 125 and is refused.
    if (LongestPadding(value, affected_lines) > kLongestPaddingMilliseconds &&
        !(flash_unused && name == "flash")) {
      return std::string(name) + " attende " +
             std::to_string(LongestPadding(value, affected_lines)) + " ms";
    }
  }
  return std::nullopt;
}

}  // namespace verdure::terminal
