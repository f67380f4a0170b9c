// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the count of a roll converted from arbitrary text.
//
// Input: one byte that picks the locale and the decoding, eight bytes of a number, then the text.
// Checks: the roll count is ConvertCount raised to at least 1; blanks around the text change
// nothing; every 32-bit integer written by the locale, or as plain digits, converts back to
// itself; a decimal fraction converts to its value rounded half to even.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <QLocale>
#include <QString>

#include "attempts/attempt_count.h"
#include "tests/fuzz/fuzz_support.h"

using attempts::AttemptCountFromText;
using attempts::ConvertCount;

namespace {

const QLocale& PickLocale(int i) {
  static const QLocale locales[] = {
      QLocale(QLocale::German, QLocale::Germany), QLocale::c(),
      QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French, QLocale::France),
      QLocale(QLocale::German, QLocale::Switzerland), QLocale(QLocale::Arabic, QLocale::Egypt),
  };
  return locales[i % (sizeof locales / sizeof locales[0])];
}

QString Decode(int how, const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  switch (how % 3) {
    case 0: return QString::fromUtf8(bytes, static_cast<qsizetype>(size));
    case 1: return QString::fromLatin1(bytes, static_cast<qsizetype>(size));
    default: {
      // UTF-16 units, low byte first; copied because the input need not be aligned for them.
      QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
      std::memcpy(text.data(), data, (size / 2) * 2);
      return text;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader in(data, size);
  const std::uint8_t pick = in.Byte();
  const QLocale& locale = PickLocale(pick & 0x0F);
  const std::uint32_t raw = in.U32();
  const std::uint32_t fraction = in.U32();
  const QString text = Decode(pick >> 4, in.Rest(), in.RestSize());

  // The roll's count: the conversion raised to at least 1.
  const int converted = ConvertCount(text, locale);
  const int count = AttemptCountFromText(text, locale);
  FUZZ_CHECK(count >= 1);
  FUZZ_CHECK(count == (converted < 1 ? 1 : converted));

  // Blanks around the text are allowed and change nothing.
  FUZZ_CHECK(ConvertCount(QStringLiteral("  ") + text + QStringLiteral(" "), locale) == converted);

  // Qt 6.4 cannot read back a negative number that it writes with a sign of more than one
  // character (Arabic writes U+061C before the minus). A roll makes 1 of any negative count, so
  // such a locale is only held to its non-negative numbers.
  const bool readsOwnNegatives = locale.negativeSign().size() == 1;

  // A converted value written back by the locale converts to itself.
  if (converted >= 0 || readsOwnNegatives) {
    FUZZ_CHECK(ConvertCount(locale.toString(converted), locale) == converted);
  }

  // Any 32-bit integer, written by the locale (with its group separators) or as plain digits.
  const int n = static_cast<int>(raw);
  if (n >= 0 || readsOwnNegatives) FUZZ_CHECK(ConvertCount(locale.toString(n), locale) == n);
  if (locale.zeroDigit() == QStringLiteral("0")) {
    FUZZ_CHECK(ConvertCount(QString::number(n), locale) == n);
  }

  // A fraction with one to three decimals: rounded half to even, 0 outside the 32-bit range.
  const int decimals = 1 + static_cast<int>(fraction % 3);
  const double scale = decimals == 1 ? 10.0 : decimals == 2 ? 100.0 : 1000.0;
  const double value = static_cast<double>(static_cast<std::int64_t>(n) * 7 +
                                           static_cast<std::int64_t>(fraction % 1000)) /
                       scale;
  if (value < 0 && !readsOwnNegatives) return 0;
  const QString written = locale.toString(value, 'f', decimals);
  const double shown = locale.toDouble(written);
  const double rounded = std::nearbyint(shown);
  const bool fits = rounded >= std::numeric_limits<int>::min() &&
                    rounded <= std::numeric_limits<int>::max();
  FUZZ_CHECK(ConvertCount(written, locale) == (fits ? static_cast<int>(rounded) : 0));
  return 0;
}
