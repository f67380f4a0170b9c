/*
 * Asks QCoreApplication for the folder of the running executable, so the application object must
 * exist before the call.
 */
#include "catalogue/program_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace mString {

QString ProgramDirectory() {
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

}  // namespace mString
