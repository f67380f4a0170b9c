#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes two large catalogue seeds (about 140 KB each) into the folder $1, for the catalogue's
# fuzz targets; scripts/test makes them at fuzz time, so they are not kept in the repository.
set -euo pipefail
out=${1:?usage: make_large_seeds.sh FOLDER}
mkdir -p "$out"
classes=("SEHR HÄUFIG" "HÄUFIG" "GELEGENTLICH" "SELTEN" "SEHR SELTEN" "WEITERE")
occurrence=("Sehr häufig" "Häufig" "Gelegentlich" "Selten" "Sehr selten" "Weitere")

# Many areas, each with types of every occurrence and items in every class, in Windows-1252.
{
  for a in $(seq 1 300); do
    printf 'GEBIET=Gebiet %d\r\n' "$a"
    for t in $(seq 0 5); do
      printf 'TYP=Typ %d-%d\r\nVORKOMMEN=%s\r\n' "$a" "$t" "${occurrence[$t]}"
      c=${classes[$(( (a + t) % 6 ))]}
      printf '%s=Fund %d, Fund  %d ,\tFund %d\r\n' "$c" "$a" "$t" "$((a * t))"
    done
  done
} | iconv -f UTF-8 -t WINDOWS-1252 > "$out/large_many_areas"

# One area whose items line is 150 KB long, full of blank runs and tabs, without a line end.
{
  printf 'GEBIET=Weit\nTYP=Lang\nVORKOMMEN=Selten\nSELTEN='
  for i in $(seq 1 15000); do printf 'f%d \t ,' "$i"; done
} > "$out/large_one_long_line"
ls -l "$out"/large_*
