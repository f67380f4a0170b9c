# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules, in one of two layouts chosen by FUNDWURF_INSTALL_LAYOUT.
#
# "portable" (the default): one self-contained, user-writable program directory plus the
# desktop files. `cmake --install <build> --prefix PREFIX` gives
#
#   PREFIX/lib/fundwurf/fundwurf                              the program
#   PREFIX/lib/fundwurf/suche.ini                             the catalogue (sample)
#   PREFIX/lib/fundwurf/output.html.template                  the report template
#   PREFIX/bin/fundwurf -> ../lib/fundwurf/fundwurf           relative symbolic link
#   PREFIX/share/applications/de.fundwurf.Fundwurf.desktop    menu entry, Exec = installed path
#   PREFIX/share/metainfo/de.fundwurf.Fundwurf.metainfo.xml   AppStream metadata
#   PREFIX/share/icons/hicolor/scalable/apps/de.fundwurf.Fundwurf.svg
#
# The program reads "suche.ini" and "output.html.template" from the directory of its
# executable and writes "output.html" there, so that directory should be writable by the
# user: `--prefix ~/.local` is the intended install. An existing "suche.ini" or
# "output.html.template" in the program directory is the user's own and is never
# overwritten; delete it to get the shipped sample back.
#
# "system": the layout of the Debian package (cmake/FundwurfPackage.cmake), owned by root:
#
#   PREFIX/games/fundwurf                                     the program
#   PREFIX/share/games/fundwurf/suche.ini                     the shipped catalogue
#   PREFIX/share/games/fundwurf/output.html.template          the shipped report template
#   PREFIX/share/man/man6/fundwurf.6.gz                       the manual page
#   PREFIX/share/doc/fundwurf/copyright, changelog.gz         the package's documents
#   PREFIX/share/doc/fundwurf/handbuch.md.gz                  the German manual
#   and the same desktop entry, metainfo and icon.
#
# The program finds share/games/fundwurf from its games folder; as root owns that folder, each
# user's catalogue, template and report live in ~/.local/share/fundwurf
# (files/program_files.h).
#
# The menu entry's Exec and TryExec are written at install time, because only then is the
# final prefix known (`cmake --install --prefix` may differ from CMAKE_INSTALL_PREFIX at
# configure time). DESTDIR, if set, is a staging root: files go below it, but Exec names
# the path without it.
#
# This file is included twice: at configure time from the top-level CMakeLists.txt, where it
# adds the install rules and the install test, and at install time from cmake_install.cmake
# with FUNDWURF_AT_INSTALL_TIME set, where it only defines the helper functions below.

# Returns in `out` the text `s` escaped as a desktop entry string value (\\, \n, \t, \r).
function(fundwurf_desktop_string out s)
  string(REPLACE "\\" "\\\\" s "${s}")
  string(REPLACE "\n" "\\n" s "${s}")
  string(REPLACE "\t" "\\t" s "${s}")
  string(REPLACE "\r" "\\r" s "${s}")
  set(${out} "${s}" PARENT_SCOPE)
endfunction()

# Returns in `out` the path `path` as one argument of a desktop entry's Exec key, as written
# in the file: double-quoted when it holds a reserved character (then ", `, $ and \ are
# backslash-escaped inside the quotes), % doubled, and the result escaped as a string value.
function(fundwurf_desktop_exec_arg out path)
  set(arg "${path}")
  string(FIND "${arg}" "\\" backslash)
  if(NOT backslash EQUAL -1 OR arg MATCHES "[ \t\n\"'><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" arg "${arg}")
    string(REPLACE "\"" "\\\"" arg "${arg}")
    string(REPLACE "`" "\\`" arg "${arg}")
    string(REPLACE "$" "\\$" arg "${arg}")
    set(arg "\"${arg}\"")
  endif()
  string(REPLACE "%" "%%" arg "${arg}")
  fundwurf_desktop_string(arg "${arg}")
  set(${out} "${arg}" PARENT_SCOPE)
endfunction()

# The install functions below run file(INSTALL), which records what it installs (the path
# without DESTDIR) in CMAKE_INSTALL_MANIFEST_FILES of the calling scope; each function records
# its other files likewise and hands that list on to its caller, so that install_manifest.txt
# lists every file of the install.

# Install time: writes the desktop entry for the program at `program` (the installed path,
# no DESTDIR) from `template` into `destination` (below the prefix, no DESTDIR).
function(fundwurf_install_desktop_entry template destination app_id program work_dir)
  fundwurf_desktop_exec_arg(FUNDWURF_DESKTOP_EXEC "${program}")
  fundwurf_desktop_string(FUNDWURF_DESKTOP_TRYEXEC "${program}")
  set(FUNDWURF_APP_ID "${app_id}")
  file(READ "${template}" text)
  string(CONFIGURE "${text}" text @ONLY)
  # Written under a name that depends on the prefix, so that installs into different
  # prefixes from one build tree do not share the generated file.
  string(MD5 key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(generated "${work_dir}/${key}/${app_id}.desktop")
  file(WRITE "${generated}" "${text}")
  file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${generated}")
  file(REMOVE_RECURSE "${work_dir}/${key}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# Install time: installs `source` into `destination` unless a file (or link) of that name is
# already there, which is kept as the user's own.
function(fundwurf_install_keep_existing source destination)
  get_filename_component(name "${source}" NAME)
  set(target "$ENV{DESTDIR}${destination}/${name}")
  if(EXISTS "${target}" OR IS_SYMLINK "${target}")
    message(STATUS "Keeping: ${target}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}/${name}")
  else()
    file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${source}")
  endif()
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# Install time: makes `link` (below the prefix, no DESTDIR) a symbolic link to `points_to`.
function(fundwurf_install_symlink points_to link)
  set(target "$ENV{DESTDIR}${link}")
  get_filename_component(dir "${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  message(STATUS "Installing: ${target} -> ${points_to}")
  file(REMOVE "${target}")
  file(CREATE_LINK "${points_to}" "${target}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

if(FUNDWURF_AT_INSTALL_TIME)
  return()
endif()

# --- Configure time -------------------------------------------------------------------------

set(FUNDWURF_INSTALL_LAYOUT portable CACHE STRING
    "portable: program and files in PREFIX/lib/fundwurf; system: the Debian package's layout")
set_property(CACHE FUNDWURF_INSTALL_LAYOUT PROPERTY STRINGS portable system)
if(NOT FUNDWURF_INSTALL_LAYOUT MATCHES "^(portable|system)$")
  message(FATAL_ERROR "FUNDWURF_INSTALL_LAYOUT is '${FUNDWURF_INSTALL_LAYOUT}', not portable or system")
endif()

set(FUNDWURF_APP_ID de.fundwurf.Fundwurf)
set(_fw_data ${CMAKE_CURRENT_LIST_DIR}/../data)
get_filename_component(_fw_data "${_fw_data}" ABSOLUTE)
if(FUNDWURF_INSTALL_LAYOUT STREQUAL "system")
  set(FUNDWURF_INSTALL_PROGRAM_DIR games)
else()
  set(FUNDWURF_INSTALL_PROGRAM_DIR lib/fundwurf)
endif()

if(TARGET fundwurf)
  install(TARGETS fundwurf RUNTIME DESTINATION ${FUNDWURF_INSTALL_PROGRAM_DIR})
else()
  message(WARNING "No target 'fundwurf': the program is not installed")
endif()

if(FUNDWURF_INSTALL_LAYOUT STREQUAL "system")
  install(FILES ${_fw_data}/suche.ini ${_fw_data}/output.html.template
          DESTINATION share/games/fundwurf)
  include(${CMAKE_CURRENT_LIST_DIR}/FundwurfPackage.cmake)
else()
  install(CODE "
set(FUNDWURF_AT_INSTALL_TIME ON)
include(\"${CMAKE_CURRENT_LIST_FILE}\")
foreach(_fw_file suche.ini output.html.template)
  fundwurf_install_keep_existing(\"${_fw_data}/\${_fw_file}\"
    \"\${CMAKE_INSTALL_PREFIX}/${FUNDWURF_INSTALL_PROGRAM_DIR}\")
endforeach()
fundwurf_install_symlink(\"../${FUNDWURF_INSTALL_PROGRAM_DIR}/fundwurf\"
  \"\${CMAKE_INSTALL_PREFIX}/bin/fundwurf\")
")
endif()

install(CODE "
set(FUNDWURF_AT_INSTALL_TIME ON)
include(\"${CMAKE_CURRENT_LIST_FILE}\")
fundwurf_install_desktop_entry(\"${_fw_data}/${FUNDWURF_APP_ID}.desktop.in\"
  \"\${CMAKE_INSTALL_PREFIX}/share/applications\" ${FUNDWURF_APP_ID}
  \"\${CMAKE_INSTALL_PREFIX}/${FUNDWURF_INSTALL_PROGRAM_DIR}/fundwurf\"
  \"${CMAKE_BINARY_DIR}/install-generated\")
")

install(FILES ${_fw_data}/${FUNDWURF_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${_fw_data}/fundwurf.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${FUNDWURF_APP_ID}.svg)

if(FUNDWURF_BUILD_TESTS)
  add_subdirectory(tests/install)
endif()
