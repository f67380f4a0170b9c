// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the command-line forms: each form once, in the order --help lists them.
#pragma once

#include <vector>

#include "app/command_form.h"

namespace commandline {

// Returns every command-line form. A new form is one more entry here.
const std::vector<CommandForm>& CommandForms();

// The window's own option, which --roll takes too.
inline constexpr OptionRule kSeedOption = {"--seed", "N"};

}  // namespace commandline
