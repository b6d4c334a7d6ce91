// SPDX-License-Identifier: GPL-3.0-or-later
// Libraries loaded at run time: found functions work, the first missing one is named, and a
// library that is not there, or not loaded yet when only a loaded one is asked for, is none.
#include "system/shared_library.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace verdure::system {
namespace {

TEST(SharedLibrary, BindsFunctionsThatWork) {
  SharedLibrary library = SharedLibrary::Load("libc.so.6", SharedLibrary::Unloading::kOnRelease);
  ASSERT_TRUE(library);
  std::size_t (*length)(const char*) = nullptr;
  int (*compare)(const char*, const char*) = nullptr;
  EXPECT_TRUE(library.Bind("strlen", length).Bind("strcmp", compare).Complete());
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("verdure"), 7u);
  EXPECT_EQ(compare("a", "a"), 0);
  EXPECT_EQ(library.missing(), "");
}

TEST(SharedLibrary, NamesTheFirstFunctionMissing) {
  SharedLibrary library = SharedLibrary::Load("libc.so.6", SharedLibrary::Unloading::kOnRelease);
  void (*first)() = nullptr;
  void (*second)() = nullptr;
  std::size_t (*length)(const char*) = nullptr;
  library.Bind("verdure_no_such_function", first)
      .Bind("verdure_nor_this", second)
      .Bind("strlen", length);
  EXPECT_FALSE(library.Complete());
  EXPECT_EQ(library.missing(), "verdure_no_such_function");
  EXPECT_EQ(first, nullptr);
  EXPECT_NE(length, nullptr);
}

TEST(SharedLibrary, ALibraryThatCannotBeLoadedIsNone) {
  SharedLibrary missing =
      SharedLibrary::Load("libverdure-no-such-library.so.0", SharedLibrary::Unloading::kNever);
  EXPECT_FALSE(missing);
  std::size_t (*length)(const char*) = nullptr;
  EXPECT_FALSE(missing.Bind("strlen", length).Complete());
  EXPECT_EQ(length, nullptr);
  EXPECT_EQ(missing.name(), "libverdure-no-such-library.so.0");

  // libc is loaded in every process; only a loaded library is found this way.
  EXPECT_TRUE(SharedLibrary::Load("libc.so.6", SharedLibrary::Unloading::kOnRelease, true));
  EXPECT_FALSE(SharedLibrary::Load("libverdure-no-such-library.so.0",
                                   SharedLibrary::Unloading::kOnRelease, true));
}

}  // namespace
}  // namespace verdure::system
