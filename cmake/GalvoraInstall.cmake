# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the program as a desktop application, and the Debian package.
#
# The data go to share/galvora, where the program looks for them beside its
# bin/ folder wherever it is started; the launcher entry still starts it in
# that folder (the .desktop file's Path key).
if(NOT TARGET galvora)
  return()  # built without the program: nothing to install
endif()
include(GNUInstallDirs)

set(GALVORA_APP_ID io.github.galvora.Galvora)
set(GALVORA_INSTALL_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/galvora)
set(_desktop_sources ${PROJECT_SOURCE_DIR}/ui/desktop)

install(TARGETS galvora galvora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The module of "Zapisz" and "Drukuj" (ui/CMakeLists.txt), where the program
# looks for it relative to its bin/ folder.
install(TARGETS galvora_export LIBRARY DESTINATION ${GALVORA_INSTALL_MODULEDIR})

# The data files as the build makes them (data/).
install(FILES ${GALVORA_TOLERANCE_FILE} ${GALVORA_FITS_FILE} DESTINATION ${GALVORA_INSTALL_DATA_SUBDIR})

# The AppStream file with the version and release date from the top-level
# CMakeLists.txt.
configure_file(${_desktop_sources}/${GALVORA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/${GALVORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${GALVORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The licence in the machine-readable form Debian asks every package to carry.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_desktop_sources}/${GALVORA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The .desktop file names absolute paths, so it is written at install time,
# from the prefix actually used (`cmake --install --prefix`, or the
# package's /usr).
install(CODE "
  set(GALVORA_APP_ID \"${GALVORA_APP_ID}\")
  set(GALVORA_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(GALVORA_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(GALVORA_DATA_SUBDIR \"${GALVORA_INSTALL_DATA_SUBDIR}\")
  set(GALVORA_DESKTOP_TEMPLATE \"${_desktop_sources}/${GALVORA_APP_ID}.desktop.in\")
  set(GALVORA_DESKTOP_STAGING \"${PROJECT_BINARY_DIR}/desktop-entry\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GalvoraDesktopEntry.cmake)

# The layout, for the install test to check against.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/galvora-install-layout.cmake CONTENT [[
set(GALVORA_APP_ID "@GALVORA_APP_ID@")
set(GALVORA_INSTALL_BINDIR "@CMAKE_INSTALL_BINDIR@")
set(GALVORA_INSTALL_DATADIR "@CMAKE_INSTALL_DATADIR@")
set(GALVORA_INSTALL_DATA_SUBDIR "@GALVORA_INSTALL_DATA_SUBDIR@")
set(GALVORA_INSTALL_DOCDIR "@CMAKE_INSTALL_DOCDIR@")
set(GALVORA_INSTALL_MODULEDIR "@GALVORA_INSTALL_MODULEDIR@")
]] @ONLY)

# Debian package: `cpack -G DEB` in the build folder.
set(GALVORA_PACKAGE_MAINTAINER "Adam Nowicki <adam.nowicki@galvora.invalid>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_NAME galvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GALVORA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ISO 286 limits and fits calculator (Polish interface)")
set(CPACK_PACKAGE_DESCRIPTION
    "Galvora ISO shows the deviations and limits of holes and shafts and the clearances and interferences of fits \
for nominal sizes up to 3150 mm, from ISO 286 tolerance tables and a catalogue of normal fits.")
# Install with prefix /usr and DESTDIR pointing into the staging folder, so
# the .desktop file names /usr and not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# Qt SVG and Print Support serve the tolerance-zone window (its module); Liberation Sans
# is the interface font where MS Sans Serif is missing: at the designed 11
# pixels its widths fit the windows' drawn geometry.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= ${Qt6_VERSION}), libqt6printsupport6 (>= ${Qt6_VERSION}), libqt6svg6 (>= ${Qt6_VERSION}), \
libqt6gui6 (>= ${Qt6_VERSION}), libqt6core6 (>= ${Qt6_VERSION}), fonts-liberation, libstdc++6, libc6")
# Qt's own Polish texts for the standard buttons and boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
