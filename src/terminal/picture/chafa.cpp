// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/chafa.hpp"

#include <chafa.h>
#include <dlfcn.h>

namespace verdure::terminal {

// The library's functions the program calls.
struct ChafaLibrary::Functions {
  decltype(&::chafa_term_db_get_default) chafa_term_db_get_default;
  decltype(&::chafa_term_db_detect) chafa_term_db_detect;
  decltype(&::chafa_term_info_have_seq) chafa_term_info_have_seq;
  decltype(&::chafa_term_info_unref) chafa_term_info_unref;

  // Finds each function in the library; false when one is missing.
  bool Bind(void* handle);
};

namespace {

// The library's stable name: its interface has kept this version since chafa 1.0.
constexpr const char* kLibraryName = "libchafa.so.0";

template <typename Function>
bool BindFunction(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

std::unique_ptr<ChafaLibrary> ChafaLibrary::Load() {
  // Never unloaded: GLib cannot be.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) return nullptr;
  auto functions = std::make_unique<Functions>();
  if (!functions->Bind(handle)) {
    dlclose(handle);
    return nullptr;
  }
  return std::unique_ptr<ChafaLibrary>(new ChafaLibrary(handle, std::move(functions)));
}

ChafaLibrary::ChafaLibrary(void* handle, std::unique_ptr<Functions> functions)
    : handle_(handle), functions_(std::move(functions)) {}

ChafaLibrary::~ChafaLibrary() {
  dlclose(handle_);
}

PictureProtocol ChafaLibrary::Detect(char** environment) const {
  const Functions& f = *functions_;
  ChafaTermInfo* term_info = f.chafa_term_db_detect(f.chafa_term_db_get_default(), environment);
  PictureProtocol protocol = PictureProtocol::kSymbols;
  if (f.chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    protocol = PictureProtocol::kKitty;
  } else if (f.chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    protocol = PictureProtocol::kIterm2;
  } else if (f.chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    protocol = PictureProtocol::kSixel;
  }
  f.chafa_term_info_unref(term_info);
  return protocol;
}

bool ChafaLibrary::Functions::Bind(void* handle) {
// Each function by its own name.
#define VERDURE_BIND(function) BindFunction(handle, #function, function)
  return VERDURE_BIND(chafa_term_db_get_default) && VERDURE_BIND(chafa_term_db_detect) &&
         VERDURE_BIND(chafa_term_info_have_seq) && VERDURE_BIND(chafa_term_info_unref);
#undef VERDURE_BIND
}

}  // namespace verdure::terminal
