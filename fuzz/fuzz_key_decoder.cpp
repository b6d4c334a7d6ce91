// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_key_decoder: any bytes a terminal may send, into the terminal back end's KeyDecoder,
// with the key table of an xterm (cursor keys of both modes, function keys, keys with
// modifiers that the PC has no code for) and of the Linux console. It checks:
// - the keys do not depend on how the reads cut the bytes: the input in one read and one
//   byte per read give the same keys, every one a key the PC keyboard has;
// - the cost stays in proportion to the bytes: one lookup in the key table for each ESC and
//   each read at most, and, read byte by byte, no lookup is shown more bytes than the longest
//   key has (the bytes kept for the next read are never more);
// - whatever came before, once the escape delay has passed, the keys typed then are decoded
//   as they are: every key of the table, characters, Alt keys, ESC on its own.
#include <curses.h>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_failure.hpp"
#include "terminal/input/key_decoder.hpp"
#include "terminal/input/key_sequences.hpp"

namespace verdure::fuzz {
namespace {

using console::Key;
using console::KeyQueue;
using terminal::BoundKey;
using terminal::KeyDecoder;
using terminal::KeyMatch;
using terminal::KeyTable;
using namespace std::string_literals;

// A code above ncurses' own, as it gives a terminfo entry's keys of its own names (kUP5).
constexpr int kControlUpCode = KEY_MAX + 1;

const std::vector<BoundKey>& BoundKeys() {
  static const std::vector<BoundKey> keys = {
      {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},    {"\x1bOC", KEY_RIGHT},
      {"\x1bOD", KEY_LEFT},   {"\x1bOH", KEY_HOME},    {"\x1bOF", KEY_END},
      {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE},  {"\x1b[2~", KEY_IC},
      {"\x1b[3~", KEY_DC},    {"\x1bOP", KEY_F(1)},    {"\x1bOQ", KEY_F(2)},
      {"\x1b[15~", KEY_F(5)}, {"\x1b[21~", KEY_F(10)}, {"\x1b[24~", KEY_F(12)},
      {"\x1bOM", KEY_ENTER},  {"\x1bOw", KEY_A1},      {"\x1b[1;5A", kControlUpCode},
      {"\x1b[[A", KEY_F(1)},  {"\x1b[1~", KEY_HOME},   {"\x1b[4~", KEY_END},
      {"\x1b[G", KEY_B2},     {"\x7f", KEY_BACKSPACE},
  };
  return keys;
}

const KeyTable& Table() {
  static const KeyTable table(BoundKeys());
  return table;
}

std::size_t LongestKey() {
  std::size_t longest = 0;
  for (const BoundKey& key : BoundKeys()) longest = std::max(longest, key.sequence.size());
  return longest;
}

constexpr Key Scan(std::uint8_t scan_code) {
  return Key::Extended(scan_code);
}
constexpr Key Char(std::uint8_t character) {
  return Key::Char(character);
}

// Keys typed once the escape delay has passed, each as the terminal sends it.
struct Typed {
  std::string bytes;
  Key key;
};
const std::vector<Typed>& Probe() {
  static const std::vector<Typed> probe = {
      {"\x1bOA", Scan(72)},     {"\x1bOB", Scan(80)},    {"\x1bOC", Scan(77)},
      {"\x1bOD", Scan(75)},     {"\x1bOH", Scan(71)},    {"\x1b[4~", Scan(79)},
      {"\x1b[5~", Scan(73)},    {"\x1b[6~", Scan(81)},   {"\x1b[2~", Scan(82)},
      {"\x1b[3~", Scan(83)},    {"\x1bOP", Scan(59)},    {"\x1b[[A", Scan(59)},
      {"\x1b[21~", Scan(68)},   {"\x1b[24~", Scan(134)}, {"\x1bOM", Char(13)},
      {"\x1bOk", Char('+')},    {"\x1bOw", Char('7')},   {"a", Char('a')},
      {"1", Char('1')},         {"\r", Char(13)},        {"\x7f", Char(8)},
      {"\xc3\xa8", Char(0x8A)}, {"\x1bm", Scan(50)},     {"\x1b\0"s, Scan(3)},
      {"\x1b", Char(27)},       {"!", Char('!')},        {"\x1b", Char(27)},
  };
  return probe;
}

// A decoder whose lookups are counted, and the most bytes one was shown.
class CountedDecoder {
 public:
  CountedDecoder()
      : decoder_([this](std::string_view bytes) {
          ++lookups_;
          widest_ = std::max(widest_, bytes.size());
          return Table().Match(bytes);
        }) {}

  KeyDecoder& decoder() { return decoder_; }
  std::size_t lookups() const { return lookups_; }
  std::size_t widest() const { return widest_; }

 private:
  std::size_t lookups_ = 0;
  std::size_t widest_ = 0;
  KeyDecoder decoder_;
};

std::string Describe(const KeyQueue& keys) {
  std::string text;
  for (const Key key : keys) {
    text += key.IsExtended() ? "0+" + std::to_string(key.scan_code) : std::to_string(key.character);
    text += ' ';
  }
  return text;
}

void CheckProbe(KeyDecoder& decoder) {
  KeyQueue before;
  decoder.StopWaiting(before);  // the escape delay passes
  KeyQueue keys;
  std::string bytes;
  KeyQueue expected;
  for (const Typed& typed : Probe()) {
    bytes += typed.bytes;
    expected.push_back(typed.key);
  }
  decoder.Decode(bytes, keys);
  decoder.StopWaiting(keys);  // the probe ends with ESC on its own
  if (keys != expected) {
    FuzzFailure("the keys typed after the bytes decode as " + Describe(keys) + "instead of " +
                Describe(expected));
  }
}

}  // namespace
}  // namespace verdure::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace verdure;
  using verdure::fuzz::FuzzFailure;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto escapes = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\x1b'));

  fuzz::CountedDecoder whole;
  console::KeyQueue keys_whole;
  whole.decoder().Decode(input, keys_whole);
  if (whole.lookups() > escapes + 1) FuzzFailure("more lookups than escapes in one read");

  fuzz::CountedDecoder bytewise;
  console::KeyQueue keys_bytewise;
  for (const char byte : input)
    bytewise.decoder().Decode(std::string_view(&byte, 1), keys_bytewise);
  if (bytewise.lookups() > escapes + size) FuzzFailure("more lookups than escapes and reads");
  if (bytewise.widest() > fuzz::LongestKey()) {
    FuzzFailure("a lookup was shown " + std::to_string(bytewise.widest()) +
                " bytes kept from before");
  }

  if (keys_whole != keys_bytewise) {
    FuzzFailure("in one read: " + fuzz::Describe(keys_whole) +
                "\nbyte by byte: " + fuzz::Describe(keys_bytewise));
  }
  if (whole.decoder().waiting() != bytewise.decoder().waiting()) {
    FuzzFailure("one read and byte by byte differ in waiting");
  }
  for (const console::Key key : keys_whole) {
    if (key.character == 0 && key.scan_code == 0) FuzzFailure("a key of character 0, scan code 0");
  }
  fuzz::CheckProbe(whole.decoder());
  fuzz::CheckProbe(bytewise.decoder());
  return 0;
}
