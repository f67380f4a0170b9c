// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --import DATEI [--area NAME] [--type NAME] [--occurrence VORKOMMEN] [--output DATEI]`:
// a roll table of another tool made a type of the catalogue, without a window.
//
// Pipeline: the table file read in the format of its name (exchange/table_import.h; of several
// tables in it the first, as the window's dialog starts with) → the area and type named as the
// dialog names them (a table „Gebiet – Typ“ by its name, else by the file) unless --area and
// --type say otherwise → fitted to the six classes (exchange/class_fit.h) → per find the table's
// chance, the achieved chance and the deviation on standard output → the catalogue part to the
// file --output names ("-": standard output), or else appended to the program's catalogue,
// refused when the catalogue would gain Fehler or Warnungen. Exit status 0 when done, 1 when the
// table cannot be read or fitted or nothing could be written, 2 for a wrong command line.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/command_form.h"
#include "files/program_files.h"

namespace commandline {

// Returns the form's entry of the command-line table.
CommandForm ImportForm();

// Runs the form with `arguments` ("--import" as typed first), appending to the catalogue of
// `files` when no --output is given; returns the exit status.
int RunImportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                     mString::ProgramFiles files);

}  // namespace commandline
