// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --journal DATEI [--report AUSGABE]`: the report of the attempts of a journal
// (a session file of the window or of `--roll … --journal`), without a window.
//
// Pipeline: the journal read whole and checked (attempts/journal.h) → its attempts in a register
// → the report through the program's template, as „Druckansicht“ writes it
// (app/report_output.h), to AUSGABE, standard output when none is named. Exit status 0 when done,
// 1 when the journal cannot be read or the report not written, 2 for a wrong command line.
#pragma once

#include <QStringList>
#include <QTextStream>

#include "app/command_form.h"
#include "files/program_files.h"

namespace commandline {

// Returns the form's entry of the command-line table.
CommandForm JournalForm();

// Runs the form with `arguments` ("--journal" as typed first) with the template of `files`;
// returns the exit status.
int RunJournalCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                      const mString::ProgramFiles& files);

}  // namespace commandline
