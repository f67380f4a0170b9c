#include "attempts/editable_catalogue.h"

#include <QByteArray>
#include <QFileInfo>

#include "attempts/write_text_file.h"
#include "catalogue/mstring.h"

namespace mString {

bool MakeCatalogueEditable(ProgramFiles& files, QString* reason) {
  const QString own = JoinPath(files.Folder, kCatalogueFileName);
  if (files.Catalogue == own) return true;  // the user's own already, or a new one there

  const QFileInfo shipped(files.Catalogue);
  const auto fail = [&](const QString& why) {
    *reason = why;
    return false;
  };
  if (!shipped.isFile()) {
    return fail(QStringLiteral("Der mitgelieferte Katalog fehlt: ") + files.Catalogue);
  }
  if (shipped.size() > kMaxCopiedCatalogueBytes) {
    return fail(QStringLiteral("Der mitgelieferte Katalog ist größer als 512 MB: ") +
                files.Catalogue);
  }
  QByteArray bytes;
  if (!ReadFileBytes(files.Catalogue, bytes, static_cast<int>(kMaxCopiedCatalogueBytes))) {
    return fail(QStringLiteral("Der mitgelieferte Katalog ist nicht lesbar: ") + files.Catalogue);
  }
  if (!files.MakeFolder()) {
    return fail(QStringLiteral("Der Ordner kann nicht angelegt werden: ") + files.Folder);
  }
  QString why;
  if (!WriteBytesFile(own, bytes, &why)) return fail(why + QStringLiteral(" (") + own + ')');
  files.Catalogue = own;
  return true;
}

}  // namespace mString
