// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --help`: the German help, written from the table of the command-line forms.
#pragma once

#include <QString>

#include "app/command_form.h"

namespace commandline {

// Returns the form's entry of the command-line table.
CommandForm HelpForm();

// Returns the help text: the window's use, then each form of the table with its description.
QString HelpText();

}  // namespace commandline
