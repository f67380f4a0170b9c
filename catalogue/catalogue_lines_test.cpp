// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_lines.h"

#include <random>

#include <QStringList>

#include "catalogue/catalogue_keys.h"
#include "files/file_encoding.h"
#include "catalogue/mstring.h"
#include "gtest/gtest.h"

namespace mArea {
namespace {

// The lines of `bytes` as "normalised|as written", one entry per line.
QStringList Lines(const QByteArray& bytes) {
  const CatalogueText text(bytes);
  QStringList lines;
  text.ForEachLine([&](QStringView line, qsizetype begin, qsizetype end) {
    lines << line.toString() + u'|' + text.Raw(begin, end);
  });
  return lines;
}

TEST(CatalogueLinesTest, SplitsNormalisesAndKeepsTheLineAsWritten) {
  const struct {
    const char* name;
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"empty text has no line", "", {}},
      {"one line end gives two lines", "a\n", {"a|a", "|"}},
      {"every kind of line end", "a\r\nb\nc\rd\n\re", {"a|a", "b|b", "c|c", "d|d", "|", "e|e"}},
      {"tabs and blank runs",
       " \tTYP \t = Moos  Torf\t",
       {"TYP = Moos Torf| \tTYP \t = Moos  Torf\t"}},
      {"blank line", "   \n\t", {"|   ", "|\t"}},
      {"Windows-1252",
       "K\xFCste\r\n\x84x\x93",
       {QStringLiteral("K\u00FCste|K\u00FCste"), QStringLiteral("\u201Ex\u201C|\u201Ex\u201C")}},
      {"UTF-8 with byte order mark",
       "\xEF\xBB\xBF\tK\xC3\xBCste\r\nb",
       {QStringLiteral("K\u00FCste|\tK\u00FCste"), "b|b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.name;
}

// The lines of `bytes` as the file format describes them, by whole-text replaces: the plain
// reference for the line pass, which reads a unit at a time and UTF-8 a line at a time.
QStringList PlainLines(const QByteArray& bytes) {
  QString text = mString::DecodeFileText(bytes, mString::DetectFileEncoding(bytes));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(u'\n', u'\r');
  if (text.isEmpty()) return {};
  QStringList lines;
  for (const QString& raw : text.split(u'\r')) {
    QString line = raw;
    line.replace(u'\t', u' ');
    while (line.contains(QStringLiteral("  "))) {
      line.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    lines << mString::TrimBlanks(line) + u'|' + raw;
  }
  return lines;
}

TEST(CatalogueLinesTest, ReadsRunsLineEndsAndEncodingsAsTheFileFormatSays) {
  // Each case also behind a few more units, so that its runs start anywhere in a line.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"blank runs", "a  b   c    d     e       f         g"},
      {"tabs among blanks", "a\t b \t\tc\t\t\t\td \t \t e"},
      {"CR LF", "ab\r\ncd\r\n\r\nef\r\r\n\n"},
      {"controls and NUL", QByteArray("a\0b\x01 \x1F\x0B\x0C\x7F", 10)},
      {"bytes 0x80 to 0x9F", "\x80\x81\x84 \x8D\x93\x9F\xA0\xC4\xFF  \x9F"},
      {"a line longer than a word",
       "GEBIET=Ein sehr langer Name, der weit \xFC"
       "ber acht Bytes geht"},
      {"blanks at the ends", "   TYP = Moos   \r\n\t\tSELTEN=a\t\r  "},
      {"UTF-8", "\xEF\xBB\xBF K\xC3\xBCste  \t\xE2\x80\x9E\r\nx \xC2\x85  y"},
      {"UTF-8 without byte order mark", "K\xC3\xBCste\n\n  \xC3\xA4\t\xC3\xA4 \r"},
      {"UTF-8 of three and four bytes",
       "\xE2\x80\x9E Moos\t\xF0\x9F\x8C\xB2  \xE2\x80\x9C\r\n\xC2\xA0x\xC2\xA0 \xF4\x8F\xBF\xBF"},
      {"UTF-8 with byte order marks that begin lines",
       "\xEF\xBB\xBF\xC3\xA4\n\xEF\xBB\xBF b \xF0\x90\x80\x80\r\xEF\xBB\xBF"},
      {"UTF-8 sequences cut short by a line end",
       "\xEF\xBB\xBF\xC3\r\n\xE2\x80\n\xE2\x80\x9E\r\xC3\xBC\xFF\xC3"},
  };
  for (const auto& c : cases) {
    for (int offset = 0; offset < 9; ++offset) {
      QByteArray bytes = c.bytes;
      if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.insert(3, QByteArray(offset, 'x'));
      } else {
        bytes.prepend(QByteArray(offset, 'x'));
      }
      EXPECT_EQ(Lines(bytes), PlainLines(bytes)) << c.name << ", offset " << offset;
    }
  }
}

TEST(CatalogueLinesTest, ReadsRandomTextsAsTheFileFormatSays) {
  // Texts of the units the pass treats apart, drawn at random, in Windows-1252 and in UTF-8.
  const char units[] = {'a', 'b', ' ', ' ', '\t', '\r', '\n', '\0', '\x85', '\x9F', '\xC4', '='};
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    QByteArray bytes;
    const int n = static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i) bytes += units[random() % sizeof units];
    ASSERT_EQ(Lines(bytes), PlainLines(bytes)) << bytes.toHex().constData();
    const QByteArray utf8 = "\xEF\xBB\xBF" + mString::DecodeAnsi(bytes).toUtf8();
    ASSERT_EQ(Lines(utf8), PlainLines(utf8)) << utf8.toHex().constData();
  }
}

TEST(CatalogueLinesTest, ReadsBytesInWindows1252WithTheTabAsABlank) {
  const std::array<char16_t, 256>& table = LineByteTable();
  for (int b = 0; b < 256; ++b) {
    if (b == '\t' || (b >= 0x80 && b < 0xA0)) continue;
    EXPECT_EQ(table[b], char16_t(b)) << b;
  }
  EXPECT_EQ(table[0x80], u'\u20AC');
  EXPECT_EQ(table['\t'], u' ');
}

TEST(CatalogueKeysTest, FirstKeyThatTheLineBeginsWithDecides) {
  const struct {
    const char* line;
    const char* key;  // nullptr: no key line
  } cases[] = {
      {"GEBIET=Moor", "GEBIET"},
      {"gebiet nord=Heide", "GEBIET"},
      {"TYPEN=Moos", "TYP"},
      {"typ", "TYP"},
      {"Vorkommen=Selten", "VORKOMMEN"},
      {"Sehr häufig=a", "SEHR HÄUFIG"},
      {"HÄUFIGE=a", "HÄUFIG"},
      {"SELTENE=a", "SELTEN"},
      {"sehr selten=a", "SEHR SELTEN"},
      {"Weitere", "WEITERE"},
      {"TY=Moos", nullptr},
      {"SEHR=a", nullptr},
      {"HAEUFIG=a", nullptr},
      {";TYP=a", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const CatalogueKey* key = LineKey(QString::fromUtf8(c.line));
    if (c.key == nullptr) {
      EXPECT_EQ(key, nullptr) << c.line;
    } else {
      ASSERT_NE(key, nullptr) << c.line;
      EXPECT_EQ(key->upper, QString::fromUtf8(c.key)) << c.line;
    }
  }
  EXPECT_EQ(LineValue(u"TYP=a=b"), u"a=b");
  EXPECT_EQ(LineValue(u"TYP"), u"");
  EXPECT_TRUE(LineValue(u"TYP").isNull());
}

// Returns the first key that `line` begins with by the plain StartsWith, or nullptr.
const CatalogueKey* PlainLineKey(const QString& line) {
  for (const CatalogueKey& key : CatalogueKeys()) {
    if (mString::StartsWith(line, key.upper)) return &key;
  }
  return nullptr;
}

TEST(CatalogueKeysTest, FindsTheKeyThatThePlainTestOfEachKeyInTurnFinds) {
  // Keys with their letters in either case or swapped for units that upper-case to them or
  // nearly do (long s, dotless i, ä, Ä, ß, the Kelvin sign), cut short or followed by more.
  const QString others = QStringLiteral("\u017F\u0131\u00E4\u00C4\u00DF\u212A =x");
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    QString line = CatalogueKeys()[random() % kKeyCount].upper;
    for (QChar& c : line) {
      const unsigned roll = random() % 8;
      if (roll == 0) c = c.toLower();
      if (roll == 1) c = others[random() % others.size()];
    }
    line.truncate(static_cast<qsizetype>(random() % (line.size() + 2)));
    if (random() % 2) line += others[random() % others.size()];
    ASSERT_EQ(LineKey(line), PlainLineKey(line)) << line.toStdString();
  }
}

}  // namespace
}  // namespace mArea
