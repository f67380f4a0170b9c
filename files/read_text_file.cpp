// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/read_text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>

#include <QFile>

#include "files/ansi_codec.h"
#include "files/file_error.h"
#include "files/file_name.h"

namespace mString {
namespace {

// A file descriptor, closed when it goes.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

QString NotRegular(const QString& path, mode_t mode) {
  return QStringLiteral("%1 ist keine gew\u00F6hnliche Datei (%2).")
      .arg(QuotedPath(path), FileKindText(mode));
}

QString TooLarge(const QString& path, qint64 size, qint64 maxBytes) {
  return QStringLiteral("%1 ist zu gro\u00DF (%2, h\u00F6chstens %3).")
      .arg(QuotedPath(path), ByteCountText(size), SizeLimitText(maxBytes));
}

QString CannotRead(const QString& path, int error) {
  if (error == EACCES || error == EPERM) {
    return QStringLiteral("%1 ist nicht lesbar (keine Leseberechtigung).").arg(QuotedPath(path));
  }
  return QStringLiteral("%1 kann nicht gelesen werden: %2").arg(QuotedPath(path), FileErrorText(error));
}

// Reads from `fd` until its end: at most `cap` bytes when `prefix`, and otherwise all of them,
// failing with kUnreadable when there are more than `cap`. `size` is the size fstat gave.
ReadStatus ReadAll(const QString& path, int fd, qint64 size, qint64 cap, bool prefix,
                   QByteArray& bytes, QString* reason) {
  QByteArray data(std::min(size, cap), Qt::Uninitialized);
  qint64 used = 0;
  for (;;) {
    if (used == data.size()) {
      if (used >= cap) {
        if (prefix) break;
        // The file may have grown since fstat: one more byte means it is too large now.
        char extra = 0;
        ssize_t n;
        do n = ::read(fd, &extra, 1); while (n < 0 && errno == EINTR);
        if (n < 0) {
          if (reason) *reason = CannotRead(path, errno);
          return ReadStatus::kUnreadable;
        }
        if (n > 0) {
          if (reason) *reason = TooLarge(path, used + 1, cap);
          return ReadStatus::kUnreadable;
        }
        break;
      }
      // Files whose size fstat does not know (such as those under /proc) grow in steps.
      data.resize(std::min(cap, std::max<qint64>(2 * used, used + 65536)));
    }
    ssize_t n;
    do {
      n = ::read(fd, data.data() + used, static_cast<size_t>(data.size() - used));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      if (reason) *reason = CannotRead(path, errno);
      return ReadStatus::kUnreadable;
    }
    if (n == 0) break;
    used += n;
  }
  data.truncate(used);
  bytes = std::move(data);
  return ReadStatus::kRead;
}

// Returns whether `name`, whose target has the status `target`, is a link that someone else may
// have planted: it lies in a folder writable by others than its owner, and its target belongs
// to another owner than the link, not to root.
bool PlantedLink(const QByteArray& name, const struct stat& target) {
  struct stat link {};
  if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
  if (target.st_uid == link.st_uid || target.st_uid == 0) return false;
  const qsizetype slash = name.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
  struct stat dir {};
  if (::stat(folder.constData(), &dir) != 0) return true;  // cannot tell: not trusted
  return (dir.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Reads the regular file at `path`: its first `maxBytes` bytes when `prefix`, else all of it but
// only when it holds at most `maxBytes` bytes. A negative `maxBytes` sets no limit.
ReadStatus Read(const QString& path, qint64 maxBytes, bool prefix, QByteArray& bytes,
                QString* reason) {
  bytes = QByteArray();
  const qint64 cap = maxBytes < 0 ? std::numeric_limits<qsizetype>::max() / 2 : maxBytes;
  if (path.isEmpty()) {
    if (reason) *reason = QStringLiteral("Es ist kein Dateiname angegeben.");
    return ReadStatus::kMissing;
  }
  const QByteArray name = EncodeFileName(path);
  // A first look by name, so that no device or pipe is even opened.
  struct stat st {};
  const int found = ::stat(name.constData(), &st);
  if (found == 0 && PlantedLink(name, st)) {
    if (reason) {
      *reason = QStringLiteral("%1 ist eine Verknüpfung auf die Datei eines anderen Besitzers, in "
                               "einem Ordner, in den auch andere schreiben dürfen; sie wird nicht "
                               "gelesen.")
                    .arg(QuotedPath(path));
    }
    return ReadStatus::kRefused;
  }
  if (found != 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      if (reason) *reason = QStringLiteral("%1 gibt es nicht.").arg(QuotedPath(path));
      return ReadStatus::kMissing;
    }
    if (reason) *reason = CannotRead(path, error);
    return ReadStatus::kUnreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    if (reason) *reason = NotRegular(path, st.st_mode);
    return ReadStatus::kUnreadable;
  }
  // Without blocking: should the name meanwhile stand for a pipe, opening it does not wait.
  const OpenFile file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd() < 0) {
    const int error = errno;
    if (reason) *reason = CannotRead(path, error);
    return error == ENOENT ? ReadStatus::kMissing : ReadStatus::kUnreadable;
  }
  // What was opened decides, not the name.
  if (::fstat(file.fd(), &st) != 0) {
    if (reason) *reason = CannotRead(path, errno);
    return ReadStatus::kUnreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    if (reason) *reason = NotRegular(path, st.st_mode);
    return ReadStatus::kUnreadable;
  }
  if (!prefix && st.st_size > cap) {
    if (reason) *reason = TooLarge(path, st.st_size, cap);
    return ReadStatus::kUnreadable;
  }
  try {
    return ReadAll(path, file.fd(), st.st_size, cap, prefix, bytes, reason);
  } catch (const std::bad_alloc&) {
    bytes = QByteArray();
    if (reason) {
      *reason = QStringLiteral("Nicht genug Arbeitsspeicher, um %1 zu lesen (%2).")
                    .arg(QuotedPath(path), ByteCountText(st.st_size));
    }
    return ReadStatus::kUnreadable;
  }
}

}  // namespace

ReadStatus ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes,
                           QString* reason) {
  return Read(path, maxBytes, false, bytes, reason);
}

bool ReadFileBytes(const QString& path, QByteArray& bytes, int limit) {
  // Any negative limit reads the whole file, like -1.
  return Read(path, limit, true, bytes, nullptr) == ReadStatus::kRead;
}

// The code page is single-byte, so the decoded text always has one character per byte read;
// the fallback of taking the bytes as UTF-16 units, needed only with a multi-byte code page,
// never applies here.
bool ReadTextFile(const QString& path, QString& text, int limit) {
  QByteArray bytes;
  const bool read = ReadFileBytes(path, bytes, limit);
  text = DecodeAnsi(bytes);
  return read;
}

}  // namespace mString
