// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_field.h"

namespace mString {

// Builds the field in two steps whose order matters: the apostrophe goes in first and so ends up
// inside the quotes, `=A;B` becoming `"'=A;B"`.
QString CsvField(const QString& field) {
  const QChar quote = QLatin1Char('"');
  QString text = field;
  if (!text.isEmpty()) {
    const QChar first = text.front();
    if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
        first == u'\r') {
      text.prepend(QLatin1Char('\''));
    }
  }
  const bool quoted = text.contains(QLatin1Char(';')) || text.contains(quote) ||
                      text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
  if (!quoted) return text;
  // Done before the outer quotes are added, which must stay single.
  text.replace(quote, QStringLiteral("\"\""));
  return quote + text + quote;
}

}  // namespace mString
