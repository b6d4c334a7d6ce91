# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where (GNUInstallDirs): the program and its tools in bin/, the
# bundled data set and title picture in share/verdure/, where the program finds them from its
# own location, the man pages, the desktop entry with its icons, and the licences, README and
# NEWS in share/doc/verdure/. The bundled data is listed in cmake/BundledData.cmake.
install(TARGETS verdure verdure-data verdure-png2scr verdure-scr2png
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${verdure_bundled_data} DESTINATION ${CMAKE_INSTALL_DATADIR}/verdure)

set(verdure_man_pages verdure.1 verdure-data.1 verdure-png2scr.1 verdure-scr2png.1)
list(TRANSFORM verdure_man_pages PREPEND ${PROJECT_SOURCE_DIR}/man/)
install(FILES ${verdure_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/desktop/verdure.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/desktop/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/NEWS.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME LICENSE.data)
