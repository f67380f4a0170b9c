#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes two large catalogue seeds (about 140 KB each) into the folder $1, for the catalogue's
# slow fuzz targets (fuzz_catalogue_model, fuzz_catalogue_check); scripts/test makes them at fuzz
# time, so they are not kept in the repository. Shell builtins only in the loops, no process per
# line, so that making them takes a few hundredths of a second.
set -euo pipefail
out=${1:?usage: make_large_seeds.sh FOLDER}
mkdir -p "$out"
classes=("SEHR HÄUFIG" "HÄUFIG" "GELEGENTLICH" "SELTEN" "SEHR SELTEN" "WEITERE")
occurrence=("Sehr häufig" "Häufig" "Gelegentlich" "Selten" "Sehr selten" "Weitere")

# Many areas, each with types of every occurrence and items in every class, in Windows-1252.
{
  for ((a = 1; a <= 300; a++)); do
    printf 'GEBIET=Gebiet %d\r\n' "$a"
    for ((t = 0; t < 6; t++)); do
      printf 'TYP=Typ %d-%d\r\nVORKOMMEN=%s\r\n' "$a" "$t" "${occurrence[$t]}"
      c=${classes[$(( (a + t) % 6 ))]}
      printf '%s=Fund %d, Fund  %d ,\tFund %d\r\n' "$c" "$a" "$t" "$((a * t))"
    done
  done
} | iconv -f UTF-8 -t WINDOWS-1252 > "$out/large_many_areas"

# One area whose items line is 150 KB long, full of blank runs and tabs, without a line end.
{
  printf 'GEBIET=Weit\nTYP=Lang\nVORKOMMEN=Selten\nSELTEN='
  # shellcheck disable=SC2046 # one argument per number
  printf 'f%d \t ,' $(seq 1 15000)
} > "$out/large_one_long_line"
ls -l "$out"/large_*
