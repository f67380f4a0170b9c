// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --export FORMAT GEBIET [--types T1,T2] [--output DATEI]`: the find tables of an
// area's types for other table tools, without a window.
//
// Pipeline: FORMAT by name (exchange/catalogue_export.h: foundry, markdown) → the catalogue read
// from its file → the area and the types by exact name (app/named_choice.h; none: all) → the
// tables → standard output, or the file that --output names, written as a shell redirection
// writes it. Exit status 0 when done, 1 when the catalogue cannot be read or the file not
// written, 2 for a wrong command line, an unknown format, area or type.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/command_form.h"

namespace commandline {

// Returns the form's entry of the command-line table.
CommandForm ExportForm();

// Runs the form with `arguments` ("--export" as typed first) on the catalogue at
// `cataloguePath`; returns the exit status.
int RunExportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                     const QString& cataloguePath);

}  // namespace commandline
