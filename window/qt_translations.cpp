// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace toolkit {

bool InstallQtTranslations() {
  QCoreApplication* const app = QCoreApplication::instance();
  if (app == nullptr) return false;
  static const char kName[] = "fundwurf_qt_translations";
  // The translator, a named child of the application, is itself the mark that an earlier call
  // succeeded, so no separate flag is needed.
  if (app->findChild<QTranslator*>(QLatin1String(kName), Qt::FindDirectChildrenOnly) != nullptr) {
    return true;
  }
  auto* translator = new QTranslator(app);
  translator->setObjectName(QLatin1String(kName));
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Deleting it also removes that mark, so a later call tries to load again instead of reporting
    // success.
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace toolkit
