// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/sample_catalogue.h"

#include <QFile>
#include <QFileInfo>

#include "files/write_text_file.h"

// The resource lives in a static library, so it is registered explicitly.
static void InitSampleResource() { Q_INIT_RESOURCE(sample_catalogue); }

namespace mArea {

QByteArray SampleCatalogueBytes() {
  InitSampleResource();
  QFile file(QStringLiteral(":/sample/suche.ini"));
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

bool EnsureCatalogueFile(const QString& path, bool* written, QString* reason) {
  if (written) *written = false;
  const QFileInfo info(path);
  const auto fail = [reason](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (info.exists()) {
    return info.isFile() ? true : fail(QStringLiteral("Dort ist keine Datei, sondern ein Ordner."));
  }
  // Writing would replace the link itself; the file it points to may only be out of reach.
  if (info.isSymLink()) {
    return fail(QStringLiteral("Dort ist eine Verkn\u00FCpfung auf eine Datei, die es nicht gibt."));
  }
  const bool ok = mString::WriteBytesFile(path, SampleCatalogueBytes(), reason);
  if (written) *written = ok;
  return ok;
}

}  // namespace mArea
