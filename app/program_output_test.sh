#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built program as a user would: output that fails (a full device, a closed standard
# output) is a German message and exit code 1; file names are taken as bytes; "--" ends options.
# sh program_output_test.sh <fundwurf>
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# expect <name> <exit code> <stderr pattern (grep -E; "" for none)> <exit code got> <stderr file>
expect() {
  if [ -z "$3" ]; then stderr_ok=$([ ! -s "$5" ] && echo y); else stderr_ok=$(grep -Eq "$3" "$5" && echo y); fi
  if [ "$4" != "$2" ] || [ "$stderr_ok" != y ]; then
    echo "FAIL: $1: exit $4 (expected $2); stderr:"; cat "$5"
    failures=$((failures + 1))
  fi
}

full='^fundwurf: Die Ausgabe kann nicht geschrieben werden: '
env -i "$program" --roll Wald --attempts 3 --seed 5 --journal "$dir/abend.fwj" >/dev/null 2>"$dir/err"
expect "--roll --journal" 0 '' $? "$dir/err"
for form in "--check" "--help" "--version" "--roll Wald --attempts 50 --seed 1" \
    "--roll Wald --attempts 32767 --seed 1" "--odds Wald"; do
  # shellcheck disable=SC2086 # the form's words are meant to be split
  env -i "$program" $form >/dev/full 2>"$dir/err"
  expect "$form >/dev/full" 1 "$full" $? "$dir/err"
  # shellcheck disable=SC2086
  env -i "$program" $form >&- 2>"$dir/err"
  expect "$form >&-" 1 "$full" $? "$dir/err"
done

# A report to "-" says so too, as a file that cannot be written.
env -i "$program" --journal "$dir/abend.fwj" >/dev/full 2>"$dir/err"
expect "--journal >/dev/full" 1 '^fundwurf: Fehler beim Speichern! .* voll' $? "$dir/err"
env -i "$program" --journal "$dir/abend.fwj" >&- 2>"$dir/err"
expect "--journal >&-" 1 '^fundwurf: ' $? "$dir/err"

# A catalogue whose name is no UTF-8 is checked under its own name.
ff=$(printf 'katalog\377.ini')
printf 'GEBIET=Heide\r\nTYP=Beeren\r\nVORKOMMEN=H\344ufig\r\nSEHR H\304UFIG=Blaubeere\r\n' >"$dir/$ff"
env -i "$program" --check "$dir/$ff" >"$dir/out" 2>"$dir/err"
expect "--check of a name with 0xFF" 0 '' $? "$dir/err"
grep -q 'Pr' "$dir/out" || { echo "FAIL: --check of a name with 0xFF printed nothing"; failures=$((failures + 1)); }

# "--" ends the options: a file whose name begins with "-".
cp "$dir/$ff" "$dir/-name.ini"
(cd "$dir" && env -i "$program" --check -- -name.ini >"$dir/out" 2>"$dir/err")
expect "--check -- -name.ini" 0 '' $? "$dir/err"
grep -q '^Prüfung von -name.ini: ' "$dir/out" || { echo "FAIL: --check -- -name.ini:"; cat "$dir/out"; failures=$((failures + 1)); }

# The report goes under the very bytes of its name, and "-" is standard output.
report=$(printf 'bericht\377.html')
env -i "$program" --roll Wald --seed 3 --report "$dir/$report" >/dev/null 2>"$dir/err"
expect "--report to a name with 0xFF" 0 '' $? "$dir/err"
[ -f "$dir/$report" ] || { echo "FAIL: no file named bericht<0xFF>.html"; ls "$dir"; failures=$((failures + 1)); }
env -i "$program" --roll Wald --seed 3 --report - >"$dir/out" 2>"$dir/err"
expect "--report -" 0 '' $? "$dir/err"
tail -c "$(wc -c <"$dir/$report")" "$dir/out" | cmp -s - "$dir/$report" || { echo "FAIL: --report - is not the report after the log"; failures=$((failures + 1)); }

# The report of a journal goes to standard output unless a file is named.
env -i "$program" --journal "$dir/abend.fwj" --report "$dir/abend.html" >"$dir/out" 2>"$dir/err"
expect "--journal --report" 0 '' $? "$dir/err"
[ -s "$dir/abend.html" ] && [ ! -s "$dir/out" ] || { echo "FAIL: --journal --report wrote no file"; failures=$((failures + 1)); }
env -i "$program" --journal "$dir/abend.fwj" >"$dir/out" 2>"$dir/err"
expect "--journal to standard output" 0 '' $? "$dir/err"
cmp -s "$dir/out" "$dir/abend.html" || { echo "FAIL: --journal to standard output is not its report"; failures=$((failures + 1)); }

# The PDF is drawn without a display (env -i: no DISPLAY, no platform), to a file or to "-".
for form in "--roll Wald --attempts 40 --seed 3" "--journal $dir/abend.fwj"; do
  rm -f "$dir/bericht.pdf"
  # shellcheck disable=SC2086
  env -i "$program" $form --pdf "$dir/bericht.pdf" >/dev/null 2>"$dir/err"
  expect "$form --pdf" 0 '' $? "$dir/err"
  [ "$(head -c 5 "$dir/bericht.pdf")" = "%PDF-" ] && tail -c 6 "$dir/bericht.pdf" | grep -q '%%EOF' ||
    { echo "FAIL: $form --pdf wrote no PDF"; failures=$((failures + 1)); }
done
env -i "$program" --journal "$dir/abend.fwj" --pdf - >"$dir/out" 2>"$dir/err"
expect "--journal --pdf -" 0 '' $? "$dir/err"
[ "$(head -c 5 "$dir/out")" = "%PDF-" ] || { echo "FAIL: --pdf - is no PDF"; failures=$((failures + 1)); }
env -i "$program" --journal "$dir/abend.fwj" --pdf "$dir/fehlt/bericht.pdf" >/dev/null 2>"$dir/err"
expect "--pdf into a missing folder" 1 "^fundwurf: Fehler beim Speichern! .*fehlt" $? "$dir/err"

# The tables of an area for other tools: to standard output or a file, an unknown format refused.
env -i "$program" --export foundry Wald >"$dir/out" 2>"$dir/err"
expect "--export foundry" 0 '' $? "$dir/err"
grep -q '"weight": ' "$dir/out" || { echo "FAIL: --export foundry wrote no weights"; failures=$((failures + 1)); }
env -i "$program" --export markdown Wald --output "$dir/wald.md" >"$dir/out" 2>"$dir/err"
expect "--export markdown --output" 0 '' $? "$dir/err"
grep -q '^| dice: 1d20 | Fund |' "$dir/wald.md" && [ ! -s "$dir/out" ] || { echo "FAIL: --export markdown --output"; failures=$((failures + 1)); }
env -i "$program" --export xlsx Wald >"$dir/out" 2>"$dir/err"
expect "--export xlsx" 2 '^fundwurf: Unbekanntes Format „xlsx“. Bekannte Formate: „foundry“, „markdown“, „csv“, „sheet“' $? "$dir/err"
# The odds: the same bytes, byte order mark and CR LF included, on standard output and in a file.
env -i "$program" --export csv Wald >"$dir/out" 2>"$dir/err"
expect "--export csv" 0 '' $? "$dir/err"
env -i "$program" --export csv Wald --output "$dir/wald.csv" >/dev/null 2>"$dir/err"
expect "--export csv --output" 0 '' $? "$dir/err"
{ cmp -s "$dir/out" "$dir/wald.csv" && head -c 25 "$dir/wald.csv" | grep -q "^$(printf '\357\273\277')Gebiet;Typ;Fund;" &&
  grep -q "^Wald;.*$(printf '\r')\$" "$dir/wald.csv"; } || { echo "FAIL: --export csv"; failures=$((failures + 1)); }
env -i "$program" --export sheet Wald --output "$dir/wald.html" >"$dir/out" 2>"$dir/err"
expect "--export sheet --output" 0 '' $? "$dir/err"
grep -q '<h1>Spielleiterblatt: Wald</h1>' "$dir/wald.html" || { echo "FAIL: --export sheet"; failures=$((failures + 1)); }
env -i "$program" --export sheet Wald --output "$dir/wald.PDF" >"$dir/out" 2>"$dir/err"
expect "--export sheet --output x.PDF" 0 '' $? "$dir/err"
head -c 5 "$dir/wald.PDF" | grep -q '^%PDF-' || { echo "FAIL: --export sheet as PDF"; failures=$((failures + 1)); }
env -i "$program" --export foundry Wald >/dev/full 2>"$dir/err"
expect "--export >/dev/full" 1 "$full" $? "$dir/err"

# The findings as JSON, one document.
env -i "$program" --check --format=json >"$dir/out" 2>"$dir/err"
expect "--check --format=json" 0 '' $? "$dir/err"
head -c 1 "$dir/out" | grep -q '{' && grep -q '"code": "kodierung-' "$dir/out" || { echo "FAIL: --check --format=json"; cat "$dir/out"; failures=$((failures + 1)); }

# /dev/stdout is the file or pipe that standard output is: the report follows the log there.
for how in file pipe; do
  if [ "$how" = file ]; then
    env -i "$program" --roll Wald --seed 3 --report /dev/stdout >"$dir/out" 2>"$dir/err"
  else
    { env -i "$program" --roll Wald --seed 3 --report /dev/stdout 2>"$dir/err"; echo $? >"$dir/rc"; } |
      cat >"$dir/out"
    (exit "$(cat "$dir/rc")")
  fi
  expect "--report /dev/stdout into a $how" 0 '' $? "$dir/err"
  tail -c "$(wc -c <"$dir/$report")" "$dir/out" | cmp -s - "$dir/$report" || { echo "FAIL: --report /dev/stdout into a $how"; failures=$((failures + 1)); }
  [ "$(wc -c <"$dir/out")" -gt "$(wc -c <"$dir/$report")" ] || { echo "FAIL: --report /dev/stdout into a $how lost the log"; failures=$((failures + 1)); }
done
[ -c /dev/stdout ] || [ -L /dev/stdout ] || { echo "FAIL: /dev/stdout replaced"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
