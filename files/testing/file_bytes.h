// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: whole files as bytes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testing_files {

// Writes `bytes` to `path`; returns whether it worked.
inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns the bytes of the file at `path`, or "<unreadable>".
inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace testing_files
