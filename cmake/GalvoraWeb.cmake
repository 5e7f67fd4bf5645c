# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build under emscripten's toolchain. The two header-only
# libraries come from the system's packages; their folder cannot be put on
# the include path as it is, since the host C library's headers beside them
# would shadow emscripten's, so only their own folders are linked in.
find_path(GALVORA_CLI11_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(GALVORA_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(header_dir ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${header_dir})
file(CREATE_LINK ${GALVORA_CLI11_INCLUDE}/CLI ${header_dir}/CLI SYMBOLIC)
file(CREATE_LINK ${GALVORA_JSON_INCLUDE}/nlohmann ${header_dir}/nlohmann SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${header_dir})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${header_dir})

# C++ exceptions carry the engine's errors (a damaged file, a refusal).
add_compile_options(-fwasm-exceptions)

# The site: the page's files, the module and the data files, which the
# native build makes (galvora-data) and GALVORA_WEB_DATA names.
set(GALVORA_WEB_OUTPUT ${PROJECT_BINARY_DIR}/site)
set(GALVORA_WEB_DATA "" CACHE PATH "The folder with dravimor.dan and pas_vek.dan from the native build")
add_subdirectory(core)
add_subdirectory(cli)
add_subdirectory(web)
galvora_check_project_flags()
