// SPDX-License-Identifier: GPL-3.0-or-later
// The number of attempts to roll, read from the text the user typed.
#pragma once

#include <QLocale>
#include <QString>

#include "files/user_locale.h"

namespace attempts {

// Converts `text` to a whole number with `locale`'s settings: blanks around it and a sign
// allowed, a fraction rounded half to even; 0 when it is no number or outside 32 bits.
int ConvertCount(const QString& text, const QLocale& locale);

// Returns the count that a roll uses for `text`: ConvertCount, raised to at least 1.
int AttemptCountFromText(const QString& text, const QLocale& locale);

}  // namespace attempts
