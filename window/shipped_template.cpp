// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/shipped_template.h"

#include <QFile>

// The resources live in a static library, so they are registered explicitly.
static void InitShippedResources() { Q_INIT_RESOURCE(fundwurf); }

namespace window {

QByteArray ShippedTemplate() {
  InitShippedResources();
  QFile file(QStringLiteral(":/output.html.template"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace window
