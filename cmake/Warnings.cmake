# SPDX-License-Identifier: GPL-3.0-or-later
# Every target of the project builds with the same strict warnings; VERDURE_WERROR makes
# them errors (the presets that scripts/test.sh and CI use turn it on).
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough)
if(VERDURE_WERROR)
  add_compile_options(-Werror)
endif()

# False positives inside the standard library's own code, silenced for the sources where
# they arise and only with the compiler that reports them; the optimisation stays what the
# build asks for. Called in the folder that builds the sources.

# GCC 12 sees overlapping copies (-Wrestrict, at -O3) or copies out of bounds (-Warray-bounds,
# -Wstringop-overread, -Wstringop-overflow, in test files built on the precompiled GoogleTest
# headers) in std::string's appending, once inlined into code that joins strings with +.
function(verdure_gcc12_string_append_false_positive)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Wno-restrict -Wno-array-bounds
                 -Wno-stringop-overread -Wno-stringop-overflow)
  endif()
endfunction()

# clang with GCC 12's standard library reports std::stable_sort's own use of the deprecated
# std::get_temporary_buffer.
function(verdure_clang_stable_sort_false_positive)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Wno-deprecated-declarations)
  endif()
endfunction()
