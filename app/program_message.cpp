// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_message.h"

#include <new>

namespace commandline {

QString Quoted(const QString& name) { return u'\u201E' + name + u'\u201C'; }

QString QuotedList(const QStringList& names) {
  QStringList quoted;
  quoted.reserve(names.size());
  for (const QString& name : names) quoted.append(Quoted(name));
  // An empty list gives an empty string, and a single name gets no comma.
  return quoted.join(QStringLiteral(", "));
}

void Say(QTextStream& err, const QString& message) {
  err << QStringLiteral("fundwurf: ") << message << QLatin1Char('\n');
}

int UsageError(const QString& message, QTextStream& err) {
  Say(err, message);
  err << Quoted(QStringLiteral("fundwurf --help")) << QStringLiteral(" zeigt, was m\u00F6glich ist.\n");
  return kExitUsage;
}

// Catches std::bad_alloc alone; any other exception from `work` goes on to the caller. What `work`
// wrote before it ran out stays written.
int RunWithoutAbort(const QString& form, QTextStream& err, const std::function<int()>& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    // The locals of `work` are already released here, which leaves room for building this message.
    Say(err, QStringLiteral("Nicht genug Arbeitsspeicher: %1 wurde abgebrochen.").arg(form));
    return kExitFailure;
  }
}

}  // namespace commandline
