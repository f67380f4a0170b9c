// Stands in for the desktop's application while alive: records every file URL that the program
// asks QDesktopServices to open, and opens nothing.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace hardening {

class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  QList<QUrl> opened;

 public slots:
  // Records `url` instead of opening it.
  void Open(const QUrl& url) { opened.append(url); }
};

}  // namespace hardening
