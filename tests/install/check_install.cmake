# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Run by CTest as `cmake -P`: installs BUILD_DIR into PREFIX and checks the
# result. Every failure is fatal; nothing is skipped.
include(${LAYOUT})

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("`${ARGN}` failed (${rc}):\n${out}${err}")
  endif()
endfunction()

# 1. Install into a fresh prefix.
file(REMOVE_RECURSE ${PREFIX})
run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

# 2. Every file where it belongs, and nothing else.
set(desktop_file ${GALVORA_INSTALL_DATADIR}/applications/${GALVORA_APP_ID}.desktop)
set(metainfo_file ${GALVORA_INSTALL_DATADIR}/metainfo/${GALVORA_APP_ID}.metainfo.xml)
set(expected
  ${GALVORA_INSTALL_BINDIR}/galvora
  ${GALVORA_INSTALL_BINDIR}/galvora-cli
  ${GALVORA_INSTALL_MODULEDIR}/galvora-export.so
  ${GALVORA_INSTALL_DATA_SUBDIR}/dravimor.dan
  ${GALVORA_INSTALL_DATA_SUBDIR}/pas_vek.dan
  ${desktop_file}
  ${metainfo_file}
  ${GALVORA_INSTALL_DATADIR}/icons/hicolor/scalable/apps/${GALVORA_APP_ID}.svg
  ${GALVORA_INSTALL_DOCDIR}/copyright
)
list(SORT expected)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " want "${expected}")
  string(REPLACE ";" "\n  " got "${installed}")
  fail("installed files differ\nexpected:\n  ${want}\ninstalled:\n  ${got}")
endif()
foreach(data dravimor.dan pas_vek.dan)
  file(SIZE ${PREFIX}/${GALVORA_INSTALL_DATA_SUBDIR}/${data} size)
  if(size EQUAL 0)
    fail("installed ${data} is empty")
  endif()
endforeach()

# 3. The desktop entry and the AppStream file pass their validators.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  fail("desktop-file-validate and appstreamcli are needed (scripts/install-deps installs them)")
endif()
run_checked(${DESKTOP_FILE_VALIDATE} ${PREFIX}/${desktop_file})
run_checked(${APPSTREAMCLI} validate --no-net ${PREFIX}/${metainfo_file})

# 4. The installed command line answers from the installed data, started
# in a folder without data files.
execute_process(COMMAND ${PREFIX}/${GALVORA_INSTALL_BINDIR}/galvora-cli --json 25 H7/g6
  WORKING_DIRECTORY ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"ES\":0\\.021,.*\"kind\":\"luźne\"")
  fail("installed galvora-cli did not answer 25 H7/g6 (${rc}):\n${out}${err}")
endif()

# 5. The launcher entry: the installed program, started in the data folder.
file(STRINGS ${PREFIX}/${desktop_file} entry)
foreach(key Exec Path Icon)
  set(${key} "")
  foreach(line IN LISTS entry)
    if(line MATCHES "^${key}=(.*)$")
      set(${key} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
separate_arguments(command UNIX_COMMAND "${Exec}")
if(NOT command STREQUAL "${PREFIX}/${GALVORA_INSTALL_BINDIR}/galvora")
  fail("Exec=${Exec} does not start the installed program alone")
endif()
if(NOT Path STREQUAL "${PREFIX}/${GALVORA_INSTALL_DATA_SUBDIR}")
  fail("Path=${Path} is not the installed data folder")
endif()
if(NOT Icon STREQUAL GALVORA_APP_ID)
  fail("Icon=${Icon} does not name the installed icon")
endif()

# Starts the installed program in `workdir` with the probe loaded into it;
# the probe writes what the program sees and ends it. The report's lines
# land in `out_var`.
function(run_probed workdir out_var)
  set(report ${PREFIX}/../launch-report.txt)
  file(REMOVE ${report})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
      QT_QPA_PLATFORM=offscreen
      LD_PRELOAD=${PROBE}
      # In a sanitizer build the preloaded probe comes before the ASan runtime.
      "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:verify_asan_link_order=0"
      GALVORA_PROBE_REPORT=${report}
      ${command}
    WORKING_DIRECTORY ${workdir}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 60)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${report})
    fail("the installed program did not start and report (${rc}) in ${workdir}:\n${out}${err}")
  endif()
  file(STRINGS ${report} seen)
  set(${out_var} "${seen}" PARENT_SCOPE)
endfunction()

# The program read both files itself: the hole-basis list has fits, the
# first one has its kind, and no box came up, neither there nor on "Pokaż"
# (a missing file shows "File not found.").
function(check_read_both seen where)
  if(NOT seen MATCHES "(^|;)fits=[1-9][0-9]*(;|$)")
    fail("started ${where}, the start page lists no fits: ${seen}")
  endif()
  if(NOT seen MATCHES "(^|;)kind=[^;]+")
    fail("started ${where}, the first fit shows no kind: ${seen}")
  endif()
  if(seen MATCHES "(^|;)box=([^;]*)")
    fail("started ${where}, the program showed a message box: ${CMAKE_MATCH_2}")
  endif()
endfunction()

# 6. Start the installed program as the entry says.
run_probed(${Path} seen)
file(SIZE ${PREFIX}/${GALVORA_INSTALL_DATA_SUBDIR}/dravimor.dan tolerance_size)
file(SIZE ${PREFIX}/${GALVORA_INSTALL_DATA_SUBDIR}/pas_vek.dan fits_size)
foreach(want
    "cwd=${Path}"
    "desktop=${GALVORA_APP_ID}"
    "shown=Form1"
    "dravimor.dan=${tolerance_size}"
    "pas_vek.dan=${fits_size}"
    # Zapisz loaded the installed module and offered its dialog.
    "export_module=${PREFIX}/${GALVORA_INSTALL_MODULEDIR}/galvora-export.so"
    "save_dialog=shown")
  if(NOT want IN_LIST seen)
    string(REPLACE ";" "\n  " got "${seen}")
    fail("the started program does not see \"${want}\"; it reports:\n  ${got}")
  endif()
endforeach()
check_read_both("${seen}" "as the entry says")

# 7. Start it from a terminal in a folder without the data files: it finds
# them in share/galvora beside its bin/ folder.
set(elsewhere ${PREFIX}/../elsewhere)
file(REMOVE_RECURSE ${elsewhere})
file(MAKE_DIRECTORY ${elsewhere})
run_probed(${elsewhere} seen)
if(NOT "dravimor.dan=missing" IN_LIST seen)
  fail("the folder meant to lack the data files has them: ${seen}")
endif()
check_read_both("${seen}" "in a folder without the data files")
