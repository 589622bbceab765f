# Hardening of optimised builds (Release, RelWithDebInfo, MinSizeRel), for every target of the
# project. Linux: fortified libc calls, stack protector, stack clash protection, position-
# independent executables, full RELRO with immediate binding. Windows (mingw-w64): ASLR with a
# high-entropy address space and DEP, set in the PE header by the linker; the stack protector and
# fortified calls would need mingw-w64's libssp beside the programs, so they stay off there.
# Sanitizer and fuzzing builds leave it off: their own instrumentation does that job.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(winkvor_harden_default ON)
if(WINKVOR_SANITIZE OR WINKVOR_FUZZ)
  set(winkvor_harden_default OFF)
endif()
option(WINKVOR_HARDEN "Harden optimised builds" ${winkvor_harden_default})
if(NOT WINKVOR_HARDEN OR MSVC)
  return()
endif()

set(winkvor_optimised "$<NOT:$<CONFIG:Debug>>")

if(WIN32)
  add_link_options("$<${winkvor_optimised}:LINKER:--dynamicbase,--nxcompat,--high-entropy-va>")
  return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

# _FORTIFY_SOURCE only works with optimisation, which these configurations have.
add_compile_options("$<${winkvor_optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
                    "$<${winkvor_optimised}:-fstack-protector-strong>")
check_cxx_compiler_flag(-fstack-clash-protection winkvor_has_stack_clash)
if(winkvor_has_stack_clash)
  add_compile_options("$<${winkvor_optimised}:-fstack-clash-protection>")
endif()
add_link_options("$<${winkvor_optimised}:LINKER:-z,relro,-z,now>")
