// SPDX-License-Identifier: GPL-3.0-or-later
// FileReplacer: replaces the file at a path by a new regular file, written piece by piece.
//
// The bytes go to a temporary file beside the path, created exclusively and never through a
// link (O_EXCL, O_NOFOLLOW). Commit checks every write, syncs the file to the disk and renames
// it over the path, which replaces the path itself: a symbolic link there gives way to the new
// file and its target stays untouched. Until then the old file stays as it was, and a replacer
// that is not committed removes its temporary file.
//
// The new file gets the mode of the regular file it replaces when that belongs to the user who
// writes it, and otherwise (a new file, a link, another user's file) the mode every new file
// gets (0666 less the umask). A file or directory whose permission bits grant nobody write
// permission counts as read-only, also for root: it is neither replaced nor written into.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace mString {

class FileReplacer {
 public:
  // Checks the path and creates the temporary file; at most `maxBytes` may be written (a
  // negative value: no limit). Ok() tells whether it worked, Reason() why not.
  FileReplacer(const QString& path, qint64 maxBytes = -1);
  // Removes the temporary file unless the replacer was committed.
  ~FileReplacer();
  FileReplacer(const FileReplacer&) = delete;
  FileReplacer& operator=(const FileReplacer&) = delete;

  // Returns whether nothing has failed so far.
  bool Ok() const { return fd_ >= 0 || committed_; }
  // Returns why the replacement failed, in German, naming the file.
  const QString& Reason() const { return reason_; }

  // Appends `size` bytes; returns false (and gives up) on a failed write or past the limit.
  bool Write(const char* data, qint64 size);
  bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }

  // Syncs the temporary file and renames it over the path; returns whether it worked.
  bool Commit();

 private:
  // Records `reason`, closes and removes the temporary file; returns false.
  bool Fail(const QString& reason);

  QString path_;
  QByteArray name_;      // the path, encoded for the system
  QByteArray tempName_;  // the temporary file's path, encoded
  qint64 maxBytes_;
  qint64 written_ = 0;
  int fd_ = -1;
  bool committed_ = false;
  QString reason_;
};

}  // namespace mString
