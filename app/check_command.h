// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --check [DATEI]`: the catalogue check on the command line.
//
// Prints one finding a line, "suche.ini:12: Warnung: …" (the form that editors and IDEs jump
// to), then a German summary line. Exit code: 0 with no Fehler and no Warnung, 1 with any,
// 2 when the file cannot be read (the finding then goes to stderr) or the command line is wrong.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace commandline {

// Checks the catalogue named in `arguments` (none: the program's own "suche.ini"); returns the
// exit code.
int RunCheckCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace commandline
