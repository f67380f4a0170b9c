// SPDX-License-Identifier: GPL-3.0-or-later
// `fundwurf --version`: the program's name and version.
#pragma once

#include "app/command_form.h"

namespace commandline {

// Returns the form's entry of the command-line table: writes "Fundwurf <version>", returns 0.
CommandForm VersionForm();

}  // namespace commandline
