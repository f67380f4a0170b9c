// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/user_named_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <QFileInfo>

#include "files/file_error.h"
#include "files/file_name.h"

namespace mString {

namespace {

// The most links followed, as the system itself allows.
constexpr int kMaxLinks = 40;

}  // namespace

// Follows one link per round and runs lstat on the result again, so two links in a row take two
// rounds and a third to see that the end is no link. A path that does not exist ends the walk too,
// so a dangling link gives its target.
QString FollowLinks(const QString& path, bool* openFile) {
  if (openFile) *openFile = false;
  QString current = path;
  for (int k = 0; k < kMaxLinks; ++k) {
    const QByteArray name = EncodeFileName(current);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    // A link of /proc (behind /dev/stdout, /dev/fd/N) stands for a file the program has open.
    if (current.startsWith(QLatin1String("/proc/"))) {
      if (openFile) *openFile = true;
      return current;
    }
    QByteArray target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(name.constData(), target.data(), static_cast<size_t>(target.size()));
    if (n <= 0) return current;
    target.truncate(n);
    QString next = DecodeFileName(target);
    // A relative target counts from the folder of the link, not from the working directory:
    // /tmp/a/zu-alt pointing to alt.html gives /tmp/a/alt.html.
    if (!next.startsWith(QLatin1Char('/'))) {
      next = QFileInfo(current).path() + QLatin1Char('/') + next;
    }
    current = next;
  }
  return current;
}

// Leaves one of three states: failed_, a replacer_, or an fd_ that Write uses directly.
UserNamedFile::UserNamedFile(const QString& path, qint64 maxBytes)
    : path_(path), maxBytes_(maxBytes) {
  if (path == QLatin1String("-")) {
    std::fflush(stdout);  // what the program printed before comes first
    // ownsFd_ stays false, so neither Commit nor the destructor closes standard output.
    fd_ = STDOUT_FILENO;
    return;
  }
  if (path.isEmpty()) {
    Fail(QStringLiteral("Es ist kein Dateiname angegeben."));
    return;
  }
  bool openFile = false;
  const QString end = FollowLinks(path, &openFile);
  struct stat st {};
  const QByteArray name = EncodeFileName(path);
  // stat follows links, so a link to a device counts as a stream. A folder does not and is left to
  // FileReplacer.
  const bool stream =
      ::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
  if (stream || openFile) {
    // An open file is appended to, after what the program wrote there already.
    fd_ = ::open(name.constData(), O_WRONLY | O_CLOEXEC | (openFile ? O_APPEND : 0));
    if (fd_ < 0) {
      Fail(QStringLiteral("%1 kann nicht geschrieben werden: %2")
               .arg(QuotedPath(path), FileErrorText(errno)));
      return;
    }
    ownsFd_ = true;
    return;
  }
  // Given the end of the links, since renaming onto `path` would replace the link itself.
  replacer_ = std::make_unique<FileReplacer>(end, maxBytes);
  if (!replacer_->Ok()) Fail(replacer_->Reason());
}

UserNamedFile::~UserNamedFile() {
  if (ownsFd_ && fd_ >= 0) ::close(fd_);
}

bool UserNamedFile::Ok() const { return !failed_; }

const QString& UserNamedFile::Reason() const { return reason_; }

bool UserNamedFile::Fail(const QString& reason) {
  // The first reason stays, and it is copied before the reset below because `reason` may refer
  // into the replacer.
  if (!failed_) reason_ = reason;
  failed_ = true;
  if (ownsFd_ && fd_ >= 0) ::close(fd_);
  fd_ = -1;
  replacer_.reset();
  return false;
}

bool UserNamedFile::Write(const char* data, qint64 size) {
  if (failed_) return false;
  if (replacer_) return replacer_->Write(data, size) || Fail(replacer_->Reason());
  // Checked before any byte of this call goes out: with a limit of 10 and 8 written, 3 more are
  // refused whole.
  if (maxBytes_ >= 0 && written_ + size > maxBytes_) {
    return Fail(QStringLiteral("%1 w\u00E4re gr\u00F6\u00DFer als die erlaubten %2.")
                    .arg(QuotedPath(path_), SizeLimitText(maxBytes_)));
  }
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 sets no errno, so EIO is reported for it.
    if (n <= 0) {
      return Fail(QStringLiteral("%1 kann nicht geschrieben werden: %2")
                      .arg(QuotedPath(path_), FileErrorText(n < 0 ? errno : EIO)));
    }
    data += n;
    size -= n;
    written_ += n;
  }
  return true;
}

bool UserNamedFile::Commit() {
  if (failed_) return false;
  if (replacer_) return replacer_->Commit() || Fail(replacer_->Reason());
  if (ownsFd_) {
    // Cleared before the close, so that neither Fail nor the destructor closes the descriptor a
    // second time.
    const int fd = fd_;
    fd_ = -1;
    ownsFd_ = false;
    if (::close(fd) != 0 && errno != EINTR) {
      return Fail(QStringLiteral("%1 kann nicht geschrieben werden: %2")
                      .arg(QuotedPath(path_), FileErrorText(errno)));
    }
  }
  return true;
}

}  // namespace mString
