# Install layout and packages. Linux: binaries in bin, man pages in share/man/man1, the
# examples, README and licence in share/doc/winkvor; CPack makes a Debian package. Windows:
# everything at the top of a ZIP, so that unpacking gives WinKvor.exe beside its examples.
include(GNUInstallDirs)

set(winkvor_programs kvorcheck)
if(TARGET WinKvor)
  list(PREPEND winkvor_programs WinKvor)
endif()

# The batch file's menus name Windows commands; the shell script has menus of its own.
set(winkvor_examples examples/beispiel.bat examples/menue1.dat examples/menue2.dat)
set(winkvor_linux_examples examples/menue1-linux.dat examples/menue2-linux.dat)

if(WIN32)
  install(TARGETS ${winkvor_programs} RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
  # What the README links to, so that it shows whole in the unpacked folder.
  install(FILES docs/main-style0.png docs/win32-main-style0.png docs/building-windows.md
                docs/architecture.md DESTINATION docs)
  install(FILES ${winkvor_examples} DESTINATION examples)
else()
  # Man pages and the Debian changelog go in compressed, as Debian policy wants them: gzip -9n,
  # without name and time stamp, so that the same sources give the same bytes.
  set(winkvor_gz_dir ${CMAKE_BINARY_DIR}/compressed)
  set(winkvor_gz_files)
  foreach(pair docs/WinKvor.1:WinKvor.1.gz docs/kvorcheck.1:kvorcheck.1.gz
               packaging/debian/changelog:changelog.Debian.gz)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(
      OUTPUT ${winkvor_gz_dir}/${target}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${winkvor_gz_dir}
      COMMAND gzip -9n < ${PROJECT_SOURCE_DIR}/${source} > ${winkvor_gz_dir}/${target}
      DEPENDS ${PROJECT_SOURCE_DIR}/${source}
      VERBATIM)
    list(APPEND winkvor_gz_files ${winkvor_gz_dir}/${target})
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${winkvor_gz_files})

  set(winkvor_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/winkvor)
  install(TARGETS ${winkvor_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${winkvor_gz_dir}/WinKvor.1.gz ${winkvor_gz_dir}/kvorcheck.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md LICENSE packaging/debian/copyright ${winkvor_gz_dir}/changelog.Debian.gz
          DESTINATION ${winkvor_docdir})
  install(FILES packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME winkvor)
  install(FILES ${winkvor_examples} ${winkvor_linux_examples}
          DESTINATION ${winkvor_docdir}/examples)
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
  # The Debian revision: the version is 2.0-1, and the changelog's first entry names it.
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog winkvor_changelog_top LIMIT_COUNT 1)
  if(NOT winkvor_changelog_top MATCHES "^winkvor \\(${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog starts with \"${winkvor_changelog_top}\", "
                        "not with an entry for ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
  endif()
  set(WINKVOR_DEB_MAINTAINER "The WinKvor developers <winkvor@example.org>"
      CACHE STRING "Maintainer field of the Debian package: name <address>")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WINKVOR_DEB_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # CPack puts the summary in front as the first line.
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
         "A script starts WinKvor with a plain-text menu file; it shows up to 200\n"
         "labelled buttons on 20 pages, and the chosen button's number (1 to 200)\n"
         "becomes its exit status. kvorcheck shows how WinKvor reads a menu file.\n"
         "The program text is German.")
  # The libraries the binaries link come from dpkg-shlibdeps (Qt 6 Core, Gui and Widgets,
  # xcb, the C++ runtime). Loaded at run time and not seen there: the xcb cursor library,
  # which the Qt 6 xcb platform plugin asks for, and the fonts the window asks for by name
  # (Liberation Sans and Mono in place of MS Sans Serif and Courier New).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxcb-cursor0, fonts-liberation")
endif()

include(CPack)
