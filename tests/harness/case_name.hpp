// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the cases of a parameterised test, for its test names: each case's `name`
// with every character but letters and digits made "_", so that the names are the same in
// every build and `ctest -R` can pick a case.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace verdure::test {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    std::string name = test.param.name;
    for (char& character : name) {
      if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
    }
    return name;
  }
};

}  // namespace verdure::test
