# Install layout and packages. Linux: binaries in bin, man pages in share/man/man1, the
# examples, README and licence in share/doc/winkvor; CPack makes a Debian package. Windows:
# everything at the top of a ZIP, so that unpacking gives WinKvor.exe beside its examples.
include(GNUInstallDirs)

set(winkvor_programs kvorcheck)
if(TARGET WinKvor)
  list(PREPEND winkvor_programs WinKvor)
endif()

set(winkvor_examples examples/beispiel.bat examples/menue1.dat examples/menue2.dat)

if(WIN32)
  install(TARGETS ${winkvor_programs} RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
  install(FILES ${winkvor_examples} examples/beispiel.sh DESTINATION examples)
else()
  set(winkvor_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/winkvor)
  install(TARGETS ${winkvor_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(TARGET WinKvor-window)
    # Started by WinKvor when the menu goes into a window; users never call it themselves.
    install(TARGETS WinKvor-window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/winkvor)
  endif()
  install(FILES docs/WinKvor.1 docs/kvorcheck.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md LICENSE DESTINATION ${winkvor_docdir})
  install(FILES ${winkvor_examples} DESTINATION ${winkvor_docdir}/examples)
  install(PROGRAMS examples/beispiel.sh DESTINATION ${winkvor_docdir}/examples)
endif()

set(CPACK_PACKAGE_NAME winkvor)
set(CPACK_PACKAGE_VENDOR "The WinKvor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Menu program for batch files and shell scripts")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The WinKvor developers")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # CPack puts the summary in front as the first line.
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
         "A script starts WinKvor with a plain-text menu file; it shows up to 200\n"
         "labelled buttons on 20 pages, and the chosen button's number (1 to 200)\n"
         "becomes its exit status. kvorcheck shows how WinKvor reads a menu file.\n"
         "The program text is German.")
  # The libraries the binaries link come from dpkg-shlibdeps (Qt 6 Core, Gui and Widgets,
  # xcb, ncursesw and tinfo for the terminal menu, the C++ runtime). Loaded at run time and not seen there: the xcb cursor library,
  # which the Qt 6 xcb platform plugin asks for, and the fonts the window asks for by name
  # (Liberation Sans and Mono in place of MS Sans Serif and Courier New).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxcb-cursor0, fonts-liberation")
endif()

include(CPack)
