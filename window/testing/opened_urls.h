// Test support: stands in for the desktop's application while alive. Records every file URL
// that the program asks QDesktopServices to open, and opens nothing.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  QList<QUrl> urls;

 public slots:
  // Records `url` instead of opening it.
  void Open(const QUrl& url) { urls.append(url); }
};
