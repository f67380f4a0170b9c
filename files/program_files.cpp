// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/program_files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "files/file_name.h"
#include "files/program_dir.h"
#include "files/read_only.h"

namespace mString {

QString JoinPath(const QString& folder, QStringView fileName) {
  if (folder.isEmpty()) return QDir::toNativeSeparators(fileName.toString());
  QString path = QDir::toNativeSeparators(folder);
  if (!path.endsWith(QDir::separator())) path += QDir::separator();
  return path + QDir::toNativeSeparators(fileName.toString());
}

// A system install puts a game's program into PREFIX/games and its data into
// PREFIX/share/games, as Debian does; other programs go into PREFIX/bin and PREFIX/share.
QString ProgramDataFolder(const QString& programDirectory) {
  for (const char* shared : {"../share/games/", "../share/"}) {
    const QString relative = QLatin1String(shared) + kDataFolderName.toString();
    const QString folder = QDir::cleanPath(QDir(programDirectory).filePath(relative));
    if (QFileInfo(folder).isDir()) return QDir::toNativeSeparators(folder);
  }
  return programDirectory;
}

// The folder's name is fixed here rather than taken from the application's name, which the
// test programs and the window set differently.
QString UserFolder() {
  return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                  kDataFolderName);
}

bool FolderWritable(const QString& folder) {
  struct stat st;
  if (folder.isEmpty() || ::stat(EncodeFileName(folder).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && !MarkedReadOnly(st.st_mode) && QFileInfo(folder).isWritable();
}

ProgramFiles ProgramFiles::InFolder(const QString& folder) {
  return {JoinPath(folder, kCatalogueFileName), JoinPath(folder, kTemplateFileName),
          JoinPath(folder, kReportFileName), QDir::toNativeSeparators(folder)};
}

ProgramFiles ProgramFiles::Resolve(const QString& dataFolder, const QString& userFolder) {
  if (FolderWritable(dataFolder)) return InFolder(dataFolder);
  const auto ownOrShipped = [&](QStringView name) {
    const QString own = JoinPath(userFolder, name);
    return QFileInfo(own).isFile() ? own : JoinPath(dataFolder, name);
  };
  return {ownOrShipped(kCatalogueFileName), ownOrShipped(kTemplateFileName),
          JoinPath(userFolder, kReportFileName), QDir::toNativeSeparators(userFolder)};
}

QString ProgramFiles::OwnCatalogue() const { return JoinPath(Folder, kCatalogueFileName); }

ProgramFiles ProgramFiles::AtStart() {
  return Resolve(ProgramDataFolder(ProgramDirectory()), UserFolder());
}

bool ProgramFiles::MakeFolder() const {
  return QFileInfo(Folder).isDir() || QDir().mkpath(Folder);
}

}  // namespace mString
