// SPDX-License-Identifier: GPL-3.0-or-later
// verdure-data: builds the data files from their sources and dumps them back.
#include <iostream>
#include <string_view>
#include <vector>

#include "verdure-data/cli.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return verdure::datatool::RunDataTool(arguments, std::cout, std::cerr);
}
