// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/editable_catalogue.h"

#include <QByteArray>

#include "files/write_text_file.h"
#include "catalogue/loader.h"
#include "files/read_text_file.h"

namespace mString {

bool MakeCatalogueEditable(ProgramFiles& files, QString* reason) {
  const QString own = files.OwnCatalogue();
  if (files.Catalogue == own) return true;  // the user's own already, or a new one there

  const auto fail = [&](const QString& why) {
    *reason = why;
    return false;
  };
  // The copy must be what the loader reads: a regular file within the catalogue's limit.
  QByteArray bytes;
  QString why;
  switch (ReadRegularFile(files.Catalogue, mArea::kMaxCatalogueBytes, bytes, &why)) {
    case ReadStatus::kRead:
      break;
    case ReadStatus::kMissing:
      return fail(QStringLiteral("Der mitgelieferte Katalog fehlt: ") + files.Catalogue);
    case ReadStatus::kRefused:
    case ReadStatus::kUnreadable:
      return fail(why);
  }
  if (!files.MakeFolder()) {
    return fail(QStringLiteral("Der Ordner kann nicht angelegt werden: ") + files.Folder);
  }
  if (!WriteBytesFile(own, bytes, &why)) return fail(why);
  files.Catalogue = own;
  return true;
}

}  // namespace mString
