# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows zip of the command line: `cpack -G ZIP` in a cross build
# (scripts/build-windows) gives galvora-cli-VERSION-windows-x86_64.zip with
# both programs, the data files beside them, where galvora-cli finds them
# from any folder, the licence and a short Polish README.
install(TARGETS galvora-cli galvora-data RUNTIME DESTINATION .)
install(FILES ${GALVORA_TOLERANCE_FILE} ${GALVORA_FITS_FILE} DESTINATION .)

# Notepad and the other Windows readers want CR LF line ends.
foreach(pair IN ITEMS "${PROJECT_SOURCE_DIR}/LICENSE|LICENSE.txt"
                      "${PROJECT_SOURCE_DIR}/packaging/windows/README.txt|README.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 name)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${PROJECT_BINARY_DIR}/windows-package/${name} "${text}")
  install(FILES ${PROJECT_BINARY_DIR}/windows-package/${name} DESTINATION .)
endforeach()

set(CPACK_PACKAGE_NAME galvora-cli)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME galvora-cli-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)  # the symbols would treble the programs' size
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
