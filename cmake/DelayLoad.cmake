# Delay-loaded Windows DLLs for mingw-w64: an import library whose functions load their DLL at
# the first call instead of at the program's start. The window's DLLs (user32, gdi32, comctl32)
# cost a console program a large part of its start under Wine, where loading user32 sets up the
# display driver; WinKvor.com's console menu calls none of them.
#
#   winkvor_delay_import(user32 USER32.dll)  ->  target winkvor::user32_delayed
function(winkvor_delay_import name dll)
  find_program(WINKVOR_DLLTOOL NAMES ${CMAKE_C_COMPILER_TARGET}-dlltool x86_64-w64-mingw32-dlltool
                                     dlltool REQUIRED)
  list(GET CMAKE_FIND_ROOT_PATH 0 root)
  set(import_library ${root}/lib/lib${name}.a)
  if(NOT EXISTS ${import_library})
    message(FATAL_ERROR "no import library ${import_library}")
  endif()
  set(dir ${CMAKE_BINARY_DIR}/delay_import)
  file(MAKE_DIRECTORY ${dir})
  # Every function the ordinary import library names ("__imp_Name"), as a module definition.
  execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${import_library}
                  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "__imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
  list(REMOVE_DUPLICATES imports)
  list(TRANSFORM imports REPLACE "^__imp_" "")
  list(JOIN imports "\n" exports)
  file(WRITE ${dir}/${name}.def "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
  execute_process(COMMAND ${WINKVOR_DLLTOOL} --input-def ${dir}/${name}.def --dllname ${dll}
                          --output-delaylib ${dir}/lib${name}_delayed.a
                  COMMAND_ERROR_IS_FATAL ANY)
  add_library(winkvor_${name}_delayed STATIC IMPORTED GLOBAL)
  set_target_properties(winkvor_${name}_delayed PROPERTIES IMPORTED_LOCATION
                                                           ${dir}/lib${name}_delayed.a)
  target_link_libraries(winkvor_${name}_delayed INTERFACE delayimp)
  add_library(winkvor::${name}_delayed ALIAS winkvor_${name}_delayed)
endfunction()
