#include "catalogue/program_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace mString {

QString ProgramDirectory() {
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString ProgramFile(const QString& fileName) {
  return ProgramDirectory() + QDir::separator() + fileName;
}

}  // namespace mString
