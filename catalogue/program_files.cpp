/*
 * Builds the paths of catalogue, template and report by joining each name to one folder, at start
 * the program directory.
 */
#include "catalogue/program_files.h"

#include <QDir>

#include "catalogue/program_dir.h"

namespace mString {

QString JoinPath(const QString& folder, QStringView fileName) {
  if (folder.isEmpty()) return QDir::toNativeSeparators(fileName.toString());
  QString path = QDir::toNativeSeparators(folder);
  // Checked after the conversion to native separators, so "/opt/fundwurf/" or "/" gets no second
  // one.
  if (!path.endsWith(QDir::separator())) path += QDir::separator();
  return path + QDir::toNativeSeparators(fileName.toString());
}

ProgramFiles ProgramFiles::InFolder(const QString& folder) {
  return {JoinPath(folder, kCatalogueFileName), JoinPath(folder, kTemplateFileName),
          JoinPath(folder, kReportFileName)};
}

ProgramFiles ProgramFiles::AtStart() { return InFolder(ProgramDirectory()); }

}  // namespace mString
