# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package fundwurf_<version>_<arch>.deb, made by CPack from the "system" install
# layout (cmake/FundwurfInstall.cmake) under /usr. scripts/package configures a build folder
# for it and runs CPack; the files of the package's own folder packaging/ go in here.

set(_fw_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_fw_generated ${CMAKE_BINARY_DIR}/packaging)

# The manual page, the changelog and the German manual are installed compressed, as Debian wants them: gzip -9,
# without name and time stamp, so that the same sources give the same package.
set(_fw_gzipped)
foreach(_fw_pair "packaging/fundwurf.6:fundwurf.6.gz" "packaging/changelog:changelog.gz"
                 "docs/handbuch.md:handbuch.md.gz")
  string(REPLACE ":" ";" _fw_pair "${_fw_pair}")
  list(GET _fw_pair 0 _fw_in)
  list(GET _fw_pair 1 _fw_out)
  add_custom_command(OUTPUT ${_fw_generated}/${_fw_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_fw_generated}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${_fw_in} > ${_fw_generated}/${_fw_out}
    DEPENDS ${PROJECT_SOURCE_DIR}/${_fw_in} VERBATIM)
  list(APPEND _fw_gzipped ${_fw_generated}/${_fw_out})
endforeach()
add_custom_target(fundwurf_package_documents ALL DEPENDS ${_fw_gzipped})

# The compiler's version string (section .comment, from the C runtime's start files) goes, as
# Debian's own builds drop it; CPack's stripping keeps it.
install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${FUNDWURF_INSTALL_PROGRAM_DIR}/fundwurf\"
  COMMAND_ERROR_IS_FATAL ANY)")

install(FILES ${_fw_generated}/fundwurf.6.gz DESTINATION share/man/man6)
install(FILES ${_fw_packaging}/copyright ${_fw_generated}/changelog.gz
        ${_fw_generated}/handbuch.md.gz DESTINATION share/doc/fundwurf)

set(FUNDWURF_PACKAGE_MAINTAINER "Fundwurf-Entwickler <fundwurf@example.org>" CACHE STRING
    "The maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fundwurf)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${FUNDWURF_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FUNDWURF_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: the opening of the report in the browser, and Qt's German texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The first line is the synopsis; CPack indents the others and writes an empty line as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[dice roller for what a search of an area turns up
Fundwurf helps game masters of tabletop role-playing games to play out by
dice what a search of an area turns up: herbs in a heath, stones on a
coast, loot in a ruin. Areas, their types of finds and how often each find
occurs come from a plain text catalogue that the game master writes. Every
roll is written down in German, every attempt is kept in a list, and the
list can be printed as an HTML table.

Fundwurf hilft Spielleitern von Pen-and-Paper-Rollenspielen, auszuwürfeln,
was die Suche in einem Gebiet zutage fördert: Kräuter in der Heide, Steine
an der Küste, Beute in einer Ruine. Gebiete, Fundtypen und ihre
Häufigkeiten stehen in einem einfachen Textkatalog, den der Spielleiter
selbst schreibt. Jeder Wurf wird mitgeschrieben, jeder Versuch bleibt in
einer Liste, und die Liste lässt sich als HTML-Tabelle drucken.]])

include(CPack)
