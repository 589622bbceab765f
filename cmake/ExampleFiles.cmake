# winkvor_examples.h: the example files as string literals (line ends LF), so that the help's
# Example page shows exactly what is installed beside the programs. Made at configure time, and
# again whenever one of the files changes.
set(winkvor_example_files
    beispiel.sh menue1-linux.dat menue2-linux.dat example.sh menu1-linux.dat menu2-linux.dat
    example.bat menu1.dat menu2.dat)
set(winkvor_examples_header "// Generated from examples/ by cmake/ExampleFiles.cmake.\n#pragma once\n\n")
string(APPEND winkvor_examples_header "namespace winkvor::examples {\n\n")
foreach(name ${winkvor_example_files})
  set(path ${PROJECT_SOURCE_DIR}/examples/${name})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} content)
  string(REPLACE "\r" "" content "${content}")
  string(MAKE_C_IDENTIFIER "k_${name}" identifier)
  string(APPEND winkvor_examples_header
         "inline constexpr const char* ${identifier} = R\"WinKvorExample(${content})WinKvorExample\";\n\n")
endforeach()
string(APPEND winkvor_examples_header "} // namespace winkvor::examples\n")
file(WRITE ${PROJECT_BINARY_DIR}/generated/winkvor_examples.h.new "${winkvor_examples_header}")
configure_file(${PROJECT_BINARY_DIR}/generated/winkvor_examples.h.new
               ${PROJECT_BINARY_DIR}/generated/examples/winkvor_examples.h COPYONLY)
add_library(winkvor_examples INTERFACE)
target_include_directories(winkvor_examples INTERFACE ${PROJECT_BINARY_DIR}/generated/examples)
