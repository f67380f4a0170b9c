// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --roll`: rolls attempts of an area from the command line, without a window.
//
//   fundwurf --roll GEBIET [--types TYP1,TYP2] [--attempts N] [--seed N] [--report DATEI]
//            [--journal DATEI]
//
// Prints the roll log of those attempts exactly as the window's roll log holds it after the
// same press (UTF-8, every line ending in CR LF), in blocks of a few attempts' logs as they are
// rolled, and, with --report, writes the HTML report of them through the program's template (or
// the shipped one), as "Druckansicht" writes it, to the file the user named (written as a shell
// redirection writes it, "-" for standard output); with --journal, appends them to that journal
// (attempts/journal.h) as the window's journal holds the same press. Exit status 0 when done, 1
// when the catalogue cannot be read or the report or the journal not written, 2 for a wrong
// command line, an unknown area or type.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/command_form.h"
#include "files/program_files.h"

namespace commandline {

// Returns the form's entry of the command-line table.
CommandForm RollForm();

// Runs the form with `arguments` ("--roll" as typed first) with the catalogue and template of
// `files`; the log goes to `out`, messages go to `err`. Returns the exit status.
int RunRollCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const mString::ProgramFiles& files);

// Same as above with the catalogue and template in `programDirectory`.
int RunRollCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& programDirectory);

}  // namespace commandline
