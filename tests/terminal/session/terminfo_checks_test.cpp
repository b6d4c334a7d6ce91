// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a terminfo capability as data from outside: which parameters would be taken as
// strings, how long its padding makes the sender wait, and the capability without it.
#include "terminal/session/terminfo_checks.hpp"

#include <gtest/gtest.h>

#include <string>

namespace verdure::terminal {
namespace {

TEST(TerminfoChecks, ACapabilityTakesOnlyNumbersWithoutAStringConversion) {
  const struct {
    const char* capability;
    bool numbers_only;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", true},
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", true},
      {"%p1%02d%p2%:-3x%p3%c", true},
      {"100%% done", true},
      {"%%s is literal", true},
      {"", true},
      {"\x1b[%p1%s;%p2%dH", false},
      {"\x1b[38;5;%p1%sm", false},
      {"%p1%:-10s", false},
      {"%p1%10.2s", false},
      {"%p1%l%d", false},
      {"%", true},  // cut short: nothing to take
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TakesOnlyNumbers(c.capability), c.numbers_only) << c.capability;
  }
}

TEST(TerminfoChecks, TheHighestParameterReadIsCounted) {
  const struct {
    const char* capability;
    int highest;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", 2}, {"\x1b[%p1%dX", 1}, {"\x1b[%p9%d;%p3%dH", 9},
      {"100%%p5 done", 0},        {"\x1b[m", 0},      {"%p", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HighestParameter(c.capability), c.highest) << c.capability;
  }
}

TEST(TerminfoChecks, PaddingIsMeasuredAndLeftOut) {
  const struct {
    const char* capability;
    int lines;
    int longest;
    const char* without;
  } cases[] = {
      {"\x1b[m", 25, 0, "\x1b[m"},
      {"\x1b(B\x1b[m$<5000/>", 25, 5000, "\x1b(B\x1b[m"},
      {"\x1b[H\x1b[J$<50>", 25, 50, "\x1b[H\x1b[J"},
      {"$<2.5*>\x1b[K$<3>", 25, 62, "\x1b[K"},
      {"$<1*/>x", 1000, 1000, "x"},
      {"a$<b>c", 25, 0, "a$<b>c"},               // no delay: not padding
      {"a$<5", 25, 0, "a$<5"},                   // unterminated
      {"$<99999999999999>", 1, 1000000000, ""},  // bounded, not overflowed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LongestPadding(c.capability, c.lines), c.longest) << c.capability;
    EXPECT_EQ(WithoutPadding(c.capability), c.without) << c.capability;
  }
}

}  // namespace
}  // namespace verdure::terminal
