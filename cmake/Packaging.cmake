# Install layout. Linux: the programs in bin, the window program in libexec/winkvor, man pages in
# share/man/man1, the examples, README and licence in share/doc/winkvor; nothing that only a
# Debian package needs (debian/ and dpkg-buildpackage add that). Windows: everything at the top
# of the folder, so that the unpacked ZIP gives WinKvor.exe and WinKvor.com beside their
# examples; scripts/package.sh installs it, signs the programs and makes the ZIP and the MSI
# from it ("cpack -G ZIP" makes the same ZIP, unsigned).
include(GNUInstallDirs)

set(winkvor_programs kvorcheck)
if(TARGET WinKvor)
  list(PREPEND winkvor_programs WinKvor)
endif()
if(TARGET WinKvor_console)
  # WinKvor.com beside WinKvor.exe: "WinKvor" in a shell starts it and waits.
  list(APPEND winkvor_programs WinKvor_console)
endif()

# The batch file's menus name Windows commands; the shell script has menus of its own.
set(winkvor_examples examples/beispiel.bat examples/menue1.dat examples/menue2.dat
                     examples/example.bat examples/menu1.dat examples/menu2.dat)
set(winkvor_linux_examples examples/menue1-linux.dat examples/menue2-linux.dat
                           examples/menu1-linux.dat examples/menu2-linux.dat)

if(WIN32)
  install(TARGETS ${winkvor_programs} RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
  # The licence as a Windows user opens it (the help names it); LICENSE stays for README's link.
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  # What the README links to, so that it shows whole in the unpacked folder.
  install(FILES docs/main-style0.png docs/win32-main-style0.png docs/building-windows.md
                docs/architecture.md DESTINATION docs)
  install(FILES ${winkvor_examples} DESTINATION examples)
else()
  # Man pages go in compressed, as man-db reads them: gzip -9n, without name and time stamp, so
  # that the same sources give the same bytes.
  set(winkvor_gz_dir ${CMAKE_BINARY_DIR}/compressed)
  set(winkvor_gz_files)
  foreach(pair docs/WinKvor.1:WinKvor.1.gz docs/kvorcheck.1:kvorcheck.1.gz)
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
  if(TARGET WinKvor-window)
    # Started by WinKvor when the menu goes into a window; users never call it themselves.
    install(TARGETS WinKvor-window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/winkvor)
  endif()
  install(FILES ${winkvor_gz_dir}/WinKvor.1.gz ${winkvor_gz_dir}/kvorcheck.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md LICENSE DESTINATION ${winkvor_docdir})
  install(FILES ${winkvor_examples} ${winkvor_linux_examples}
          DESTINATION ${winkvor_docdir}/examples)
  install(PROGRAMS examples/beispiel.sh examples/example.sh
          DESTINATION ${winkvor_docdir}/examples)
  # Where bash-completion looks for a command's completion: one file for both commands.
  install(FILES completions/WinKvor
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
  install(FILES completions/WinKvor
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME kvorcheck)
endif()

if(WIN32)
  set(CPACK_PACKAGE_NAME winkvor)
  set(CPACK_PACKAGE_VENDOR "The WinKvor developers")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Menu program for batch files and shell scripts")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
endif()
