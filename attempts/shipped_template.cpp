// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/shipped_template.h"

#include <QFile>

// The resource lives in a static library, so it is registered explicitly.
static void InitShippedTemplateResource() { Q_INIT_RESOURCE(shipped_template); }

namespace attempts {

QByteArray ShippedTemplateBytes() {
  InitShippedTemplateResource();
  QFile file(QStringLiteral(":/shipped/output.html.template"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace attempts
