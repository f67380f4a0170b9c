#include "catalogue/mstring.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "catalogue/frequency.h"
#include "gtest/gtest.h"

namespace mString {
namespace {

QByteArray AllBytes() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
  return bytes;
}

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

class ReadTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(ReadTextFileTest, ReadsUpToTheLimit) {
  const QString path = Write("ten.txt", "0123456789");
  const struct {
    int limit;
    QString expected;
  } cases[] = {{-1, "0123456789"}, {3, "012"}, {10, "0123456789"}, {11, "0123456789"},
               {1000000, "0123456789"}, {0, ""}, {-5, "0123456789"}};
  for (const auto& c : cases) {
    QString text = "old";
    EXPECT_TRUE(ReadTextFile(path, text, c.limit)) << c.limit;
    EXPECT_EQ(text, c.expected) << c.limit;
  }
}

TEST_F(ReadTextFileTest, DecodesEveryByteOnce) {
  const QString path = Write("ansi.txt", AllBytes());
  QString text;
  ASSERT_TRUE(ReadTextFile(path, text, -1));
  EXPECT_EQ(text, DecodeAnsi(AllBytes()));
}

TEST_F(ReadTextFileTest, EmptyFileReadsAsEmptyText) {
  QString text = "old";
  EXPECT_TRUE(ReadTextFile(Write("empty.txt", ""), text, -1));
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(ReadTextFileTest, FailureGivesEmptyTextAndFalse) {
  const QString paths[] = {dir_.filePath("missing.ini"), dir_.path(), QString(),
                           dir_.filePath("no/such/dir/suche.ini")};
  for (const QString& path : paths) {
    QString text = "old";
    EXPECT_FALSE(ReadTextFile(path, text, -1)) << path.toStdString();
    EXPECT_TRUE(text.isEmpty()) << path.toStdString();
  }
}

}  // namespace
}  // namespace mString
