# Each library of src/ is one folder, and its users include its headers as "folder/name.h".
# The include path of a target holds only the folders of the targets it links: a link in the
# build directory per target points at its folder, so an include that skips a layer does not
# compile.
function(winkvor_layer target folder)
  set(dir ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${dir}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  else()
    target_include_directories(${target} PUBLIC ${dir})
  endif()
endfunction()
