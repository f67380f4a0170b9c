// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/program_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace mString {

// Qt finds the executable's folder; a QCoreApplication must exist by then.
QString ProgramDirectory() {
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

}  // namespace mString
