// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: stands in for the desktop's application while alive. Records every file URL
// that the program asks QDesktopServices to open, and opens nothing; or, made with kRefuses,
// plays a desktop that cannot open the file.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  // Whether the stand-in opens (records) the files or cannot open them.
  enum Opening { kOpens, kRefuses };

  // QDesktopServices::openUrl returns false exactly when it cannot call the handler, so the
  // refusing stand-in names a method that it does not have (Qt warns about it once per call).
  explicit OpenedUrls(Opening opening = kOpens) {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this,
                                    opening == kOpens ? "Open" : "NoSuchMethod");
  }
  ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  QList<QUrl> urls;

 public slots:
  // Records `url` instead of opening it.
  void Open(const QUrl& url) { urls.append(url); }
};
