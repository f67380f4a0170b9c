#include "window/window_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resource lives in a static library, so it is registered explicitly.
static void InitIconResource() { Q_INIT_RESOURCE(fundwurf); }

QIcon FundwurfIcon() {
  InitIconResource();
  // Rendered here rather than through Qt's SVG icon engine plugin, so the icon does not
  // depend on that plugin being installed.
  QSvgRenderer renderer(QStringLiteral(":/fundwurf.svg"));
  if (!renderer.isValid()) return QIcon();
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}
