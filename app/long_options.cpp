// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/long_options.h"

namespace commandline {

namespace {

// Returns `text` in German quotation marks.
QString Quoted(const QString& text) {
  return QStringLiteral("\u201E") + text + QStringLiteral("\u201C");
}

}  // namespace

bool ReadLongOptions(const QStringList& arguments, const QStringList& withValue,
                     const QStringList& withoutValue, QList<LongOption>& options, QString& error) {
  // Options read before a fault stay in the list, and `error` is not cleared on success, so
  // callers must go by the return value.
  options.clear();
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    // Only the first "=" separates: "--types=a=b" gives the name "--types" and the value "a=b".
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? argument : argument.left(equals);
    if (withValue.contains(name)) {
      if (equals >= 0) {
        options.append({name, argument.mid(equals + 1)});
      } else if (i + 1 < arguments.size()) {
        // Stepping `i` here keeps the loop from reading the value again as an option; "--roll
        // --types" thus gives "--roll" the value "--types".
        options.append({name, arguments.at(++i)});
      } else {
        error =
            QStringLiteral("Die Option ") + Quoted(name) + QStringLiteral(" braucht einen Wert.");
        return false;
      }
    } else if (equals < 0 && withoutValue.contains(name)) {
      options.append({name, QString()});
    } else if (argument.startsWith(QLatin1String("-"))) {
      // An option that takes no value also lands here when it is given one: "--verbose=ja" is
      // quoted whole as unknown.
      error = QStringLiteral("Unbekannte Option ") + Quoted(argument) + QLatin1Char('.');
      return false;
    } else {
      error =
          QStringLiteral("\u00DCberz\u00E4hliges Argument ") + Quoted(argument) + QLatin1Char('.');
      return false;
    }
  }
  return true;
}

}  // namespace commandline
