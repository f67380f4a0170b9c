// SPDX-License-Identifier: GPL-3.0-or-later
// UserNamedFile: writes a file that the user named on the command line, as a shell redirection.
//
// The user chose the path, links included, so it is written where it leads: "-" is standard
// output; a device, a pipe or a socket at the path (or behind its links) gets the bytes as a
// stream (appended to, when it is a file the program has open, as behind /dev/stdout); a regular
// file there, or none, is replaced safely as FileReplacer does (a temporary
// file renamed over it), at the end of the links, which stay as they are. The interface is
// FileReplacer's, so the same writing code serves both.
#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "files/replace_file.h"

namespace mString {

class UserNamedFile {
 public:
  // Opens `path` for writing, at most `maxBytes` (negative: no limit). Ok() tells whether it
  // worked, Reason() why not.
  explicit UserNamedFile(const QString& path, qint64 maxBytes = -1);
  // Closes a stream; an uncommitted replacement leaves the old file as it was.
  ~UserNamedFile();
  UserNamedFile(const UserNamedFile&) = delete;
  UserNamedFile& operator=(const UserNamedFile&) = delete;

  // Returns whether nothing has failed so far.
  bool Ok() const;
  // Returns why writing failed, in German, naming the file.
  const QString& Reason() const;

  // Appends `size` bytes; returns false (and gives up) on a failed write or past the limit.
  bool Write(const char* data, qint64 size);
  bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }

  // Finishes the file: renames a replacement into place, or closes the stream; returns whether
  // everything worked.
  bool Commit();

 private:
  // Records `reason` and stops writing; returns false.
  bool Fail(const QString& reason);

  QString path_;
  std::unique_ptr<FileReplacer> replacer_;  // a regular file, or none yet
  int fd_ = -1;                             // a stream: standard output, a device, a pipe
  bool ownsFd_ = false;
  qint64 maxBytes_;
  qint64 written_ = 0;
  bool failed_ = false;
  QString reason_;
};

// Returns the path of `path` with its links followed to their end, the last one possibly
// dangling (a shell writes there too); `path` itself when it is no link. Stops at a link of
// /proc (/dev/stdout leads there), which names a file open in a process, and then sets
// `*openFile` (when given).
QString FollowLinks(const QString& path, bool* openFile = nullptr);

}  // namespace mString
