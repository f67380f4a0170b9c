// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"

#include "files/german_number.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <QLocale>

namespace mString {

// Words system errors, byte counts, size limits and file modes in German for messages. The
// functions keep no state and can be called in any order. Both size functions get their digits
// from GermanNumber and add the unit themselves. Error numbers and modes without a wording of
// their own end in a general text, so the caller gets one for any value.
QString QuotedPath(const QString& path) { return u'\u201E' + path + u'\u201C'; }

QString FileErrorText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return QStringLiteral("Keine Berechtigung.");
    case ENOENT:
      return QStringLiteral("Die Datei oder der Ordner existiert nicht.");
    case ENOTDIR:
      return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case EISDIR:
      return QStringLiteral("Das ist ein Ordner, keine Datei.");
    case EROFS:
      return QStringLiteral("Das Dateisystem ist schreibgeschützt.");
    // A used-up quota reads the same as a full disk.
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("Der Datenträger ist voll.");
    case EFBIG:
      return QStringLiteral("Die Datei würde größer, als das System erlaubt.");
    case EIO:
      return QStringLiteral("Ein- oder Ausgabefehler des Datenträgers.");
    case EBADF:
      return QStringLiteral("Sie ist geschlossen.");
    case EPIPE:
      return QStringLiteral("Niemand liest mehr, was geschrieben wird.");
    case ELOOP:
      return QStringLiteral("Zu viele symbolische Verknüpfungen hintereinander.");
    case ENAMETOOLONG:
      return QStringLiteral("Der Dateiname ist zu lang.");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("Die Datei ist in Gebrauch.");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("Zu viele offene Dateien.");
    case ENOMEM:
      return QStringLiteral("Nicht genug Arbeitsspeicher.");
    case EXDEV:
      return QStringLiteral("Die Datei liegt auf einem anderen Dateisystem.");
    // Keeps the number beside the system's own text, which comes in the locale's encoding. That
    // text is filled in last, so a percent sign in it cannot be taken for a placeholder.
    default:
      return QStringLiteral("Systemfehler %1 (%2).")
          .arg(error)
          .arg(QString::fromLocal8Bit(std::strerror(error)));
  }
}

// Only exactly 1 takes the singular; 0 gives "0 Bytes".
QString ByteCountText(qint64 bytes) {
  return GermanNumber(bytes) +
         (bytes == 1 ? QStringLiteral(" Byte") : QStringLiteral(" Bytes"));
}

QString SizeLimitText(qint64 bytes) {
  static const char* const kUnits[] = {"Bytes", "KiB", "MiB", "GiB", "TiB"};
  int unit = 0;
  // Divides only while nothing is lost: 268435456 becomes 262144, then 256, hence "256 MiB", while
  // 1536 stays "1.536 Bytes". The test for 1024 keeps 0 in bytes, and the bound 4 is the last
  // index of kUnits.
  while (unit < 4 && bytes >= 1024 && bytes % 1024 == 0) {
    bytes /= 1024;
    ++unit;
  }
  return GermanNumber(bytes) + u' ' +
         QString::fromLatin1(kUnits[unit]);
}

// The macros look at the type bits alone, so permission bits may stay in `mode`. A symbolic link
// shows only in a mode from lstat, as stat follows it.
QString FileKindText(unsigned mode) {
  if (S_ISDIR(mode)) return QStringLiteral("Ordner");
  if (S_ISFIFO(mode)) return QStringLiteral("benannte Pipe");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("Ger\u00E4t");
  if (S_ISSOCK(mode)) return QStringLiteral("Socket");
  if (S_ISLNK(mode)) return QStringLiteral("symbolische Verkn\u00FCpfung");
  return QStringLiteral("unbekannte Art");
}

}  // namespace mString
