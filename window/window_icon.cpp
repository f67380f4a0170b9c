// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_icon.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resource lives in a static library, so it is registered explicitly.
static void InitIconResource() { Q_INIT_RESOURCE(fundwurf); }

namespace window {

namespace {

// Draws the SVG at whatever size is asked for, when it is asked for; drawing every size up
// front would cost more than showing the window. Needs no icon engine plugin.
class SvgIconEngine : public QIconEngine {
 public:
  explicit SvgIconEngine(QByteArray svg) : svg_(std::move(svg)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    QSvgRenderer renderer(svg_);
    renderer.render(painter, rect);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (size.isEmpty()) return QPixmap();
    const QString key = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    auto cached = pixmaps_.constFind(key);
    if (cached != pixmaps_.cend()) return *cached;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    painter.end();
    const QPixmap pixmap = QPixmap::fromImage(image);
    pixmaps_.insert(key, pixmap);
    return pixmap;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  }

  QIconEngine* clone() const override { return new SvgIconEngine(svg_); }

  QString key() const override { return QStringLiteral("FundwurfSvgIconEngine"); }

 private:
  QByteArray svg_;
  QHash<QString, QPixmap> pixmaps_;
};

}  // namespace

QIcon FundwurfIcon() {
  InitIconResource();
  QFile file(QStringLiteral(":/fundwurf.svg"));
  if (!file.open(QIODevice::ReadOnly)) return QIcon();
  QByteArray svg = file.readAll();
  if (!QSvgRenderer(svg).isValid()) return QIcon();
  return QIcon(new SvgIconEngine(std::move(svg)));
}

}  // namespace window
