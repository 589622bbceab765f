# Each library of src/ is one folder, and its users include its headers as "folder/name.h".
# The include path of a target holds only the folders of the targets it links directly: a link
# in the build directory per target points at its folder, and the layers link each other
# PRIVATE, so that a folder does not reach the layers below the ones it links. An include that
# skips a layer does not compile; the test layers.includes names it (and catches what an
# INTERFACE link would let through).
function(winkvor_layer target folder)
  set_property(GLOBAL APPEND PROPERTY WINKVOR_LAYERS "${target}:${folder}")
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

# build/layers.txt: each layer's target, folder and the targets it links directly, for the
# test that holds every folder's includes to its links. Called once all layers are defined.
function(winkvor_write_layer_map)
  get_property(layers GLOBAL PROPERTY WINKVOR_LAYERS)
  set(content "")
  foreach(entry IN LISTS layers)
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 target)
    list(GET pair 1 folder)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT links)
      set(links "")
    endif()
    list(JOIN links " " links)
    string(APPEND content "${target} ${folder} ${links}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layers.txt "${content}")
endfunction()
