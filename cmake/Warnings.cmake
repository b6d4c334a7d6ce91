# Every target of the project builds with the same strict warnings, as errors.
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough -Werror)

# Where the standard library's std::stable_sort calls its own deprecated
# std::get_temporary_buffer (libstdc++ 12 with clang 19), the deprecation is reported from
# inside the library's header at every use: only there are deprecations no errors.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-Werror")
check_cxx_source_compiles([[
#include <algorithm>
#include <vector>
int main() {
  std::vector<int> values{2, 1};
  std::stable_sort(values.begin(), values.end());
  return values.front();
}]] VERDURE_STABLE_SORT_WITHOUT_DEPRECATION)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT VERDURE_STABLE_SORT_WITHOUT_DEPRECATION)
  add_compile_options(-Wno-error=deprecated-declarations)
endif()
