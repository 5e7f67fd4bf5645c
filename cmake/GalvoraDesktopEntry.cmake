# SPDX-License-Identifier: GPL-3.0-or-later
# Install-time step: writes the .desktop file with the absolute paths of the
# installed program and of its data folder, and installs it. Run through
# install(SCRIPT) with the GALVORA_* variables set before it.
foreach(dir BINDIR DATA_SUBDIR DATADIR)
  if(IS_ABSOLUTE "${GALVORA_${dir}}")
    set(_full_${dir} "${GALVORA_${dir}}")
  else()
    set(_full_${dir} "${CMAKE_INSTALL_PREFIX}/${GALVORA_${dir}}")
  endif()
endforeach()

# The Exec key quotes an argument holding a space; Path takes the folder as it is.
set(GALVORA_DESKTOP_EXEC "${_full_BINDIR}/galvora")
if(GALVORA_DESKTOP_EXEC MATCHES " ")
  set(GALVORA_DESKTOP_EXEC "\"${GALVORA_DESKTOP_EXEC}\"")
endif()
set(GALVORA_DESKTOP_PATH "${_full_DATA_SUBDIR}")

# Staged in a folder of this destination's own: an install and a package
# built at the same time from one build folder write different entries.
string(SHA1 _destination "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(_staging "${GALVORA_DESKTOP_STAGING}/${_destination}")
configure_file("${GALVORA_DESKTOP_TEMPLATE}" "${_staging}/${GALVORA_APP_ID}.desktop" @ONLY)
file(INSTALL "${_staging}/${GALVORA_APP_ID}.desktop" DESTINATION "${_full_DATADIR}/applications")
file(REMOVE_RECURSE "${_staging}")
