// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ansi_codec.h"

#include <QStringDecoder>

#include "gtest/gtest.h"

namespace mString {
namespace {

QByteArray AllBytes() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
  return bytes;
}

TEST(AnsiCodecTest, AllBytesRoundTrip) {
  const QByteArray bytes = AllBytes();
  const QString text = DecodeAnsi(bytes);
  ASSERT_EQ(text.size(), 256);
  bool lossless = false;
  EXPECT_EQ(EncodeAnsi(text, &lossless), bytes);
  EXPECT_TRUE(lossless);
}

TEST(AnsiCodecTest, DecodesLikeWindows1252) {
  const QString text = DecodeAnsi(AllBytes());
  // The bytes that Windows-1252 leaves undefined keep their value as a C1 control.
  for (const int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(text[b].unicode(), b);
  EXPECT_EQ(text[0xC4], QChar(u'\u00C4'));
  EXPECT_EQ(text[0x80], QChar(u'\u20AC'));
  EXPECT_EQ(text[0x84], QChar(u'\u201E'));
  EXPECT_EQ(text[0x9F], QChar(u'\u0178'));
  EXPECT_EQ(text[0x00], QChar(u'\0'));

  QStringDecoder reference("windows-1252");
  if (!reference.isValid()) GTEST_SKIP() << "no Windows-1252 codec in this Qt";
  const QString expected = reference.decode(AllBytes());
  ASSERT_EQ(expected.size(), 256);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(text[b], expected[b]) << "byte " << b;
}

// Encoding is the exact inverse of decoding: a character of the table gives its byte, every
// other character '?' and a lossy flag.
TEST(AnsiCodecTest, EncodesEveryCharacterByTheTable) {
  const QString table = DecodeAnsi(AllBytes());
  for (int u = 0; u <= 0xFFFF; ++u) {
    const QChar c(static_cast<char16_t>(u));
    if (c.isSurrogate()) continue;
    bool lossless = false;
    const QByteArray bytes = EncodeAnsi(QStringView(&c, 1), &lossless);
    ASSERT_EQ(bytes.size(), 1) << u;
    const qsizetype b = table.indexOf(c);
    if (b >= 0) {
      ASSERT_EQ(static_cast<unsigned char>(bytes[0]), b) << u;
      ASSERT_TRUE(lossless) << u;
    } else {
      ASSERT_EQ(bytes[0], '?') << u;
      ASSERT_FALSE(lossless) << u;
    }
  }
}

TEST(AnsiCodecTest, SurrogatesBecomeOneQuestionMarkPerCharacter) {
  const QChar high(u'\xD83D'), low(u'\xDE00');  // U+1F600 as a pair
  const struct {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QString("a") + high + low + "b", "a?b"},  // a pair is one character
      {QString("a") + high + "b", "a?b"},        // lone high surrogate
      {QString("a") + low + "b", "a?b"},         // lone low surrogate
      {QString("a") + high, "a?"},               // high surrogate at the end
      {QString(low) + high, "??"},               // wrong order: two lone halves
      {QString(high) + low + high + low, "??"},
  };
  for (const auto& c : cases) {
    bool lossless = true;
    EXPECT_EQ(EncodeAnsi(c.text, &lossless), c.bytes);
    EXPECT_FALSE(lossless);
  }
  EXPECT_EQ(EncodeAnsi(u"\u00C4\u20AC"), QByteArray("\xC4\x80"));
}

}  // namespace
}  // namespace mString
