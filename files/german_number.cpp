// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/german_number.h"

#include <QLocale>

namespace mString {

// Names the German locale outright, so the default locale has no influence.
QString GermanNumber(qint64 n) { return QLocale(QLocale::German, QLocale::Germany).toString(n); }

}  // namespace mString
