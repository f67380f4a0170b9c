// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/line_ends.h"

#include "gtest/gtest.h"

namespace mString {
namespace {

TEST(LineEndsTest, WritesEveryLineBreakAsCrLf) {
  struct Case {
    const char16_t* text;
    const char16_t* want;
  } const cases[] = {
      {u"", u""},
      {u"eins", u"eins"},
      {u"\n", u"\r\n"},
      {u"\r\n", u"\r\n"},
      {u"eins\nzwei\r\ndrei\n", u"eins\r\nzwei\r\ndrei\r\n"},
      {u"\n\n\r\n\n", u"\r\n\r\n\r\n\r\n"},
      // A lone CR is no line break of the log: it stays as it is.
      {u"a\rb\r", u"a\rb\r"},
      {u"\r\r\n", u"\r\r\n"},
      {u"Würfle W20\nErgebnis: 12\n", u"Würfle W20\r\nErgebnis: 12\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithCrLf(QStringView(c.text)), QString::fromUtf16(c.want))
        << QString::fromUtf16(c.text).toStdString();
  }
}

TEST(LineEndsTest, ReadsADocumentsSeparatorsAsLineBreaks) {
  EXPECT_EQ(DocumentTextWithCrLf(u"eins\u2029zwei\u2028drei\ndrei\u00A0b\r\u2029"),
            QStringLiteral("eins\r\nzwei\r\ndrei\r\ndrei b\r\n"));
  // Plain text keeps them as they are.
  EXPECT_EQ(WithCrLf(u"a\u2029b\u00A0"), QString::fromUtf16(u"a\u2029b\u00A0"));
}

}  // namespace
}  // namespace mString
