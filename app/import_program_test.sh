#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built program's --import as a user would: a table under a name that is no UTF-8 is
# read and its part written (exit 0); a damaged table names its line, exits 1 and writes nothing;
# so does a standard output that cannot take the deviations (a full device).
# sh import_program_test.sh <fundwurf>
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

table=$(printf 'kram\377.csv')
printf '1;Seil\n1;Kreide\n' >"$dir/$table"
env -i "$program" --import "$dir/$table" --area Keller --type Kram --output "$dir/teil.ini" >"$dir/out" 2>"$dir/err"
status=$?
if [ "$status" != 0 ] || [ -s "$dir/err" ] || ! grep -q '^TYP=Kram' "$dir/teil.ini"; then
  echo "FAIL: --import of a good table: exit $status"; cat "$dir/err"; failures=$((failures + 1))
fi
grep -q '^Größte Abweichung: ' "$dir/out" || { echo "FAIL: no largest deviation:"; cat "$dir/out"; failures=$((failures + 1)); }

printf '1;Seil\nviel;Kreide\n' >"$dir/kaputt.csv"
env -i "$program" --import "$dir/kaputt.csv" --output "$dir/kaputt.ini" >"$dir/out" 2>"$dir/err"
status=$?
if [ "$status" != 1 ] || ! grep -q '^fundwurf: Die Tabelle kann nicht gelesen werden: .*Zeile 2: ' "$dir/err" ||
   [ -e "$dir/kaputt.ini" ]; then
  echo "FAIL: --import of a damaged table: exit $status"; cat "$dir/err"; failures=$((failures + 1))
fi

env -i "$program" --import "$dir/$table" --output "$dir/voll.ini" >/dev/full 2>"$dir/err"
status=$?
if [ "$status" != 1 ] || ! grep -q '^fundwurf: Die Ausgabe kann nicht geschrieben werden: ' "$dir/err" ||
   [ -e "$dir/voll.ini" ]; then
  echo "FAIL: --import >/dev/full: exit $status"; cat "$dir/err"; failures=$((failures + 1))
fi

env -i "$program" --import "$dir/$table" --occurrence oft >"$dir/out" 2>"$dir/err"
status=$?
[ "$status" = 2 ] || { echo "FAIL: --import --occurrence oft: exit $status"; cat "$dir/err"; failures=$((failures + 1)); }

exit "$failures"
