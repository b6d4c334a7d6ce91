// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the terminal back end makes of the bytes a terminal sends, however the bytes are
// cut into reads, with a key table of a few of a terminal's sequences; what it costs; and the
// escape delay.
#include "terminal/input/key_decoder.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <clocale>
#include <string>
#include <vector>

#include "terminal/input/key_sequences.hpp"

namespace verdure::terminal {
namespace {

using namespace std::string_literals;
using console::Key;
using console::KeyQueue;
namespace code = console::code;
namespace scan = console::scan;

// A key code above those of ncurses' own names, as ncurses gives an entry's extended keys.
constexpr int kShiftF1Code = KEY_MAX + 40;

const KeyTable& Table() {
  static const KeyTable table({{"\x1bOA", KEY_UP},
                               {"\x1bOB", KEY_DOWN},
                               {"\x1b[[A", KEY_F(1)},
                               {"\x1b[2~", KEY_IC},
                               {"\x1b[1;2P", kShiftF1Code},
                               {"\x1bOw", KEY_A1},  // the keypad's 7, as terminfo has it
                               {"\x7f", KEY_BACKSPACE}});
  return table;
}

KeyDecoder MakeDecoder() {
  return KeyDecoder([](std::string_view bytes) { return Table().Match(bytes); });
}

constexpr Key Char(std::uint8_t character) {
  return Key::Char(character);
}
constexpr Key Scan(std::uint8_t scan_code) {
  return Key::Extended(scan_code);
}

struct DecoderCase {
  const char* name;
  std::vector<std::string> reads;  // the bytes, as the reads took them
  bool rest_never_comes;           // the wait for the rest of a sequence runs out at the end
  KeyQueue expected;
};

const DecoderCase kCases[] = {
    {"a burst typed ahead, in order",
     {"ab\r\x1bOA\x7f\x03x\x1b[[A"},
     false,
     {Char('a'), Char('b'), Char(13), Scan(72), Char(8), Char(3), Char('x'), Scan(59)}},
    {"a sequence cut between two reads", {"a\x1bO", "B"}, false, {Char('a'), Scan(80)}},
    {"a sequence cut at its first byte", {"\x1b", "[2~"}, false, {Scan(82)}},
    {"a character cut between two reads", {"\xc3", "\xa8!"}, false, {Char(0x8A), Char('!')}},
    // Its digits and letters must not act as keys: "1" is a choice of the main menu.
    {"a sequence the table does not know, dropped whole",
     {"\x1b[1;5A1\x1bOZ2\x1bO5A3"},
     false,
     {Char('1'), Char('2'), Char('3')}},
    {"a sequence the table does not know, cut between reads",
     {"\x1b[1;9", "9", "9Ax"},
     false,
     {Char('x')}},
    {"a key the PC keyboard has no code for, dropped whole", {"\x1b[1;2Py"}, false, {Char('y')}},
    {"a byte that cannot continue a sequence starts afresh",
     {"\x1b[12\x1bOA\x1b[3\r"},
     false,
     {Scan(72), Char(13)}},
    // Ctrl+Alt+Space: Alt with Ctrl-@, and nothing after it is lost.
    {"ESC and a byte 0, then keys in the same read",
     {"\x1b\0"s + "\x1bOB\x1bOB\x1bOB\x1bOB\x1bOB"},
     false,
     {Scan(3), Scan(80), Scan(80), Scan(80), Scan(80), Scan(80)}},
    {"ESC and a letter or digit is the Alt key",
     {"\x1bm\x1bQ\x1bz\x1b"
      "1\x1b=\x1b-"},
     false,
     {Scan(50), Scan(16), Scan(44), Scan(120), Scan(131), Scan(130)}},
    {"ESC and a letter cut between two reads", {"\x1b", "a"}, false, {Scan(30)}},
    {"ESC and O whose rest never comes is Alt-O", {"\x1bO"}, true, {Scan(24)}},
    {"ESC and another character",
     {"\x1b!\x1b\xc3\xa8"},
     false,
     {Char(27), Char('!'), Char(27), Char(0x8A)}},
    {"the keypad in application mode, as the keys printed on it",
     {"\x1bOk\x1bOm\x1bOj\x1bOo\x1bOM\x1bOp\x1bOq\x1bOu\x1bOw\x1bOy\x1bOn"},
     false,
     {Char('+'), Char('-'), Char('*'), Char('/'), Char(13), Char('0'), Char('1'), Char('5'),
      Char('7'), Char('9'), Char('.')}},
    {"ESC on its own", {"\x1b"}, true, {Char(27)}},
    {"ESC twice", {"\x1b\x1b"}, true, {Char(27), Char(27)}},
    {"the start of a sequence whose rest never comes", {"\x1b[1;"}, true, {}},
    {"the start of a known key whose rest never comes", {"\x1b[["}, true, {}},
    {"the start of a character whose rest never comes", {"x\xe2\x82"}, true, {Char('x')}},
    // Both forms of the cursor keys, whatever the entry holds (the table has only ESC O A
    // and ESC O B).
    {"the cursor keys in either form",
     {"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOC\x1bOD\x1b[H\x1bOH\x1b[1~\x1b[7~\x1b[F\x1bOF\x1b[4~\x1b[8~"},
     false,
     {Scan(scan::kUp), Scan(scan::kDown), Scan(scan::kRight), Scan(scan::kLeft), Scan(scan::kRight),
      Scan(scan::kLeft), Scan(scan::kHome), Scan(scan::kHome), Scan(scan::kHome), Scan(scan::kHome),
      Scan(scan::kEnd), Scan(scan::kEnd), Scan(scan::kEnd), Scan(scan::kEnd)}},
    {"a cursor key cut between reads", {"\x1b[", "1", "~x"}, false, {Scan(scan::kHome), Char('x')}},
    // The terminal's replies: the digits of a colour must not choose a menu option.
    {"an OSC reply ended by BEL",
     {"1\x1b]11;rgb:0000/0000/0000\x07"
      "2"},
     false,
     {Char('1'), Char('2')}},
    {"an OSC reply ended by ST", {"\x1b]4;3;rgb:cdcd/cdcd/0000\x1b\\3"}, false, {Char('3')}},
    {"a DCS, an APC, a PM and an SOS string",
     {"\x1bP1$r0m\x1b\\a\x1b_Gi=1;OK\x1b\\b\x1b^private\x07"
      "c\x1bXstring\x1b\\d"},
     false,
     {Char('a'), Char('b'), Char('c'), Char('d')}},
    {"a reply cut anywhere between reads",
     {"\x1b]", "4;1;rgb:cd", "cd/0000/0000\x1b", "\\", "5"},
     false,
     {Char('5')}},
    {"ESC in a string ends it and starts afresh", {"\x1b]11;rgb\x1bOA"}, false, {Scan(72)}},
    {"a string whose rest never comes", {"\x1bP1$r0"}, true, {}},
    {"ESC and P alone is Alt-P", {"\x1bP"}, true, {Scan(25)}},
    {"a byte that is no character",
     {"\xff"
      "y"},
     false,
     {Char('y')}},
};

class KeyDecoderTest : public ::testing::TestWithParam<DecoderCase> {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_P(KeyDecoderTest, DecodesTheKeysOfTheBytes) {
  const DecoderCase& decoder_case = GetParam();
  KeyDecoder decoder = MakeDecoder();
  KeyQueue keys;
  for (const std::string& read : decoder_case.reads) decoder.Decode(read, keys);
  EXPECT_EQ(decoder.waiting(), decoder_case.rest_never_comes);
  if (decoder_case.rest_never_comes) decoder.StopWaiting(keys);
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(keys, decoder_case.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyDecoderTest, ::testing::ValuesIn(kCases), [](const auto& test) {
  std::string name = test.param.name;
  for (char& character : name) {
    if (!std::isalnum(static_cast<unsigned char>(character))) {
      character = '_';
    }
  }
  return name;
});

// Counts the key table's lookups: a lookup looks at no more bytes than the longest key has,
// so the bytes read cost in proportion to their number when the lookups do.
class CountingDecoder {
 public:
  CountingDecoder()
      : decoder_([this](std::string_view bytes) {
          ++lookups_;
          return Table().Match(bytes);
        }) {}
  KeyDecoder& decoder() { return decoder_; }
  int lookups() const { return lookups_; }

 private:
  int lookups_ = 0;
  KeyDecoder decoder_;
};

TEST(KeyDecoderCost, OneLookupForEachEscapeAndEachRead) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  constexpr int kDowns = 60'000;
  std::string burst = "\x1b\0"s;
  for (int i = 0; i < kDowns; ++i) burst += "\x1bOB";
  CountingDecoder counting;
  KeyQueue keys;
  counting.decoder().Decode(burst, keys);
  EXPECT_EQ(keys.size(), 1u + kDowns);
  EXPECT_EQ(keys.back(), Scan(80));
  EXPECT_LE(counting.lookups(), 1 + kDowns);
  std::setlocale(LC_CTYPE, "C");
}

TEST(KeyDecoderCost, ASequenceThatNeverEndsIsDroppedAsItComes) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  CountingDecoder counting;
  KeyQueue keys;
  counting.decoder().Decode("\x1b[", keys);
  const std::string parameters(4096, ';');
  constexpr int kReads = 512;  // 2 MB in all
  for (int read = 0; read < kReads; ++read) {
    counting.decoder().Decode(parameters, keys);
    ASSERT_TRUE(counting.decoder().waiting());
  }
  counting.decoder().Decode("~z", keys);
  EXPECT_EQ(keys, KeyQueue{Char('z')});
  EXPECT_FALSE(counting.decoder().waiting());
  EXPECT_LE(counting.lookups(), 2 + kReads);
  std::setlocale(LC_CTYPE, "C");
}

TEST(EscapeDelay, IsEscdelayInMillisecondsOr20) {
  const struct {
    const char* value;
    int milliseconds;
  } cases[] = {
      {nullptr, 20}, {"", 20},   {"0", 0},    {"100", 100},        {"1000", 1000},
      {"-5", 20},    {"5x", 20}, {"ten", 20}, {"99999999999", 20}, {" 50", 20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeDelay(c.value), std::chrono::milliseconds(c.milliseconds))
        << (c.value == nullptr ? "unset" : c.value);
  }
}

}  // namespace
}  // namespace verdure::terminal
