// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "files/file_error.h"
#include "files/file_name.h"
#include "files/read_only.h"

namespace mString {
namespace {

// Writes all `size` bytes to `fd`; returns 0 or the errno of the failed write.
int WriteAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    data += n;
    size -= n;
  }
  return 0;
}

}  // namespace

FileReplacer::FileReplacer(const QString& path, qint64 maxBytes)
    : path_(path), maxBytes_(maxBytes) {
  if (path.isEmpty()) {
    reason_ = QStringLiteral("Es ist kein Dateiname angegeben.");
    return;
  }
  name_ = EncodeFileName(path);
  const QString file = QuotedPath(path);

  // What stands at the path itself, a link not followed.
  mode_t mode = 0666;  // less the umask, which open applies
  bool keepMode = false;
  struct stat st {};
  if (::lstat(name_.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      reason_ = QStringLiteral("%1 ist ein Ordner, keine Datei.").arg(file);
      return;
    }
    if (S_ISREG(st.st_mode)) {
      if (MarkedReadOnly(st.st_mode)) {
        reason_ = QStringLiteral("%1 ist schreibgesch\u00FCtzt.").arg(file);
        return;
      }
      if (::faccessat(AT_FDCWD, name_.constData(), W_OK, AT_EACCESS) != 0) {
        reason_ = QStringLiteral("Keine Schreibberechtigung f\u00FCr %1.").arg(file);
        return;
      }
      if (st.st_uid == ::geteuid()) {
        mode = st.st_mode & 0777;
        keepMode = true;
      }
    } else if (!S_ISLNK(st.st_mode)) {
      reason_ = QStringLiteral("%1 ist keine gew\u00F6hnliche Datei (%2).")
                    .arg(file, FileKindText(st.st_mode));
      return;
    }
  } else if (errno != ENOENT) {
    reason_ = QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(file, FileErrorText(errno));
    return;
  }

  const QString dir = QFileInfo(path).absolutePath();
  const QByteArray dirName = EncodeFileName(dir);
  if (::stat(dirName.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    reason_ = QStringLiteral("Den Ordner %1 gibt es nicht.").arg(QuotedPath(dir));
    return;
  }
  if (MarkedReadOnly(st.st_mode)) {
    reason_ = QStringLiteral("Der Ordner %1 ist schreibgesch\u00FCtzt.").arg(QuotedPath(dir));
    return;
  }

  // A fresh name beside the path; O_EXCL and O_NOFOLLOW never open what someone put there.
  const QByteArray base = EncodeFileName(QFileInfo(path).fileName());
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    tempName_ = dirName + "/." + base + '.' +
                QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
    fd_ = ::open(tempName_.constData(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int error = errno;
    tempName_.clear();
    if (error == EACCES || error == EPERM) {
      reason_ = QStringLiteral("Keine Schreibberechtigung im Ordner %1.").arg(QuotedPath(dir));
    } else {
      reason_ = QStringLiteral("%1 kann nicht geschrieben werden: %2")
                    .arg(file, FileErrorText(error));
    }
    return;
  }
  // The mode of the replaced file exactly, whatever the umask.
  if (keepMode && ::fchmod(fd_, mode) != 0) {
    Fail(QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(file, FileErrorText(errno)));
  }
}

FileReplacer::~FileReplacer() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !tempName_.isEmpty()) ::unlink(tempName_.constData());
}

bool FileReplacer::Fail(const QString& reason) {
  reason_ = reason;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempName_.isEmpty()) ::unlink(tempName_.constData());
  tempName_.clear();
  return false;
}

bool FileReplacer::Write(const char* data, qint64 size) {
  if (fd_ < 0) return false;
  if (maxBytes_ >= 0 && size > maxBytes_ - written_) {
    return Fail(QStringLiteral("%1 w\u00FCrde gr\u00F6\u00DFer als die erlaubten %2.")
                    .arg(QuotedPath(path_), SizeLimitText(maxBytes_)));
  }
  if (const int error = WriteAll(fd_, data, size)) {
    return Fail(QStringLiteral("%1 konnte nicht geschrieben werden: %2")
                    .arg(QuotedPath(path_), FileErrorText(error)));
  }
  written_ += size;
  return true;
}

bool FileReplacer::Commit() {
  if (fd_ < 0) return false;
  const QString file = QuotedPath(path_);
  // A write that the disk takes only when it is synced (a full disk, a network file system)
  // fails here, still before the old file is touched.
  if (::fsync(fd_) != 0) {
    return Fail(QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(file, FileErrorText(errno)));
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    return Fail(QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(file, FileErrorText(errno)));
  }
  // rename replaces the directory entry at the path, whatever it is: a link is not followed.
  if (::rename(tempName_.constData(), name_.constData()) != 0) {
    return Fail(QStringLiteral("%1 konnte nicht ersetzt werden: %2").arg(file, FileErrorText(errno)));
  }
  committed_ = true;
  tempName_.clear();
  // The new directory entry to the disk as well; a failure here loses nothing already written.
  const QByteArray dirName = EncodeFileName(QFileInfo(path_).absolutePath());
  const int dir = ::open(dirName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace mString
