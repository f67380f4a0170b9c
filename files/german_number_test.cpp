// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/german_number.h"

#include <QLocale>

#include "gtest/gtest.h"

namespace mString {
namespace {

// Sets several default locales in turn and expects the same German texts under each. The default
// found at the start is put back at the end, so tests that run later in the same process see it
// unchanged.
TEST(GermanNumberTest, GroupsDigitsByPointsWhateverTheLocale) {
  const QLocale machine;
  const QLocale others[] = {QLocale(QLocale::English), QLocale(QLocale::Turkish), QLocale::c()};
  for (const QLocale& locale : others) {
    QLocale::setDefault(locale);
    EXPECT_EQ(GermanNumber(0), QStringLiteral("0"));
    EXPECT_EQ(GermanNumber(999), QStringLiteral("999"));
    EXPECT_EQ(GermanNumber(1500), QStringLiteral("1.500"));
    EXPECT_EQ(GermanNumber(-100001), QStringLiteral("-100.001"));
    EXPECT_EQ(GermanNumber(268435457), QStringLiteral("268.435.457"));
  }
  QLocale::setDefault(machine);
}

}  // namespace
}  // namespace mString
