# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built program with an empty environment, as on a machine without a desktop: the
# window start says in German that it needs one (exit 1); the command-line forms work.
# cmake -DPROGRAM=<fundwurf> -DVERSION=<version> -P program_without_display_test.cmake

get_filename_component(dir "${PROGRAM}" DIRECTORY)
set(failures 0)

# run(<name> <exit code> <stdout regex> <stderr regex> <env and arguments…>)
function(run name code out_regex err_regex)
  execute_process(COMMAND env -i ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
    ERROR_VARIABLE err TIMEOUT 60)
  set(ok TRUE)
  if(NOT result STREQUAL "${code}")
    set(ok FALSE)
  endif()
  if(NOT out MATCHES "${out_regex}" OR NOT err MATCHES "${err_regex}")
    set(ok FALSE)
  endif()
  if(NOT ok)
    message(SEND_ERROR "${name}: exit ${result} (expected ${code})\nstdout: ${out}\nstderr: ${err}")
  endif()
endfunction()

set(no_display "^fundwurf: Fundwurf braucht eine grafische Oberfläche[^\n]*--check[^\n]*\n$")
run("no display at all" 1 "^$" "${no_display}" "${PROGRAM}")
run("xcb asked for, no X display" 1 "^$" "${no_display}" QT_QPA_PLATFORM=xcb "${PROGRAM}")
# An X display is named but nobody answers there: Qt's English advice and abort are replaced.
run("an X display that is not there" 1 "^$" "${no_display}" DISPLAY=:271 "${PROGRAM}")

run("--check of the shipped sample" 0
  "^([^\n]*: Hinweis: [^\n]*\n)*Prüfung von ${dir}/suche.ini: [^\n]*\\.\n$" "^$" "${PROGRAM}" --check)
run("--check of a missing file" 2 "^$"
  "^fundwurf: /nirgends/suche.ini: Fehler: [^\n]*\n$" "${PROGRAM}" --check /nirgends/suche.ini)
run("--version" 0 "^Fundwurf ${VERSION}\n$" "^$" "${PROGRAM}" --version)
run("--help" 0 "^Aufruf: fundwurf \\[--seed N\\]\n.*  --check \\[DATEI\\]" "^$" "${PROGRAM}" --help)
run("an unknown option" 2 "^$" "^fundwurf: unbekannte Option „--fenster“\n" "${PROGRAM}" --fenster)
