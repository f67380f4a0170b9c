#include "catalogue/catalogue_lines.h"

#include <QStringList>

#include "catalogue/catalogue_keys.h"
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

}  // namespace
}  // namespace mArea
