// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --check [DATEI] [--format ART]`: the catalogue check on the command line.
//
// Prints one finding a line, "suche.ini:12: Warnung: …" (the form that editors and IDEs jump
// to), then a German summary line. Exit code: 0 with no Fehler and no Warnung, 1 with any,
// 2 when the file cannot be read (the finding then goes to stderr) or the command line is wrong.
#pragma once

#include <QString>
#include <QTextStream>

#include "app/command_form.h"

namespace commandline {

// Returns the form's entry of the command-line table.
CommandForm CheckForm();

// How the findings are written: one line each, or one JSON document (--format=json) with each
// finding's line (null for the file as a whole), kind, code (app/finding_codes.h), message and
// suggestion, and the counts of the kinds.
enum class CheckOutput { kText, kJson };

// Checks the catalogue at `path` (empty: the program's own "suche.ini"); returns the exit code.
int RunCheck(const QString& path, QTextStream& out, QTextStream& err,
             CheckOutput output = CheckOutput::kText);

}  // namespace commandline
