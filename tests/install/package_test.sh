#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as a user gets it:
#   1. its control fields (name, version, section, the dependencies) and its files, exactly;
#   2. lintian finds no error and no warning; the desktop entry and the metainfo validate;
#      the changelog's version is the package's;
#   3. the program extracted from it (dpkg-deb -x, nothing installed) starts offscreen, lists the
#      shipped catalogue's areas, and rolls and prints with a stand-in user (stand_in_user.cpp):
#      as root with the program's data folder made read-only, and as the unprivileged user nobody
#      with the folders as packaged, the report goes into the user's folder; a catalogue of the
#      user's own there is taken instead of the shipped one; a user's folder that cannot be made
#      gives "Fehler beim Speichern!".
#
# Usage: package_test.sh PACKAGE.deb SOURCE_DIR PROBE.so
set -uo pipefail
export QT_QPA_PLATFORM=offscreen

deb=$1
source=$2
probe_built=$3
app_id=de.fundwurf.Fundwurf

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
note() { echo "-- $*"; }

for tool in dpkg-deb lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps installs it)"; exit 1; }
done
[ -f "$deb" ] || { echo "FAIL: no package $deb (scripts/package builds it)"; exit 1; }
[ -f "$probe_built" ] || { echo "FAIL: no probe $probe_built (scripts/build builds it)"; exit 1; }

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
chmod 0755 "$tmp"  # the unprivileged user has to reach the extracted program
version=$(sed -n 's/^project(Fundwurf VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")

# --- 1. Control fields and files -------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
note "package $(basename "$deb"), $(stat -c %s "$deb") bytes"
[ "$(field Package)" = fundwurf ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
[ "$(basename "$deb")" = "fundwurf_${version}_$(field Architecture).deb" ] ||
  fail "the file name $(basename "$deb") is not fundwurf_<version>_<arch>.deb"
depends=$(field Depends)
for d in xdg-utils qt6-translations-l10n libqt6widgets6 libqt6svg6 libc6; do
  echo "$depends" | grep -qE "(^|, )$d( |,|$)" || fail "Depends lacks $d: $depends"
done
field Maintainer | grep -qE '^[^<>]+ <[^@<> ]+@[^@<> ]+>$' || fail "Maintainer '$(field Maintainer)'"

expected_files() {
  printf '%s\n' \
    "usr/games/fundwurf" \
    "usr/share/applications/$app_id.desktop" \
    "usr/share/doc/fundwurf/changelog.gz" \
    "usr/share/doc/fundwurf/copyright" \
    "usr/share/doc/fundwurf/handbuch.md.gz" \
    "usr/share/games/fundwurf/output.html.template" \
    "usr/share/games/fundwurf/suche.ini" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    "usr/share/man/man6/fundwurf.6.gz" \
    "usr/share/metainfo/$app_id.metainfo.xml"
}
listing=$(dpkg-deb -c "$deb")
actual=$(echo "$listing" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$(expected_files | LC_ALL=C sort)" ]; then
  fail "the package's files differ from the expected ones:"
  diff <(expected_files | LC_ALL=C sort) <(echo "$actual") | sed 's/^/    /'
fi
echo "$listing" | awk '$2 != "root/root"' | grep -q . && fail "files not owned by root/root"
echo "$listing" | grep -q '^-rwxr-xr-x .* \./usr/games/fundwurf$' || fail "the program is not 0755"

# --- 2. lintian and the desktop files -----------------------------------------------------------
# Errors and warnings fail; other tags are printed only (see packaging/README.md).
out=$(lintian --display-info "$deb" 2>&1)
rc=$?
out=$(echo "$out" | grep -v 'running with root privileges')
[ -n "$out" ] && echo "$out" | sed 's/^/    lintian: /'
[ $rc -eq 0 ] || fail "lintian exited $rc"
echo "$out" | grep -qE '^[EW]: ' && fail "lintian reports errors or warnings"

root=$tmp/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
desktop=$root/usr/share/applications/$app_id.desktop
out=$(desktop-file-validate "$desktop" 2>&1)
[ -n "$out" ] && echo "$out" | sed 's/^/    desktop-file-validate: /'
echo "$out" | grep -qE 'error:|warning:' && fail "desktop-file-validate reports errors or warnings"
grep -qx 'Exec=/usr/games/fundwurf' "$desktop" || fail "Exec is not /usr/games/fundwurf"
out=$(appstreamcli validate --no-net --strict --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate failed"
echo "$out" | sed 's/^/    appstreamcli validate: /'
out=$(appstreamcli validate-tree --no-net --strict --pedantic "$root/usr" 2>&1) ||
  fail "appstreamcli validate-tree failed"
echo "$out" | sed 's/^/    appstreamcli validate-tree: /'
zcat "$root/usr/share/doc/fundwurf/changelog.gz" | head -1 | grep -qF "fundwurf ($version)" ||
  fail "the changelog's latest entry is not version $version"
zcat "$root/usr/share/doc/fundwurf/handbuch.md.gz" | cmp -s - "$source/docs/handbuch.md" ||
  fail "the packaged manual is not docs/handbuch.md"
cmp -s "$source/data/suche.ini" "$root/usr/share/games/fundwurf/suche.ini" ||
  fail "the packaged catalogue is not data/suche.ini"

# --- 3. The packaged program -------------------------------------------------------------------
probe=$tmp/stand_in_user.so
cp "$probe_built" "$probe" && chmod 0644 "$probe"
# The areas of the shipped catalogue, sorted bytewise; the program's list is compared so sorted.
shipped_areas=$(tr -d '\r' <"$source/data/suche.ini" | sed -n 's/^GEBIET *= *//p' |
  iconv -f WINDOWS-1252 -t UTF-8 | LC_ALL=C sort | paste -sd'|')
data=$root/usr/share/games/fundwurf

# run_program WHO HOME: runs the extracted program with the probe as WHO (root or nobody), with
# HOME as home and HOME/.local/share as the user's data folder; its output to $tmp/probe.log.
run_program() {
  local who=$1 home=$2
  local env_args=(QT_QPA_PLATFORM=offscreen HOME="$home" XDG_DATA_HOME="$home/.local/share"
    XDG_RUNTIME_DIR="$home/run" LD_PRELOAD="$probe" LC_ALL=C.UTF-8)
  # The stand-in user goes into the program only, not into timeout.
  if [ "$who" = root ]; then
    timeout 60 env "${env_args[@]}" "$root/usr/games/fundwurf" >"$tmp/probe.log" 2>&1
  else
    runuser -u "$who" -- timeout 60 env "${env_args[@]}" "$root/usr/games/fundwurf" \
      >"$tmp/probe.log" 2>&1
  fi
  local rc=$?
  [ $rc -eq 0 ] || { fail "the program as $who ended with status $rc:"; sed 's/^/    /' "$tmp/probe.log"; }
}
probe_says() { sed -n "s/^probe $1: //p" "$tmp/probe.log"; }
listed_areas() { probe_says areas | tr '|' '\n' | LC_ALL=C sort | paste -sd'|'; }

# new_home WHO NAME: makes the fresh home folder $tmp/NAME owned by WHO, and prints it.
new_home() {
  local home=$tmp/$2
  mkdir -p "$home/run" && chmod 0700 "$home/run"
  chown -R "$1" "$home"
  echo "$home"
}

# check_printed WHO HOME AREAS: the program listed AREAS and printed into HOME's user folder.
check_printed() {
  local who=$1 home=$2 areas=$3
  local report=$home/.local/share/fundwurf/output.html
  [ "$(listed_areas)" = "$areas" ] ||
    fail "as $who the program listed '$(listed_areas)', not '$areas'"
  [ "$(probe_says opened)" = "$report" ] ||
    fail "as $who the program opened '$(probe_says opened)', not $report"
  grep -q '<tr><th>Gebiet</th><th>#</th>' "$report" 2>/dev/null ||
    fail "as $who no report with its table in $report"
  [ -z "$(probe_says message)" ] || fail "as $who the program said: $(probe_says message)"
  [ -e "$data/output.html" ] && fail "as $who the program wrote into the data folder $data"
  [ -e "$root/usr/games/output.html" ] && fail "as $who the program wrote beside itself"
}

note "as root, the data folder read-only"
chmod a-w "$data"
home=$(new_home root root-home)
run_program root "$home"
check_printed root "$home" "$shipped_areas"

note "as root, a catalogue of the user's own"
printf 'GEBIET=Eigenes Moor\r\nTYP=Torf\r\n' >"$home/.local/share/fundwurf/suche.ini"
run_program root "$home"
check_printed root "$home" "Eigenes Moor"

note "as root, a user's folder that cannot be made"
home=$(new_home root root-no-folder)
mkdir -p "$home/.local/share" && echo "keine Ordner" >"$home/.local/share/fundwurf"
run_program root "$home"
[ "$(probe_says message)" = "Fehler beim Speichern!" ] ||
  fail "no \"Fehler beim Speichern!\" for a user's folder that cannot be made"
[ -z "$(probe_says opened)" ] || fail "a report was opened though none could be written"
chmod u+w "$data"

if command -v runuser >/dev/null && id nobody >/dev/null 2>&1 && [ "$(id -u)" -eq 0 ]; then
  note "as nobody, the folders as packaged (root's)"
  home=$(new_home nobody nobody-home)
  run_program nobody "$home"
  check_printed nobody "$home" "$shipped_areas"
else
  note "not root or no user nobody: skipping the run as an unprivileged user"
fi

if [ $failures -ne 0 ]; then
  echo "package test: $failures failure(s)"
  exit 1
fi
echo "package test: all checks pass"
