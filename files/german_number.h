// SPDX-License-Identifier: GPL-3.0-or-later
// Whole numbers in German, digits grouped by points: "32.767". The one place that writes them.
#pragma once

#include <QString>

namespace mString {

// Returns `n` with its digits grouped the German way ("1.500", "-100.001"), whatever the
// machine's locale.
QString GermanNumber(qint64 n);

}  // namespace mString
