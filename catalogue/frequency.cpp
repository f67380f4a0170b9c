#include "catalogue/frequency.h"

#include "catalogue/mstring.h"

namespace mArea {
namespace {

const QString& Key(int c) {
  static const QString keys[kClassCount] = {
      QStringLiteral("SEHR H\u00C4UFIG"), QStringLiteral("H\u00C4UFIG"),
      QStringLiteral("GELEGENTLICH"),     QStringLiteral("SELTEN"),
      QStringLiteral("SEHR SELTEN"),      QStringLiteral("WEITERE")};
  return keys[c];
}

const QString& Label(int c) {
  static const QString labels[kClassCount] = {
      QStringLiteral("Sehr h\u00E4ufig"), QStringLiteral("H\u00E4ufig"),
      QStringLiteral("Gelegentlich"),     QStringLiteral("Selten"),
      QStringLiteral("Sehr selten"),      QStringLiteral("Weitere")};
  return labels[c];
}

}  // namespace

QString FrequencyKey(int c) {
  if (c < 0 || c >= kClassCount) return QString();
  return Key(c);
}

QString FrequencyLabel(int c) {
  if (c < 0 || c >= kClassCount) return QString();
  return Label(c);
}

int FrequencyFromText(const QString& s) {
  const QString upper = mString::TrimBlanks(mString::UpperCase(s));
  for (int c = 0; c < kClassCount; ++c) {
    if (upper == Key(c)) return c;
  }
  return 0;
}

}  // namespace mArea
