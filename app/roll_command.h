// SPDX-License-Identifier: GPL-3.0-or-later
// "fundwurf --roll": rolls attempts of an area from the command line, without a window.
//
//   fundwurf --roll GEBIET [--types TYP1,TYP2] [--attempts N] [--seed S] [--report DATEI]
//
// Prints the roll log of those attempts exactly as the window's roll log holds it after the
// same press (UTF-8, every line ending in CR LF) and, with --report, writes the HTML report of
// them through the program's template, as "Druckansicht" writes it. Exit status 0 when done,
// 1 when the report could not be written, 2 for a wrong command line, an unknown area or type.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "files/program_files.h"

namespace commandline {

// Runs the command for `arguments` (those after the program's name, in any order) with the
// catalogue and template of `files`; the log goes to `out`, messages go to `err`.
// Returns the exit status.
int RunRollCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const mString::ProgramFiles& files = mString::ProgramFiles::AtStart());

// Same as above with the catalogue and template in `programDirectory`.
int RunRollCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& programDirectory);

}  // namespace commandline
