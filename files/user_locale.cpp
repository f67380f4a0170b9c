// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/user_locale.h"

// Judges by language alone; any system locale other than C passes unchanged.
QLocale UserLocale() {
  const QLocale system = QLocale::system();
  if (system.language() == QLocale::C) return QLocale(QLocale::German, QLocale::Germany);
  return system;
}
