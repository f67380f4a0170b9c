#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into temporary folders and checks what a user gets:
#   1. a user install into a prefix with a blank in its path: the layout, every file listed in
#      install_manifest.txt, the desktop entry (Exec = the installed program, quoted) checked by
#      desktop-file-validate, the metainfo checked by appstreamcli, and the installed program
#      started offscreen through PREFIX/bin/fundwurf from another working directory, which must
#      keep running until it is terminated and must read the catalogue beside it;
#   2. installing again over that prefix keeps the user's edited catalogue and template;
#   3. staged installs (DESTDIR) for prefixes that need quoting: files go below the stage,
#      Exec names the final path;
#   4. an install whose program folder cannot be written (made read-only, as root owns it after
#      `sudo cmake --install`): the program, driven by a stand-in user (stand_in_user.cpp), lists
#      the shipped catalogue's areas and prints into the user's folder ~/.local/share/fundwurf.
#
# Usage: install_test.sh BUILD_DIR SOURCE_DIR PROJECT_VERSION APP_ID STAND_IN_USER.so
set -uo pipefail
export QT_QPA_PLATFORM=offscreen

build=$1
source=$2
version=$3
app_id=$4
stand_in_user=$5

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
note() { echo "-- $*"; }

for tool in cmake desktop-file-validate appstreamcli strace; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing (scripts/deps installs it)"
    exit 1
  fi
done

tmp=$(mktemp -d)
started_pids=()  # processes this script started and has not yet seen end
cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# stop PID: sends SIGTERM, and SIGKILL if PID is still there 5 s later.
stop() {
  kill -TERM "$1" 2>/dev/null || return 0
  local i
  for ((i = 0; i < 50; i++)); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null
}

# wait_ready LOG PID: waits until the program PID, run with the stand-in user watching, says in
# LOG that its window is up; fails (status 1) when it ends first or takes longer than 60 s.
wait_ready() {
  local i
  for ((i = 0; i < 600; i++)); do
    grep -q '^probe ready: ' "$1" 2>/dev/null && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The files of an install below ROOT (prefix, with DESTDIR in front where staged), one a line,
# relative to ROOT; symbolic links included.
expected_layout() {
  printf '%s\n' \
    "bin/fundwurf" \
    "lib/fundwurf/fundwurf" \
    "lib/fundwurf/output.html.template" \
    "lib/fundwurf/suche.ini" \
    "share/applications/$app_id.desktop" \
    "share/icons/hicolor/scalable/apps/$app_id.svg" \
    "share/metainfo/$app_id.metainfo.xml"
}

# run_install PREFIX [DESTDIR]: runs cmake --install, output to $tmp/install.log.
run_install() {
  local prefix=$1 destdir=${2:-}
  if [ -n "$destdir" ]; then
    DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1
  else
    env -u DESTDIR cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1
  fi
  local rc=$?
  if [ $rc -ne 0 ]; then
    fail "cmake --install --prefix '$prefix' ${destdir:+(DESTDIR '$destdir') }exited $rc"
    cat "$tmp/install.log"
    return 1
  fi
}

# check_layout ROOT: the installed files are exactly the expected ones, of the right kinds.
check_layout() {
  local root=$1
  local actual
  actual=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
  if [ "$actual" != "$(expected_layout | LC_ALL=C sort)" ]; then
    fail "installed files in $root differ from the expected layout:"
    diff <(expected_layout | LC_ALL=C sort) <(echo "$actual") | sed 's/^/    /'
  fi
  [ -x "$root/lib/fundwurf/fundwurf" ] && [ ! -L "$root/lib/fundwurf/fundwurf" ] ||
    fail "$root/lib/fundwurf/fundwurf is not an executable file"
  if [ ! -L "$root/bin/fundwurf" ]; then
    fail "$root/bin/fundwurf is not a symbolic link"
  else
    local link
    link=$(readlink "$root/bin/fundwurf")
    [ "$link" = "../lib/fundwurf/fundwurf" ] ||
      fail "$root/bin/fundwurf points to '$link', not the relative ../lib/fundwurf/fundwurf"
    [ "$(readlink -f "$root/bin/fundwurf")" = "$(readlink -f "$root/lib/fundwurf/fundwurf")" ] ||
      fail "$root/bin/fundwurf does not resolve to the installed program"
  fi
  local pair
  for pair in "data/suche.ini:lib/fundwurf/suche.ini" \
              "data/output.html.template:lib/fundwurf/output.html.template" \
              "data/fundwurf.svg:share/icons/hicolor/scalable/apps/$app_id.svg" \
              "data/$app_id.metainfo.xml:share/metainfo/$app_id.metainfo.xml"; do
    cmp -s "$source/${pair%%:*}" "$root/${pair#*:}" ||
      fail "$root/${pair#*:} is not a copy of ${pair%%:*}"
  done
}

# desktop_key FILE KEY: the value of KEY (exact, no locale) in FILE.
desktop_key() {
  sed -n "s/^$2=//p" "$1"
}

# check_desktop FILE PROGRAM_PATH WANT_EXEC: keys written at install time, and validation.
check_desktop() {
  local file=$1 program=$2 want_exec=$3
  [ -f "$file" ] || { fail "no desktop entry $file"; return; }
  [ "$(desktop_key "$file" Exec)" = "$want_exec" ] ||
    fail "Exec is '$(desktop_key "$file" Exec)', want '$want_exec'"
  [ "$(desktop_key "$file" TryExec)" = "$program" ] ||
    fail "TryExec is '$(desktop_key "$file" TryExec)', want '$program'"
  [ "$(desktop_key "$file" Icon)" = "$app_id" ] || fail "Icon is not $app_id"
  [ "$(desktop_key "$file" Categories)" = "Game;RolePlaying;" ] || fail "Categories changed"
  if grep -q '@' "$file"; then fail "unreplaced @…@ placeholder in $file"; fi
  # desktop-file-validate exits 0 for some errors, so its output decides. Warnings fail too:
  # the file is ours and has no reason to carry one. Hints are printed, not failed.
  local out
  out=$(desktop-file-validate "$file" 2>&1)
  [ -n "$out" ] && echo "$out" | sed 's/^/    desktop-file-validate: /'
  if echo "$out" | grep -qE 'error:|warning:'; then
    fail "desktop-file-validate reports errors or warnings for $file"
  fi
}

# --- 1. User install ---------------------------------------------------------------------------
prefix="$tmp/Mein Ordner"
note "install into '$prefix'"
if run_install "$prefix"; then
  check_layout "$prefix"
  program="$prefix/lib/fundwurf/fundwurf"
  check_desktop "$prefix/share/applications/$app_id.desktop" "$program" "\"$program\""

  # Every installed file, the generated ones included, is in the manifest (for uninstalling).
  manifest="$build/install_manifest.txt"
  if [ ! -f "$manifest" ]; then
    fail "no $manifest"
  else
    while IFS= read -r f; do
      grep -qxF "$prefix/$f" "$manifest" || fail "$prefix/$f is missing from install_manifest.txt"
    done < <(expected_layout)
  fi

  # The metainfo: errors, warnings and infos fail (--strict); pedantic hints are printed only
  # (the one expected is cid-contains-uppercase-letter, for the usual reverse-DNS id with a
  # capital). validate-tree also checks that the metainfo's launchable desktop entry and the
  # icon are installed where the id says.
  metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
  out=$(appstreamcli validate --no-net --strict --pedantic "$metainfo" 2>&1)
  rc=$?
  echo "$out" | sed 's/^/    appstreamcli validate: /'
  [ $rc -eq 0 ] || fail "appstreamcli validate exited $rc"
  out=$(appstreamcli validate-tree --no-net --strict --pedantic "$prefix" 2>&1)
  rc=$?
  echo "$out" | sed 's/^/    appstreamcli validate-tree: /'
  [ $rc -eq 0 ] || fail "appstreamcli validate-tree exited $rc"
  grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the metainfo has no release $version (the project's version)"

  # The installed program starts through bin/fundwurf from an unrelated working directory and
  # keeps running until it is terminated: the stand-in user, watching only, says when its window
  # is up. Exit status 143 means "ended by our SIGTERM"; any other status means it ended on its
  # own (crash, abort, failed start) before that, or (137) that it ignored SIGTERM and was killed.
  # A program built with AddressSanitizer needs its runtime loaded before the stand-in user.
  asan=$(ldd "$prefix/lib/fundwurf/fundwurf" | awk '/libasan/ { print $3 }')
  watched=(env FUNDWURF_STAND_IN_USER=watch LD_PRELOAD="${asan:+$asan:}$stand_in_user")
  mkdir -p "$tmp/elsewhere"
  (cd "$tmp/elsewhere" && exec "${watched[@]}" "$prefix/bin/fundwurf" >"$tmp/run.log" 2>&1) &
  program_pid=$!
  started_pids=("$program_pid")
  wait_ready "$tmp/run.log" "$program_pid" || fail "the installed program showed no window within 60 s"
  stop "$program_pid"
  wait "$program_pid"
  status=$?
  started_pids=()
  if [ $status -eq 137 ]; then
    fail "the installed program did not end on SIGTERM and had to be killed"
  elif [ $status -ne 143 ]; then
    fail "the installed program ended with status $status before it was terminated"
  fi
  [ $status -ne 143 ] && sed 's/^/    fundwurf: /' "$tmp/run.log"
  for f in "$prefix/lib/fundwurf/output.html" "$tmp/elsewhere/output.html"; do
    [ -e "$f" ] && fail "starting the program wrote $f"
  done

  # It reads the catalogue and nothing else of that name: the one beside the installed program
  # (the link in bin/ resolved), not one in the working directory. Checked by tracing its file
  # opens until its window is up.
  if ! strace -f -qq -e trace=openat -o /dev/null true 2>/dev/null; then
    fail "strace cannot trace here, so which suche.ini the program opens goes unchecked"
  else
    trace="$tmp/trace.log"
    (cd "$tmp/elsewhere" && exec strace -f -qq -e trace=openat -o "$trace" \
        "${watched[@]}" "$prefix/bin/fundwurf" >"$tmp/traced.log" 2>&1) &
    strace_pid=$!
    started_pids=("$strace_pid")
    wait_ready "$tmp/traced.log" "$strace_pid" ||
      fail "the traced program showed no window within 60 s"
    # The traced program is the first process in the trace; ending it ends strace.
    traced=$(awk 'NR == 1 { print $1 }' "$trace")
    if [ -n "$traced" ]; then
      started_pids+=("$traced")
      stop "$traced"
    fi
    stop "$strace_pid"
    wait "$strace_pid" 2>/dev/null
    started_pids=()
    opened=$(grep -F 'suche.ini"' "$trace")
    if ! echo "$opened" | grep -qE "\"$prefix/lib/fundwurf/suche.ini\", [^)]*\) = [0-9]+$"; then
      fail "the installed program did not open $prefix/lib/fundwurf/suche.ini:"
      echo "$opened" | sed 's/^/    /'
    fi
    if grep -F 'suche.ini"' "$trace" | grep -vqF "\"$prefix/lib/fundwurf/suche.ini\""; then
      fail "the installed program looked for suche.ini elsewhere too:"
      echo "$opened" | sed 's/^/    /'
    fi
  fi

  # --- 2. Installing again keeps the user's files -------------------------------------------
  note "install again into '$prefix' over an edited catalogue and template"
  printf 'GEBIET=Eigenes Gebiet\r\n' >"$prefix/lib/fundwurf/suche.ini"
  printf '<table>%%innertable%%</table>' >"$prefix/lib/fundwurf/output.html.template"
  rm "$prefix/share/applications/$app_id.desktop"
  if run_install "$prefix"; then
    [ "$(cat "$prefix/lib/fundwurf/suche.ini")" = $'GEBIET=Eigenes Gebiet\r' ] ||
      fail "installing again overwrote the user's suche.ini"
    [ "$(cat "$prefix/lib/fundwurf/output.html.template")" = '<table>%innertable%</table>' ] ||
      fail "installing again overwrote the user's output.html.template"
    grep -q "Keeping: $prefix/lib/fundwurf/suche.ini" "$tmp/install.log" ||
      fail "the install log does not say that suche.ini was kept"
    [ -L "$prefix/bin/fundwurf" ] || fail "installing again lost bin/fundwurf"
    [ -f "$prefix/share/applications/$app_id.desktop" ] ||
      fail "installing again did not restore the desktop entry"
  fi
fi

# --- 3. Staged installs ------------------------------------------------------------------------
# Each case: a prefix, and the Exec value its desktop entry must carry.
staged_cases=(
  "/opt/fundwurf"            "/opt/fundwurf/lib/fundwurf/fundwurf"
  "/opt/Fund wurf"           "\"/opt/Fund wurf/lib/fundwurf/fundwurf\""
  "/opt/Würfel \$100%"       "\"/opt/Würfel \\\\\$100%%/lib/fundwurf/fundwurf\""
)
for ((i = 0; i < ${#staged_cases[@]}; i += 2)); do
  p=${staged_cases[i]}
  want_exec=${staged_cases[i + 1]}
  stage="$tmp/stage$i"
  [ -e "$p" ] && existed=yes || existed=no
  note "staged install: DESTDIR='$stage' prefix '$p'"
  run_install "$p" "$stage" || continue
  check_layout "$stage$p"
  check_desktop "$stage$p/share/applications/$app_id.desktop" "$p/lib/fundwurf/fundwurf" \
                "$want_exec"
  if grep -qF "$stage" "$stage$p/share/applications/$app_id.desktop"; then
    fail "the staged desktop entry names the staging folder"
  fi
  [ $existed = no ] && [ -e "$p" ] && fail "the staged install wrote into $p itself"
done

# --- 4. A program folder that cannot be written ----------------------------------------------
prefix="$tmp/readonly"
note "install into '$prefix', then the program folder made read-only"
if run_install "$prefix"; then
  chmod a-w "$prefix/lib/fundwurf"
  home="$tmp/readonly-home"
  mkdir -p "$home"
  asan=$(ldd "$prefix/lib/fundwurf/fundwurf" | awk '/libasan/ { print $3 }')
  # The stand-in user goes into the program only, not into timeout.
  HOME="$home" XDG_DATA_HOME="$home/.local/share" timeout 60 \
    env LD_PRELOAD="${asan:+$asan:}$stand_in_user" "$prefix/bin/fundwurf" >"$tmp/user.log" 2>&1 ||
    fail "the program with a stand-in user ended with status $?"
  said() { sed -n "s/^probe $1: //p" "$tmp/user.log"; }
  [ -n "$(said areas)" ] || fail "the program listed no areas from the shipped catalogue"
  [ "$(said opened)" = "$home/.local/share/fundwurf/output.html" ] ||
    { fail "the program opened '$(said opened)', not the report in the user's folder:"
      sed 's/^/    /' "$tmp/user.log" | tail -n 30; }
  [ -s "$home/.local/share/fundwurf/output.html" ] || fail "no report in the user's folder"
  [ -e "$prefix/lib/fundwurf/output.html" ] && fail "the program wrote into its read-only folder"
  [ -z "$(said message)" ] || fail "the program said: $(said message)"
  chmod u+w "$prefix/lib/fundwurf"
fi

if [ $failures -ne 0 ]; then
  echo "install test: $failures failure(s)"
  exit 1
fi
echo "install test: all checks pass"
