# SPDX-License-Identifier: GPL-3.0-or-later
# Checks how an installed path is written into the desktop entry's Exec and TryExec keys.
# Run with `cmake -P`. Each case: the path, the Exec value and the TryExec value as they must
# stand in the file. Exec arguments with reserved characters are double-quoted, and ", `, $
# and \ are escaped inside the quotes; % is doubled; then the value is escaped as a string
# (every \ doubled), so a literal backslash in a quoted argument takes four.
set(FUNDWURF_AT_INSTALL_TIME ON)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/FundwurfInstall.cmake)

set(cases
  "plain"
  "/opt/fundwurf/lib/fundwurf/fundwurf"
  "/opt/fundwurf/lib/fundwurf/fundwurf"
  "/opt/fundwurf/lib/fundwurf/fundwurf"

  "blank"
  "/home/jo/Mein Ordner/lib/fundwurf/fundwurf"
  "\"/home/jo/Mein Ordner/lib/fundwurf/fundwurf\""
  "/home/jo/Mein Ordner/lib/fundwurf/fundwurf"

  "non-ASCII letters need no quoting"
  "/home/jürgen/.local/lib/fundwurf/fundwurf"
  "/home/jürgen/.local/lib/fundwurf/fundwurf"
  "/home/jürgen/.local/lib/fundwurf/fundwurf"

  "percent without other reserved characters"
  "/opt/100%/fundwurf"
  "/opt/100%%/fundwurf"
  "/opt/100%/fundwurf"

  "quote, backtick, dollar"
  "/opt/a\"b`c$d/fundwurf"
  "\"/opt/a\\\\\"b\\\\`c\\\\$d/fundwurf\""
  "/opt/a\"b`c$d/fundwurf"

  "backslash"
  "/opt/a\\b/fundwurf"
  "\"/opt/a\\\\\\\\b/fundwurf\""
  "/opt/a\\\\b/fundwurf"

  "single quote, tilde, parentheses, hash, ampersand"
  "/opt/Jo's (alt) #1 & ~/fundwurf"
  "\"/opt/Jo's (alt) #1 & ~/fundwurf\""
  "/opt/Jo's (alt) #1 & ~/fundwurf"

  "tab"
  "/opt/a\tb/fundwurf"
  "\"/opt/a\\tb/fundwurf\""
  "/opt/a\\tb/fundwurf"
)

set(failures 0)
list(LENGTH cases n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 4)
  math(EXPR p "${i} + 1")
  math(EXPR e "${i} + 2")
  math(EXPR t "${i} + 3")
  list(GET cases ${i} name)
  list(GET cases ${p} path)
  list(GET cases ${e} want_exec)
  list(GET cases ${t} want_tryexec)
  fundwurf_desktop_exec_arg(exec "${path}")
  fundwurf_desktop_string(tryexec "${path}")
  if(NOT exec STREQUAL want_exec)
    message("FAIL ${name}: Exec=${exec}, want Exec=${want_exec}")
    math(EXPR failures "${failures} + 1")
  endif()
  if(NOT tryexec STREQUAL want_tryexec)
    message("FAIL ${name}: TryExec=${tryexec}, want TryExec=${want_tryexec}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failure(s)")
endif()
message("desktop Exec quoting: all cases pass")
