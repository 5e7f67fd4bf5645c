# SPDX-License-Identifier: GPL-3.0-or-later
# CLI11 and nlohmann-json in a cross build: the host's header-only packages,
# found by their CMake configurations. Their include folder is the host's
# /usr/include, which must not reach the target's compiler (its C headers
# would stand before MinGW's), so each target is pointed at a folder of the
# build holding a link to its own headers alone.
find_package(CLI11 CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_package(nlohmann_json 3 CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH)

set(_host_headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_host_headers})
foreach(pair IN ITEMS "CLI11::CLI11|CLI/CLI.hpp" "nlohmann_json::nlohmann_json|nlohmann/json.hpp")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 target)
  list(GET pair 1 header)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(found "")
  foreach(dir IN LISTS dirs)
    if(NOT found AND EXISTS "${dir}/${header}")
      set(found "${dir}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${target}: no ${header} in ${dirs}")
  endif()
  get_filename_component(folder "${header}" DIRECTORY)
  file(CREATE_LINK "${found}/${folder}" "${_host_headers}/${folder}" SYMBOLIC)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_host_headers}")
endforeach()
