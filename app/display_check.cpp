// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_check.h"

#include <cstdio>
#include <cstdlib>

#include <QStringList>

namespace commandline {

namespace {

// Returns whether `name` (one entry of QT_QPA_PLATFORM, without its options) can show a
// window in `environment`.
bool PlatformCanShowWindows(const QString& name, const QProcessEnvironment& environment) {
  const auto set = [&environment](const char* variable) {
    return !environment.value(QString::fromLatin1(variable)).isEmpty();
  };
  if (name == QLatin1String("xcb")) return set("DISPLAY");
  if (name.startsWith(QLatin1String("wayland"))) return set("WAYLAND_DISPLAY");
  return true;
}

// A message that Qt gave while the guard was alive.
struct HeldMessage {
  QtMsgType type;
  QString text;
  QByteArray file, function, category;
  int line;
};

// Returns the text of `bytes` for a context, or null where the context had none.
const char* OrNull(const QByteArray& bytes) { return bytes.isNull() ? nullptr : bytes.constData(); }

QList<HeldMessage>& Held() {
  static QList<HeldMessage> held;
  return held;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(NoDisplayMessage().toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    // Qt is half set up; nothing of it may run its clean-up any more.
    std::_Exit(1);
  }
  Held().append({type, text, QByteArray(context.file), QByteArray(context.function),
                 QByteArray(context.category), context.line});
}

}  // namespace

bool CanShowWindows(const QProcessEnvironment& environment) {
  const QString platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
  if (platforms.isEmpty()) {
    return !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
           !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
  }
  // Qt tries the platforms of the list in turn: "wayland;xcb", each with ":options".
  for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (PlatformCanShowWindows(entry.section(QLatin1Char(':'), 0, 0), environment)) return true;
  }
  return false;
}

QString NoDisplayMessage() {
  return QStringLiteral(
      "fundwurf: Fundwurf braucht eine grafische Oberfl\u00E4che, und hier ist keine "
      "erreichbar. Ohne sie arbeiten \u201Efundwurf --check\u201C und die anderen "
      "Befehlszeilenformen (\u201Efundwurf --help\u201C nennt sie).");
}

DisplayFailureGuard::DisplayFailureGuard() : previous_(qInstallMessageHandler(HoldMessage)) {}

DisplayFailureGuard::~DisplayFailureGuard() {
  qInstallMessageHandler(previous_);
  for (const HeldMessage& m : Held()) {
    const QMessageLogContext context(OrNull(m.file), m.line, OrNull(m.function),
                                     OrNull(m.category));
    previous_(m.type, context, m.text);
  }
  Held().clear();
}

}  // namespace commandline
