// SPDX-License-Identifier: GPL-3.0-or-later
// The program directory: the folder that holds the running executable.
#pragma once

#include <QString>

namespace mString {

// Returns the directory of the running executable (native separators).
QString ProgramDirectory();

}  // namespace mString
