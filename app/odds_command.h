// SPDX-License-Identifier: GPL-3.0-or-later
// The command `fundwurf --odds GEBIET [--types T1,T2] [--attempts N] [--csv]`: the odds table of
// an area on standard output, as aligned text or semicolon-separated.
//
// Pipeline: options (GNU style: "--attempts 12" or "--attempts=12") → the catalogue read from
// its file → the area by name, the types by name (none: all, as the search takes them) → the
// count as the roll reads it (an invalid count or one below 1 is one attempt) → the odds
// (search/odds.h) → the table (search/odds_table.h). Needs no window and no display.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace commandline {

// Runs the command with `arguments` (everything after the program name, beginning with
// "--odds") on the catalogue at `cataloguePath`; returns 0, or 2 with a German message on `err`
// for an unknown area, type or option.
int RunOddsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& cataloguePath);

// Same as above on the program's own catalogue, "suche.ini" in the program directory.
int RunOddsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace commandline
