// SPDX-License-Identifier: GPL-3.0-or-later
// The option layer: reads a form's arguments by its CommandForm, as GNU programs read theirs.
//
// "--name VALUE" and "--name=VALUE" (a value is the next argument whatever it looks like), an
// option abbreviated where that is unambiguous, "--" ending the options (what follows are file
// names, "-name.ini" among them), and a German message for the first thing that is wrong.
#pragma once

#include <QString>
#include <QStringList>

#include "app/command_form.h"

namespace commandline {

// Returns the option of `names` (each with its "--") that `typed` names exactly or, failing
// that, that alone begins with `typed`; -1 for none, and `*ambiguous` set when several begin so.
int MatchOption(const QStringList& names, const QString& typed, bool* ambiguous);

// Reads `arguments` (the form's own option as typed, then the rest) into `call` by `form`;
// returns the German message of the first fault, or the empty text.
QString ReadFormCall(const CommandForm& form, const QStringList& arguments, FormCall& call);

}  // namespace commandline
