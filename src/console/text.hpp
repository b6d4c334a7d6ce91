// SPDX-License-Identifier: GPL-3.0-or-later
// CP437 text literals written in UTF-8.
//
// "Proprietà"_cp437 is a std::string_view of code page 437 bytes, converted once at
// compile time; a character that code page 437 cannot show, or bytes that are not UTF-8,
// do not compile.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/cp437.hpp"
#include "console/utf8.hpp"

namespace verdure {

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&literal)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
  }
  // constexpr, not consteval: clang 14 (the WebAssembly tool chain's) refuses a consteval
  // call on *this inside another consteval function.
  constexpr std::string_view View() const { return {text, N - 1}; }
  // Number of characters (code points) before the terminating zero.
  consteval std::size_t CodePoints() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < N - 1; ++count) {
      const auto character = utf8::DecodeAt(View(), i);
      if (!character) throw "not UTF-8";  // fails the compile
      i += character->length;
    }
    return count;
  }
};

template <Utf8Literal S>
consteval auto ConvertToCp437() {
  std::array<char, S.CodePoints() + 1> out{};
  std::size_t written = 0;
  for (std::size_t i = 0; i < S.View().size();) {
    const utf8::Character character = *utf8::DecodeAt(S.View(), i);  // CodePoints checked it
    const auto byte = cp437::FromUnicode(character.code_point);
    if (!byte) throw "character has no code page 437 form";  // fails the compile
    out[written++] = static_cast<char>(*byte);
    i += character.length;
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto kCp437Text = ConvertToCp437<S>();

}  // namespace detail

template <detail::Utf8Literal S>
consteval std::string_view operator""_cp437() {
  return {detail::kCp437Text<S>.data(), detail::kCp437Text<S>.size() - 1};
}

}  // namespace verdure
