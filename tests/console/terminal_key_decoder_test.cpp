// The keys the terminal back end makes of the bytes a terminal sends, however the bytes are
// cut into reads, with a key table of a few of a terminal's sequences.
#include <curses.h>
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "console/terminal_keys.hpp"

namespace verdure::console::terminal {
namespace {

// ncurses' key_defined over a table: the key code, -1 for the start of a longer sequence, 0.
int LookUp(const std::string& sequence) {
  static const std::map<std::string, int> kTable = {
      {"\x1bOA", KEY_UP}, {"\x1bOB", KEY_DOWN}, {"\x1b[[A", KEY_F(1)}, {"\x1b[2~", KEY_IC}};
  if (const auto found = kTable.find(sequence); found != kTable.end()) return found->second;
  for (const auto& [known, code] : kTable) {
    if (known.starts_with(sequence)) return -1;
  }
  return 0;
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
     {Key::Char('a'), Key::Char('b'), Key::Char(13), Key::Extended(72), Key::Char(8), Key::Char(3),
      Key::Char('x'), Key::Extended(59)}},
    {"a sequence cut between two reads",
     {"a\x1bO", "B"},
     false,
     {Key::Char('a'), Key::Extended(80)}},
    {"a sequence cut at its first byte", {"\x1b", "[2~"}, false, {Key::Extended(82)}},
    {"a character cut between two reads",
     {"\xc3", "\xa8!"},
     false,
     {Key::Char(0x8A), Key::Char('!')}},
    // Its digits and letters must not act as keys: "1" is a choice of the main menu.
    {"a sequence the table does not know, dropped whole",
     {"\x1b[1;5A1\x1bOZ2"},
     false,
     {Key::Char('1'), Key::Char('2')}},
    {"ESC before an ordinary key", {"\x1bm"}, false, {Key::Char(27), Key::Char('m')}},
    {"ESC on its own", {"\x1b"}, true, {Key::Char(27)}},
    {"ESC twice", {"\x1b\x1b"}, true, {Key::Char(27), Key::Char(27)}},
    {"the start of a sequence whose rest never comes", {"\x1b[1;"}, true, {}},
    {"the start of a character whose rest never comes", {"x\xe2\x82"}, true, {Key::Char('x')}},
    {"a byte that is no character",
     {"\xff"
      "y"},
     false,
     {Key::Char('y')}},
};

class KeyDecoderTest : public ::testing::TestWithParam<DecoderCase> {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_P(KeyDecoderTest, DecodesTheKeysOfTheBytes) {
  const DecoderCase& decoder_case = GetParam();
  KeyDecoder decoder(LookUp);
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

}  // namespace
}  // namespace verdure::console::terminal
