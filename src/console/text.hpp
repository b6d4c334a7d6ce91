// CP437 text literals written in UTF-8.
//
// "Proprietà"_cp437 is a std::string_view of code page 437 bytes, converted once at
// compile time; a character that code page 437 cannot show does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/cp437.hpp"

namespace verdure {

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&literal)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
  }
  // Number of characters (code points) before the terminating zero.
  consteval std::size_t CodePoints() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
  }
};

template <Utf8Literal S>
consteval auto ConvertToCp437() {
  std::array<char, S.CodePoints() + 1> out{};
  std::size_t written = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.text);) {
    const auto lead = static_cast<unsigned char>(S.text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    auto code_point = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
    for (std::size_t k = 1; k < length; ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(S.text[i + k]) & 0x3F);
    }
    const auto byte = cp437::FromUnicode(code_point);
    if (!byte) throw "character has no code page 437 form";  // fails the compile
    out[written++] = static_cast<char>(*byte);
    i += length;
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
