#include "catalogue/catalogue_check.h"

#include "catalogue/mstring.h"

namespace mArea {

QString SeverityLabel(Severity severity) {
  switch (severity) {
    case Severity::kFehler:
      return QStringLiteral("Fehler");
    case Severity::kWarnung:
      return QStringLiteral("Warnung");
    case Severity::kHinweis:
      break;
  }
  return QStringLiteral("Hinweis");
}

QList<Finding> CheckCatalogueBytes(const QByteArray&) { return {}; }

QList<Finding> CheckCatalogueFile(const QString& path, bool* readable) {
  QByteArray bytes;
  const bool read = mString::ReadFileBytes(path, bytes, -1);
  if (readable) *readable = read;
  if (!read) {
    return {Finding{0, Severity::kFehler,
                    QStringLiteral("Die Datei kann nicht gelesen werden."), QString()}};
  }
  return CheckCatalogueBytes(bytes);
}

}  // namespace mArea
