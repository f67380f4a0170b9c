// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --odds GEBIET [--types T1,T2] [--attempts N] [--csv]`: the odds table of an area on
// standard output, as aligned text or semicolon-separated.
//
// Pipeline: the catalogue read from its file → the area and the types by exact name
// (app/named_choice.h; no types: all, as the search takes them) → the count (5 unless given)
// → the odds (search/odds.h) → the table (search/odds_table.h). Needs no window and no display.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/command_form.h"

namespace commandline {

// Returns the form's entry of the command-line table.
CommandForm OddsForm();

// Runs the form with `arguments` ("--odds" as typed first) on the catalogue at `cataloguePath`;
// returns 0, 1 when the catalogue cannot be read, or 2 with a German message on `err` for an
// unknown area, type or option.
int RunOddsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& cataloguePath);

}  // namespace commandline
