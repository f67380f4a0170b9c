// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_check.h"

#include <ostream>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "catalogue/loader.h"
#include "gtest/gtest.h"

// Prints `s` in quotes, as UTF-8, when an expectation fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mArea {
namespace {

// The findings of lines 1 and on as "line Art: Meldung", leaving out the one about the encoding.
QStringList LineFindings(const QByteArray& bytes) {
  // Holds one string per finding, in the order the check returns them: by line, and within a line
  // in the order they were added. Comparing whole lists therefore also checks that order.
  QStringList out;
  for (const Finding& f : CheckCatalogueBytes(bytes)) {
    if (f.line > 0)
      out << QStringLiteral("%1 %2: %3").arg(f.line).arg(SeverityLabel(f.severity), f.message);
  }
  return out;
}

// Each case is a small catalogue and the findings of its lines, in order.
TEST(CatalogueCheckTest, SaysWhatTheLoaderDoesWithEachLine) {
  const struct {
    const char* name;
    // Converted to a QByteArray without a length, so the text ends at its first NUL. A catalogue
    // that contains NUL bytes has to be tested with an explicit length, as the test of control
    // characters does.
    const char* catalogue;
    QStringList findings;
  } cases[] = {
      {"a sound catalogue", "GEBIET=Moor\nTYP=Moos\nVORKOMMEN=selten\nSELTEN=Torf\n", {}},
      {"headings, notes and blank lines",
       "[Moor]\n; TYP=x\n# x\n\n \t \nGEBIET=Moor\nTYP=Moos\n"
       "SELTEN=Torf",
       {}},
      {"unknown key near a key",
       "GEBIET=Moor\nTYP=Moos\nHÄUFG=Torf\nSELTEN=a",
       {"3 Warnung: Unbekannter Schlüssel „HÄUFG“ – gemeint: „HÄUFIG“? Die Zeile wird "
        "übergangen."}},
      {"unknown key far from every key",
       "GEBIET=Moor\nTYP=Moos\nSELTEN=a\nFarbe=grün",
       {"4 Warnung: Unbekannter Schlüssel „Farbe“. Die Zeile wird übergangen."}},
      {"two-word key without its blank",
       "GEBIET=Moor\nTYP=Moos\nSehrhäufig=a",
       {"2 Warnung: Der Typ „Moos“ hat keine Funde: eine Suche nach ihm findet nie etwas.",
        "3 Warnung: Unbekannter Schlüssel „Sehrhäufig“ – gemeint: „SEHR HÄUFIG“? Die Zeile wird "
        "übergangen."}},
      {"lines that are no entries",
       "GEBIET=Moor\nTYP=Moos\nSELTEN=a\nNur mit Führer\nNotiz: a=b",
       {"4 Hinweis: Die Zeile ist kein Eintrag und wird übergangen. Notizen beginnen am besten mit "
        "„;“ oder „#“.",
        "5 Hinweis: Die Zeile beginnt mit keinem Schlüssel und wird übergangen."}},
      {"keys are prefixes",
       "GEBIET Nord=Heide\nTYPEN=Moos\nSeltene=a",
       {"1 Hinweis: „GEBIET Nord“ wird als Schlüssel „GEBIET“ gelesen: ein Schlüssel zählt nur als "
        "Anfang der Zeile.",
        "2 Hinweis: „TYPEN“ wird als Schlüssel „TYP“ gelesen: ein Schlüssel zählt nur als Anfang "
        "der Zeile.",
        "3 Hinweis: „Seltene“ wird als Schlüssel „SELTEN“ gelesen: ein Schlüssel zählt nur als "
        "Anfang der Zeile."}},
      {"unknown occurrence",
       "GEBIET=Moor\nTYP=Moos\nSELTEN=a\nVORKOMMEN=Haeufig\nTYP=Torf\nSELTEN=a\n"
       "VORKOMMEN=oft\nTYP=Gras\nSELTEN=a\nVORKOMMEN=",
       {"4 Warnung: „Haeufig“ ist keine Stufe des Vorkommens und wird als „Sehr häufig“ gelesen. "
        "Gemeint: „Häufig“?",
        "7 Warnung: „oft“ ist keine Stufe des Vorkommens und wird als „Sehr häufig“ gelesen.",
        "10 Warnung: Das Vorkommen ist leer und wird als „Sehr häufig“ gelesen."}},
      {"the last occurrence counts, Weitere never finds",
       "GEBIET=Moor\nTYP=Moos\nSELTEN=a\nVORKOMMEN=Weitere\nVORKOMMEN=Selten\nTYP=Torf\nSELTEN=a\n"
       "VORKOMMEN=weitere",
       {"5 Hinweis: Der Typ „Moos“ hat schon ein Vorkommen (Zeile 4); es gilt das letzte.",
        "8 Hinweis: Mit dem Vorkommen „Weitere“ ergibt der Typ „Torf“ nie einen Fund."}},
      {"lines before the first area",
       "TYP=Moos\nVORKOMMEN=Selten\nSELTEN=a\nGEBIET=Moor\nTYP=Moos\nSELTEN=a",
       {"1 Warnung: Die TYP-Zeile steht vor der ersten GEBIET-Zeile: der Typ wird nicht angelegt.",
        "2 Warnung: Die VORKOMMEN-Zeile steht vor der ersten GEBIET-Zeile und ändert nichts.",
        "3 Warnung: Die SELTEN-Zeile steht vor der ersten GEBIET-Zeile und ändert nichts."}},
      {"lines after an area before its first type",
       "GEBIET=Moor\nSEHR "
       "HÄUFIG=a\nTYP=Moos\nSELTEN=a\nGEBIET=Heide\nVORKOMMEN=Selten\nTYP=Beeren\nSELTEN=a",
       {"2 Warnung: Die SEHR-HÄUFIG-Zeile steht nach der GEBIET-Zeile vor dem ersten Typ des "
        "Gebiets und ändert nichts.",
        "6 Warnung: Die VORKOMMEN-Zeile steht nach der GEBIET-Zeile vor dem ersten Typ des Gebiets "
        "und ändert nichts."}},
      {"area without types, type without items",
       "GEBIET=Moor\nGEBIET=Heide\nTYP=Beeren\nTYP=Pilze\nSELTEN=a",
       {"1 Warnung: Das Gebiet „Moor“ hat keine Typen: eine Suche dort findet nichts.",
        "3 Warnung: Der Typ „Beeren“ hat keine Funde: eine Suche nach ihm findet nie etwas."}},
      {"area names twice, also in other case",
       "GEBIET=Moor\nTYP=a\nSELTEN=a\nGEBIET=Heide\nTYP=a\nSELTEN=a\nGEBIET=MOOR\nTYP=a\nSELTEN=a\n"
       "GEBIET=Moor\nTYP=a\nSELTEN=a",
       {"7 Warnung: Das Gebiet „MOOR“ gibt es schon als „Moor“ (Zeile 1): beim Sortieren zählen "
        "Groß- "
        "und Kleinschreibung nicht, die Gebietsliste zeigt beide.",
        "10 Warnung: Das Gebiet „Moor“ gibt es schon (Zeile 1); die Gebietsliste zeigt beide."}},
      {"type name twice in one area, not in two",
       "GEBIET=Moor\nTYP=Moos\nSELTEN=a\nTYP=Moos\nSELTEN=b\nTYP=moos\nSELTEN=c\nGEBIET=Heide\nTYP="
       "Moos\nSELTEN=a",
       {"4 Warnung: Den Typ „Moos“ gibt es in diesem Gebiet schon (Zeile 2); das Gebiet hat dann "
        "zwei Typen "
        "dieses Namens."}},
      {"empty items",
       "GEBIET=Moor\nTYP=Moos\nSELTEN=a,,b\nHÄUFIG=, a ,\nGELEGENTLICH=\nWEITERE=a, \t,b",
       {"3 Warnung: Die Zeile enthält einen leeren Fund (ein Komma ohne Fund davor oder danach); "
        "er wird "
        "gewürfelt wie jeder andere Fund.",
        "4 Warnung: Die Zeile enthält 2 leere Funde (Kommas ohne Fund davor oder danach); sie "
        "werden gewürfelt "
        "wie jeder andere Fund.",
        "5 Hinweis: Die Zeile nennt keine Funde.",
        "6 Warnung: Die Zeile enthält einen leeren Fund (ein Komma ohne Fund davor oder danach); "
        "er wird "
        "gewürfelt wie jeder andere Fund."}},
      {"key lines without =",
       "GEBIET\nTYP\nVORKOMMEN\nSELTEN\nTypisch für das Moor",
       {"1 Warnung: Die Zeile beginnt mit dem Schlüssel „GEBIET“, hat aber kein „=“: sie legt ein "
        "Gebiet ohne "
        "Namen an.",
        "2 Warnung: Die Zeile beginnt mit dem Schlüssel „TYP“, hat aber kein „=“: sie legt einen "
        "Typ ohne Namen an.",
        "2 Warnung: Der Typ ohne Namen hat keine Funde: eine Suche nach ihm findet nie etwas.",
        "3 Warnung: Die Zeile beginnt mit dem Schlüssel „VORKOMMEN“, hat aber kein „=“: das "
        "Vorkommen wird "
        "„Sehr häufig“.",
        "4 Warnung: Die Zeile beginnt mit dem Schlüssel „SELTEN“, hat aber kein „=“: sie fügt "
        "keine Funde hinzu.",
        "5 Warnung: Die Zeile beginnt mit dem Schlüssel „TYP“, hat aber kein „=“: sie legt einen "
        "Typ ohne Namen an.",
        "5 Warnung: Den Typ ohne Namen gibt es in diesem Gebiet schon (Zeile 2); das Gebiet hat "
        "dann zwei Typen "
        "dieses Namens.",
        "5 Hinweis: Ist die Zeile als Notiz gemeint, beginnen Sie sie mit „;“ oder „#“: eine "
        "Zeile, die mit "
        "einem Schlüssel beginnt, ist keine Notiz.",
        "5 Warnung: Der Typ ohne Namen hat keine Funde: eine Suche nach ihm findet nie etwas."}},
      {"key with umlaut in a file read as Windows-1252 for a byte that is no UTF-8",
       "GEBIET=Moor\nTYP=Moos\nSELTEN=a\nH\xC3\x84UFIG=b\n; f\xFCr",
       {"4 Warnung: Unbekannter Schlüssel „H\u00C3\u201EUFIG“ – gemeint: „HÄUFIG“? Die Zeile wird "
        "übergangen.",
        "5 Warnung: Die Datei enthält Zeichen in UTF-8 (zuerst in Zeile 4), aber hier auch Bytes, "
        "die kein UTF-8 sind. Sie wird deshalb ganz als Windows-1252 gelesen: jedes Zeichen in "
        "UTF-8 wird dann zu zwei oder mehr Zeichen, etwa „Ã¤“ statt „ä“."}},
      {"empty names",
       "GEBIET=\nTYP= \nSELTEN=a",
       {"1 Warnung: Das Gebiet hat keinen Namen.", "2 Warnung: Der Typ hat keinen Namen."}},
  };
  for (const auto& c : cases) {
    // Compares the complete list, so a finding too many, one missing or two in the wrong order all
    // fail. The case name tells which row it was, since the loop goes on after a failure.
    EXPECT_EQ(LineFindings(QByteArray(c.catalogue)), c.findings) << c.name;
  }
}

TEST(CatalogueCheckTest, NamesControlCharactersAndNulBytes) {
  // The length must be given because the text has a NUL inside: without it the array would end
  // after "GEBIET=Mo". The 30 bytes are 13 for the first line, 7 for the second, both with their
  // line end, and 10 for the third. Change the number together with the text.
  const QByteArray bytes("GEBIET=Mo\0or\nTYP=a\x1A\nSELTEN=\x01,\x7F", 30);
  EXPECT_EQ(
      LineFindings(bytes),
      QStringList({"1 Warnung: Die Zeile enthält NUL-Bytes; sie bleiben als unsichtbare Zeichen "
                   "Teil der Zeile. Ist die Datei überhaupt ein Text?",
                   "2 Warnung: Die Zeile enthält das Steuerzeichen U+001A; es bleibt als "
                   "unsichtbares Zeichen Teil der Zeile.",
                   "3 Warnung: Die Zeile enthält 2 Steuerzeichen, zuerst U+0001; sie bleiben als "
                   "unsichtbare Zeichen Teil der Zeile."}));
}

// The finding about the file as a whole (line 0) and the one about a line where the bytes
// break the encoding they seem to be in.
TEST(CatalogueCheckTest, TellsTheEncodingAsRead) {
  const QByteArray sound = "GEBIET=Moor\nTYP=Moos\nSELTEN=Torf\n";
  const struct {
    const char* name;
    // A QByteArray rather than a C string, so that the UTF-16 case can carry its NUL bytes with an
    // explicit length of 6.
    QByteArray bytes;
    QString file;
    QString line;  // "line Art: Meldung" of the line finding, or empty
  } cases[] = {
      {"ASCII", sound,
       "Die Datei enthält nur ASCII-Zeichen; als UTF-8 und als Windows-1252 gelesen ist sie "
       "dieselbe.",
       ""},
      {"Windows-1252", sound + "; f\xFCr", "Die Datei wird als Windows-1252 gelesen.", ""},
      {"UTF-8", sound + "; f\xC3\xBCr", "Die Datei wird als UTF-8 gelesen.", ""},
      {"byte order mark", "\xEF\xBB\xBF" + sound,
       "Die Datei wird als UTF-8 gelesen; die Byte-Order-Mark an ihrem Anfang wird übergangen.",
       ""},
      {"byte order mark before bytes that are no UTF-8", "\xEF\xBB\xBF" + sound + "; f\xFCr",
       "Die Datei wird als UTF-8 gelesen; die Byte-Order-Mark an ihrem Anfang wird übergangen.",
       "4 Warnung: Die Zeile enthält Bytes, die kein UTF-8 sind; jedes wird als „\uFFFD“ gelesen."},
      {"UTF-8 and then Windows-1252", "; f\xC3\xBCr\r\n" + sound + "; f\xFCr",
       "Die Datei wird als Windows-1252 gelesen.",
       "5 Warnung: Die Datei enthält Zeichen in UTF-8 (zuerst in Zeile 1), aber hier auch Bytes, "
       "die kein "
       "UTF-8 sind. Sie wird deshalb ganz als Windows-1252 gelesen: jedes Zeichen in UTF-8 wird "
       "dann zu "
       "zwei oder mehr Zeichen, etwa „Ã¤“ statt „ä“."},
      {"UTF-16", QByteArray("\xFF\xFEG\0=\0", 6),
       "Die Datei ist offenbar als UTF-16 gespeichert. Sie wird als Windows-1252 gelesen und "
       "ergibt so "
       "keine Einträge; speichern Sie sie als UTF-8 oder Windows-1252.",
       ""},
  };
  for (const auto& c : cases) {
    const QList<Finding> findings = CheckCatalogueBytes(c.bytes);
    // Stops the test before findings[0] is read from an empty list.
    ASSERT_FALSE(findings.isEmpty()) << c.name;
    EXPECT_EQ(findings[0].line, 0) << c.name;
    EXPECT_EQ(findings[0].message, c.file) << c.name;
    QString line;
    for (const Finding& f : findings) {
      // These words occur in both messages about bytes that break the encoding and in none of the
      // messages about the whole file. They pick out the one finding wanted here and skip others;
      // rewording either message means changing this filter too. Without a match the text stays
      // empty, which is what the cases without such a finding expect.
      if (f.message.contains(QStringLiteral("UTF-8 sind"))) {
        line = QStringLiteral("%1 %2: %3").arg(f.line).arg(SeverityLabel(f.severity), f.message);
      }
    }
    EXPECT_EQ(line, c.line) << c.name;
  }
}

TEST(CatalogueCheckTest, FileWithoutAreas) {
  EXPECT_EQ(CheckCatalogueBytes("").last().message, QStringLiteral("Die Datei ist leer."));
  const QList<Finding> findings = CheckCatalogueBytes("; nur Notizen\n");
  EXPECT_EQ(findings.last().line, 0);
  EXPECT_EQ(findings.last().severity, Severity::kWarning);
  EXPECT_EQ(findings.last().message,
            QStringLiteral("Die Datei ergibt kein Gebiet: die Gebietsliste bleibt leer."));
}

// Line numbers follow every kind of line end, and the text is the line as written.
TEST(CatalogueCheckTest, FindingsCarryTheLineAsWritten) {
  const QList<Finding> findings =
      CheckCatalogueBytes("GEBIET=Moor\r\n\r\nTYP=Moos\rSELTEN=a\n\tHÄUFG  = b\n");
  ASSERT_EQ(findings.size(), 2);
  EXPECT_EQ(findings[1].line, 5);
  // The tab in front and the two blanks before "=" are kept, while the line end is not part of the
  // text.
  EXPECT_EQ(findings[1].text, QStringLiteral("\tHÄUFG  = b"));
  EXPECT_TRUE(findings[0].text.isEmpty());
}

// Beyond a hundred thousand, findings of lines are only counted, in one finding of their own.
TEST(CatalogueCheckTest, VeryManyFindingsAreCountedBeyondTheLimit) {
  // These three lines give no finding themselves. The item matters: a type without items would add
  // another finding of a line and upset the counts below.
  QByteArray bytes = "GEBIET=Moor\nTYP=Moos\nSELTEN=a\n";
  // Each of these lines gives one Hinweis and each of the two after them one Warnung, 100,005 in
  // all. The first 100,000 fill the limit, which leaves 3 Hinweise and both Warnungen to be only
  // counted.
  for (int i = 0; i < 100003; ++i) bytes += "Notiz\n";
  for (int i = 0; i < 2; ++i) bytes += "HÄUFG=a\n";
  const QList<Finding> findings = CheckCatalogueBytes(bytes);
  ASSERT_EQ(findings.size(), 2 + 100000);
  EXPECT_EQ(findings[1].line, 0);
  // A single Warnung among the hidden findings is enough to make the summary a Warnung; with only
  // the 3 Hinweise hidden it would be a Hinweis.
  EXPECT_EQ(findings[1].severity, Severity::kWarning);
  EXPECT_EQ(findings[1].message,
            QStringLiteral("Dazu kommen 5 weitere Meldungen, die nicht einzeln gezeigt werden: 2 "
                           "Warnungen und 3 Hinweise."));
  EXPECT_EQ(findings.last().line, 100003);
}

// The sample shows the program at its best: its check says nothing but how it is encoded.
TEST(CatalogueCheckTest, ShippedSampleHasNothingButTheEncodingHinweis) {
  // The path is joined from string literals at compile time, so FUNDWURF_SOURCE_DIR must be
  // defined as a quoted literal. The test reads the sample from there, whatever folder it runs in.
  QFile file(QStringLiteral(FUNDWURF_SOURCE_DIR "/data/suche.ini"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<Finding> findings = CheckCatalogueBytes(file.readAll());
  const SeverityCounts counts = CountSeverities(findings);
  EXPECT_EQ(counts.errors, 0);
  EXPECT_EQ(counts.warnings, 0);
  EXPECT_EQ(counts.notes, 1);
  for (const Finding& f : findings) {
    EXPECT_EQ(f.severity, Severity::kNote) << f.line << ": " << f.message.toStdString();
    EXPECT_EQ(f.line, 0) << f.message.toStdString();
    // Ties the sample to its encoding. Saved as UTF-8, or reduced to ASCII characters, it would
    // give a different Hinweis and fail here, even with all its entries unchanged.
    EXPECT_EQ(f.message, QStringLiteral("Die Datei wird als Windows-1252 gelesen."));
  }
}

TEST(CatalogueCheckTest, CountsAgreeWithTheLoader) {
  // Includes lines that the loader drops: a type before the first area, and an item in Heide,
  // which has no type. Counting such lines by their key alone would give 4 types, while the loader
  // adds 3: Moos, Torf and Pilze.
  const QByteArray bytes =
      "TYP=x\nGEBIET=Moor\nTYP=Moos\nSELTEN=a,,b\nTYP=Torf\nGEBIET=Heide\nSELTEN=c\nGEBIET=Wald\n"
      "TYP=Pilze\nHÄUFIG=d\nSEHR HÄUFIG=e, f\nWEITERE=\n";
  CheckCounts counts;
  CheckCatalogueBytes(bytes, &counts);
  Catalogue catalogue;
  LoadCatalogueBytes(catalogue, bytes);
  int types = 0, items = 0, empty = 0;
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    for (int t = 0; t < catalogue.Areas.at(a).TypeCount; ++t) {
      ++types;
      // A pool holds the items of its own class and of all classes before it, so the length of the
      // last pool is the number of items of the type. Adding up all pools would count most items
      // several times. Pools are empty until BuildRanges has run, so this relies on
      // LoadCatalogueBytes having built them.
      items += catalogue.RangeLength(a, t, kClassCount - 1);
      // Adds 1 for a type without items, here Torf.
      empty += catalogue.RangeLength(a, t, kClassCount - 1) == 0;
    }
  }
  // Twelve lines end with a line feed, and the empty rest after the last one counts as the
  // thirteenth.
  EXPECT_EQ(counts.lines, 13);
  EXPECT_EQ(counts.areas, catalogue.AreaCount);
  EXPECT_EQ(counts.types, types);
  EXPECT_EQ(counts.items, items);
  EXPECT_EQ(counts.typesWithoutItems, empty);
  // Heide is the area without types: its only line is an item, which creates no type.
  EXPECT_EQ(counts.areasWithoutTypes, 1);
}

TEST(CatalogueCheckTest, FileThatCannotBeReadIsOneFehler) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    QString path;
    const char* message;
  } cases[] = {
      {dir.filePath("fehlt.ini"), "Die Datei ist nicht vorhanden."},
      {dir.path(), "ist keine gewöhnliche Datei (Ordner)"},
      {"", "Die Datei ist nicht vorhanden."},
      {dir.filePath("gross.ini"), "ist zu groß (33.554.433 Bytes, höchstens 32 MiB)"},
  };
  // Larger than 32 MiB, but without taking the room: the file has a hole.
  QFile large(dir.filePath("gross.ini"));
  ASSERT_TRUE(large.open(QIODevice::WriteOnly));
  // One byte above the limit of 32 MiB, 33,554,433 bytes, the smallest size that has to be
  // refused.
  ASSERT_TRUE(large.resize(qint64(32) * 1024 * 1024 + 1));
  large.close();
  for (const auto& c : cases) {
    // Starts with the opposite of the expected value, so the test fails if the check leaves the
    // flag untouched.
    bool readable = true;
    const QList<Finding> findings = CheckCatalogueFile(c.path, &readable);
    EXPECT_FALSE(readable) << c.message;
    ASSERT_EQ(findings.size(), 1) << c.message;
    EXPECT_EQ(findings[0].line, 0);
    EXPECT_EQ(findings[0].severity, Severity::kError);
    // Looks for a part only, since the reason taken from the reader may say more than these words.
    // The expected text is a C string with umlauts and has to be decoded as UTF-8.
    EXPECT_TRUE(findings[0].message.contains(QString::fromUtf8(c.message)))
        << findings[0].message.toStdString();
    EXPECT_EQ(CountSeverities(findings).errors, 1);
  }

  QFile file(dir.filePath("suche.ini"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("GEBIET=Moor\nTYP=Moos\nHÄUFG=a\n");
  // Writes out what QFile still buffers, so that the check finds the whole file on disk.
  file.close();
  bool readable = false;
  const QList<Finding> findings = CheckCatalogueFile(file.fileName(), &readable);
  EXPECT_TRUE(readable);
  EXPECT_EQ(LineFindings("GEBIET=Moor\nTYP=Moos\nHÄUFG=a\n").size(), 2);
  EXPECT_EQ(CountSeverities(findings).warnings, 2);
  EXPECT_EQ(CountSeverities(findings).errors, 0);
}

// The catalogue as text: every area, type, occurrence and pool, in order.
QString Dump(const Catalogue& catalogue) {
  QString out;
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    out += catalogue.Areas[a].Name + u'\n';
    for (int t = 0; t < catalogue.Areas[a].TypeCount; ++t) {
      const tType& type = catalogue.Areas[a].Types[t];
      out += QStringLiteral(" %1 %2:").arg(type.Name).arg(type.Occurrence);
      // Every pool is written out, so an item of class 2 appears in pools 2 to 5. An item in the
      // wrong class or in a different order therefore changes the text.
      for (int k = 0; k < kClassCount; ++k) out += u' ' + catalogue.RangeItems(a, t, k).ToString("|");
      out += u'\n';
    }
  }
  return out;
}

// A finding as one text with all its fields.
QString Describe(const Finding& f) {
  // The three texts go into one call of arg, which replaces their places at the same time. A
  // percent sign with a digit in a message or a catalogue line is then not taken for a place to
  // fill.
  return QStringLiteral("%1 %2: %3 [%4]").arg(f.line).arg(SeverityLabel(f.severity), f.message, f.text);
}

TEST(CatalogueCheckTest, LoadingAndCheckingInOnePassGivesWhatTheTwoPassesGive) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* name;
    QByteArray bytes;  // the file's bytes; "-" for no file, "/" for a folder
  } cases[] = {
      {"no file", "-"},
      {"a folder", "/"},
      {"an empty file", ""},
      {"the small catalogue",
       "GEBIET=Heide\nTYP=Beeren\nVORKOMMEN=H\xE4ufig\nSEHR H\xC4UFIG=Blaubeere, Preiselbeere\n"
       "SELTEN=Moltebeere\nTYP=Pilze\nVORKOMMEN=Selten\nGELEGENTLICH=Steinpilz\nGEBIET=Moor\n"
       "TYP=Moos\nWEITERE=Torfmoos\n"},
      {"lines the check speaks of",
       "TYP=vorher\r\nGEBIET=moor\r\nSELTEN=x\r\nTYP=a\r\nTYP=a\r\nVORKOMMEN=oft\r\n"
       "H\xC4UFG=a\r\nSELTEN=a,,b\r\nGEBIET=Moor\r\nGEBIET\r\n\x01\r"},
      {"UTF-8 with byte order mark and a broken sequence",
       "\xEF\xBB\xBFGEBIET=K\xC3\xBCste\nTYP=M\xC3\xB6we\nSEHR H\xC3\x84UFIG=Ei, \xC3\nHÄUFIG=x"},
      {"UTF-8 and Windows-1252 mixed", "GEBIET=K\xC3\xBCste\nTYP=\xFC\nSELTEN=a"},
  };
  for (const auto& c : cases) {
    // The name of a case is also its file name. Names must therefore be unique within the table
    // and valid as file names, or one case would meet the file or folder of another.
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    if (c.bytes == "/") {
      ASSERT_TRUE(QDir().mkdir(path));
    } else if (c.bytes != "-") {
      // The file object ends with this block, which closes the file and writes out its bytes
      // before the first load below.
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
    }
    Catalogue loaded;
    // The expected values come from two separate reads of the same path: this one fills a
    // catalogue, and the check after it fills none.
    const LoadResult load = LoadCatalogue(loaded, path);
    bool readable = false;
    const QList<Finding> findings = CheckCatalogueFile(path, &readable);

    // Needs a catalogue of its own, since loading adds areas to those already there.
    Catalogue both;
    // Here the loader goes through the lines and hands each to the check as an observer, while
    // CheckCatalogueFile walks them without a loader. The comparisons below hold these two ways
    // together.
    const CheckedLoad checked = LoadAndCheckCatalogue(both, path);
    // For the missing file and the folder both texts are empty; in the other cases the order of
    // the areas after sorting is compared as well.
    EXPECT_EQ(Dump(both), Dump(loaded)) << c.name;
    EXPECT_EQ(checked.load.status, load.status) << c.name;
    EXPECT_EQ(checked.load.reason, load.reason) << c.name;
    // An out-of-memory result would come with an emptied catalogue, so the flag is checked by
    // itself.
    EXPECT_FALSE(checked.load.outOfMemory) << c.name;
    EXPECT_EQ(checked.readable, readable) << c.name;
    QStringList expected, got;
    // Compares findings as texts with all four fields, so a difference in the quoted line alone is
    // noticed too.
    for (const Finding& f : findings) expected << Describe(f);
    for (const Finding& f : checked.findings) got << Describe(f);
    EXPECT_EQ(got, expected) << c.name;
  }
}

}  // namespace
}  // namespace mArea
