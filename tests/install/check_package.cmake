# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Run by CTest as `cmake -P`: builds the Debian package of BUILD_DIR into
# OUT_DIR with CPack and checks what it holds: the files under /usr, a
# launcher entry naming /usr and the Qt libraries it depends on.
include(${LAYOUT})

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

function(run_checked out_var)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("`${ARGN}` failed (${rc}):\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  fail("dpkg-deb is needed")
endif()

file(REMOVE_RECURSE ${OUT_DIR})
run_checked(ignored ${CPACK_COMMAND} -G DEB -B ${OUT_DIR} --config ${BUILD_DIR}/CPackConfig.cmake)
file(GLOB packages ${OUT_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  fail("expected one .deb in ${OUT_DIR}, found: ${packages}")
endif()

# The files, all under /usr.
run_checked(listing ${DPKG_DEB} --contents ${packages})
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" files "${listing}")
string(REPLACE "\n" "" files "${files}")
list(SORT files)
set(expected
  ./usr/${GALVORA_INSTALL_BINDIR}/galvora
  ./usr/${GALVORA_INSTALL_BINDIR}/galvora-cli
  ./usr/${GALVORA_INSTALL_MODULEDIR}/galvora-export.so
  ./usr/${GALVORA_INSTALL_DATA_SUBDIR}/dravimor.dan
  ./usr/${GALVORA_INSTALL_DATA_SUBDIR}/pas_vek.dan
  ./usr/${GALVORA_INSTALL_DATADIR}/applications/${GALVORA_APP_ID}.desktop
  ./usr/${GALVORA_INSTALL_DATADIR}/metainfo/${GALVORA_APP_ID}.metainfo.xml
  ./usr/${GALVORA_INSTALL_DATADIR}/icons/hicolor/scalable/apps/${GALVORA_APP_ID}.svg
  ./usr/${GALVORA_INSTALL_DOCDIR}/copyright
)
list(SORT expected)
if(NOT files STREQUAL expected)
  fail("package files differ\nexpected: ${expected}\npackaged: ${files}\n${listing}")
endif()

# The launcher entry names the packaged places, not the staging folder.
run_checked(ignored ${DPKG_DEB} --extract ${packages} ${OUT_DIR}/root)
file(STRINGS ${OUT_DIR}/root/usr/${GALVORA_INSTALL_DATADIR}/applications/${GALVORA_APP_ID}.desktop entry)
foreach(want "Exec=/usr/${GALVORA_INSTALL_BINDIR}/galvora" "Path=/usr/${GALVORA_INSTALL_DATA_SUBDIR}")
  if(NOT want IN_LIST entry)
    fail("the packaged .desktop file lacks \"${want}\": ${entry}")
  endif()
endforeach()

# The licence, in Debian's machine-readable copyright format.
file(STRINGS ${OUT_DIR}/root/usr/${GALVORA_INSTALL_DOCDIR}/copyright copyright)
list(GET copyright 0 format)
if(NOT format STREQUAL "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
   OR NOT "License: GPL-3+" IN_LIST copyright)
  fail("the packaged copyright file is not the machine-readable GPL-3+ one: ${copyright}")
endif()

# Control fields a user's apt relies on.
foreach(field Package Version Maintainer Description Depends)
  run_checked(value ${DPKG_DEB} --field ${packages} ${field})
  if(value STREQUAL "" OR value STREQUAL "\n")
    fail("the package has no ${field}")
  endif()
  set(field_${field} "${value}")
endforeach()
# The Qt libraries, and the font the windows are drawn with where MS Sans Serif is missing.
foreach(library libqt6widgets6 libqt6printsupport6 libqt6svg6 libqt6gui6 libqt6core6 fonts-liberation)
  if(NOT field_Depends MATCHES "${library}")
    fail("Depends does not name ${library}: ${field_Depends}")
  endif()
endforeach()

# The AppStream file announces the version the package carries: both come
# from the one project() version.
file(READ ${OUT_DIR}/root/usr/${GALVORA_INSTALL_DATADIR}/metainfo/${GALVORA_APP_ID}.metainfo.xml metainfo)
string(STRIP "${field_Version}" package_version)
string(REPLACE "." "\\." version_pattern "${package_version}")
if(NOT metainfo MATCHES "<release version=\"${version_pattern}\" date=\"[0-9]+-[0-9]+-[0-9]+\"/>")
  fail("the AppStream file has no release ${package_version} with a date:\n${metainfo}")
endif()
