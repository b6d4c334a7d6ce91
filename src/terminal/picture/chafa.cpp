// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/chafa.hpp"

#include <chafa.h>

#include <utility>

namespace verdure::terminal {

// The library's functions the program calls.
struct ChafaLibrary::Functions {
  // Each type is taken from chafa.h by decltype, which does not evaluate its operand: the header
  // gives the signatures, and the addresses come from Load. The leading :: names the library's
  // function rather than the member of the same name.
  decltype(&::chafa_term_db_get_default) chafa_term_db_get_default;
  decltype(&::chafa_term_db_detect) chafa_term_db_detect;
  decltype(&::chafa_term_info_have_seq) chafa_term_info_have_seq;
  decltype(&::chafa_term_info_unref) chafa_term_info_unref;
};

namespace {

// The library's stable name: its interface has kept this version since chafa 1.0.
constexpr const char* kLibraryName = "libchafa.so.0";

}  // namespace

std::unique_ptr<ChafaLibrary> ChafaLibrary::Load() {
  // Never unloaded: GLib cannot be.
  system::SharedLibrary library =
      system::SharedLibrary::Load(kLibraryName, system::SharedLibrary::Unloading::kNever);
  auto functions = std::make_unique<Functions>();
  library.Bind("chafa_term_db_get_default", functions->chafa_term_db_get_default)
      .Bind("chafa_term_db_detect", functions->chafa_term_db_detect)
      .Bind("chafa_term_info_have_seq", functions->chafa_term_info_have_seq)
      .Bind("chafa_term_info_unref", functions->chafa_term_info_unref);
  // One missing function is enough to give up, so Detect can call through its pointers without
  // testing them.
  if (!library.Complete()) return nullptr;
  // The constructor is private, out of std::make_unique's reach, hence the plain new.
  return std::unique_ptr<ChafaLibrary>(new ChafaLibrary(std::move(library), std::move(functions)));
}

ChafaLibrary::ChafaLibrary(system::SharedLibrary library, std::unique_ptr<Functions> functions)
    : library_(std::move(library)), functions_(std::move(functions)) {}

// Defaulted here, where Functions is complete, as its unique_ptr needs to delete it.
ChafaLibrary::~ChafaLibrary() = default;

PictureProtocol ChafaLibrary::Detect(char** environment) const {
  const Functions& f = *functions_;
  ChafaTermInfo* term_info = f.chafa_term_db_detect(f.chafa_term_db_get_default(), environment);
  PictureProtocol protocol = PictureProtocol::kSymbols;
  // The first match wins: a terminal with both kitty images and sixels gives kKitty, and one with
  // none of the three stays at kSymbols.
  if (f.chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    protocol = PictureProtocol::kKitty;
  } else if (f.chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    protocol = PictureProtocol::kIterm2;
  } else if (f.chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    protocol = PictureProtocol::kSixel;
  }
  // Detection returned a reference of our own, dropped after the last question; the default
  // database belongs to chafa and is not released.
  f.chafa_term_info_unref(term_info);
  return protocol;
}

}  // namespace verdure::terminal
