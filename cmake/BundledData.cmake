# SPDX-License-Identifier: GPL-3.0-or-later
# The bundled data set and the title picture (data/built), which cmake --install puts in
# share/verdure/ (cmake/Install.cmake). The build stages the same files where the program in
# the build tree looks for its installed data, beside its own directory as an installed one
# does, so that it runs from any directory without being installed.
set(verdure_bundled_data
  AFFEVER.DAT CARAVER.DAT CAREVER.DAT PRECOR.DAT PRECOR1.DAT PRECOR2.DAT VERDUR.DAT zolbena.scr)
list(TRANSFORM verdure_bundled_data PREPEND ${PROJECT_SOURCE_DIR}/data/built/)

get_target_property(verdure_program_dir verdure BINARY_DIR)
file(RELATIVE_PATH verdure_data_from_program "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/verdure")
cmake_path(APPEND verdure_program_dir "${verdure_data_from_program}"
           OUTPUT_VARIABLE verdure_staged_data_dir)
cmake_path(NORMAL_PATH verdure_staged_data_dir)

set(verdure_staged_data)
foreach(file ${verdure_bundled_data})
  cmake_path(GET file FILENAME name)
  set(staged ${verdure_staged_data_dir}/${name})
  add_custom_command(OUTPUT ${staged}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${verdure_staged_data_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${staged}
    DEPENDS ${file}
    COMMENT "Staging ${name} in the build tree's data directory")
  list(APPEND verdure_staged_data ${staged})
endforeach()
add_custom_target(verdure_staged_data ALL DEPENDS ${verdure_staged_data})
add_dependencies(verdure verdure_staged_data)
