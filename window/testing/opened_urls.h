// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: stands in for the desktop's opener while alive. Records every file that the
// program hands to the desktop, as a file URL, and opens nothing; or, made with kRefuses, plays
// a desktop that cannot open the file. It answers at once, as an opener that has ended.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include "window/desktop_opener.h"

class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  // Whether the stand-in opens (records) the files or cannot open them.
  enum Opening { kOpens, kRefuses };

  explicit OpenedUrls(Opening opening = kOpens) {
    window::SetDesktopOpener([this, opening](const QString& path, window::OpenDone done) {
      if (opening == kRefuses) {
        done({false, QString()});
        return;
      }
      urls.append(QUrl::fromLocalFile(path));
      done({true, QString()});
    });
  }
  ~OpenedUrls() override { window::SetDesktopOpener({}); }

  QList<QUrl> urls;
};
