// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/mstring.h"

#include "catalogue/frequency.h"
#include "gtest/gtest.h"

namespace mString {
namespace {

TEST(TrimBlanksTest, RemovesOnlyBlanksAtBothEnds) {
  const struct {
    QString in, out;
  } cases[] = {
      {"  Moor ", "Moor"},
      {"Moor", "Moor"},
      {"   ", ""},
      {"", ""},
      {"Torf  moos", "Torf  moos"},       // blanks inside stay
      {"\tMoor\t", "\tMoor\t"},           // only the blank counts
      {QStringLiteral("\u00A0Moor"), QStringLiteral("\u00A0Moor")},  // no-break space is no blank
  };
  for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.in), c.out) << c.in.toStdString();
}

TEST(UpperCaseTest, MapsAsciiAndUmlauts) {
  EXPECT_EQ(UpperCase(u"abcxyz \u00E4\u00F6\u00FC ABC 123=,"),
            QStringLiteral("ABCXYZ \u00C4\u00D6\u00DC ABC 123=,"));
}

TEST(StartsWithTest, ComparesPrefixUpperCased) {
  const struct {
    QString text, key;
    bool expected;
  } cases[] = {
      {"TY", "TYP", false},  // shorter than the key
      {"typ=x", "TYP", true},
      {"Typen=Moos", "TYP", true},  // only a prefix test
      {"TYP", "typ", true},         // the key is upper-cased too
      {QStringLiteral("h\u00E4ufig=Moos"), QStringLiteral("H\u00C4UFIG"), true},
      {QStringLiteral("Sehr H\u00E4ufig=x"), QStringLiteral("SEHR H\u00C4UFIG"), true},
      {QStringLiteral("SEHR  H\u00C4UFIG=x"), QStringLiteral("SEHR H\u00C4UFIG"), false},
      {QStringLiteral("HAUFIG=x"), QStringLiteral("H\u00C4UFIG"), false},
      {" TYP", "TYP", false},  // no trimming here
      {"", "", true},          // an empty key matches every text
      {"x", "", true},
      {"", "TYP", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartsWith(c.text, c.key), c.expected)
        << c.text.toStdString() << " / " << c.key.toStdString();
    if (UpperCase(c.key) == c.key) {
      EXPECT_EQ(StartsWithUpper(c.text, c.key), c.expected) << c.text.toStdString();
    }
  }
}

// The loader's fast test must agree with StartsWith for every character a line may hold.
TEST(StartsWithTest, UpperKeyVariantAgreesForEveryCharacter) {
  QString keys = QStringLiteral("GEBIETTYPVORKOMMEN");
  for (int c = 0; c < mArea::kClassCount; ++c) keys += mArea::FrequencyKey(c);
  QString keyChars;
  for (const QChar k : std::as_const(keys)) {
    if (!keyChars.contains(k)) keyChars += k;
  }
  for (const QChar k : std::as_const(keyChars)) {
    const QString key = QStringLiteral("T") + k;
    for (int u = 0; u <= 0xFFFF; ++u) {
      const QString text = QStringLiteral("t") + QChar(static_cast<char16_t>(u)) + "=x";
      ASSERT_EQ(StartsWithUpper(text, key), StartsWith(text, key))
          << "key char " << k.unicode() << ", text char " << u;
    }
  }
}

TEST(TextAfterTest, GivesRestAfterFirstSeparator) {
  const struct {
    QString text, separator, expected;
  } cases[] = {
      {"TYP=a=b", "=", "a=b"},
      {"GEBIET", "=", ""},         // no separator
      {"GEBIET=", "=", ""},        // separator is the last character
      {"GEBIET Nord=Heide", "=", "Heide"},
      {"TYP= Moos ", "=", " Moos "},  // not trimmed
      {"aXbxc", "x", "c"},         // exact, case-sensitive
      {"a::b::c", "::", "b::c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextAfter(c.text, c.separator), c.expected) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace mString
