// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/loader.h"

#include <QCollator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "catalogue/mstring.h"
#include "files/user_locale.h"
#include "gtest/gtest.h"

namespace mArea {
namespace {

// The catalogue as text, one line per area, type and non-empty item class:
// "Heide" / " Beeren 1" / "  0: Blaubeere|Preiselbeere".
QString Dump(const Catalogue& catalogue) {
  // The whole model becomes one string, so a single comparison checks area order, type order,
  // occurrences and items together. A class without items gets no line, so a class line missing
  // from an expected text also asserts that the class is empty.
  QString out;
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const tArea& area = catalogue.Areas[a];
    out += area.Name + "\n";
    for (int t = 0; t < area.TypeCount; ++t) {
      const tType& type = area.Types[t];
      out += " " + type.Name + " " + QString::number(type.Occurrence) + "\n";
      for (int k = 0; k < kClassCount; ++k) {
        const cList items = catalogue.ClassItems(a, t, k);
        if (items.Length() > 0) {
          out += QStringLiteral("  %1: ").arg(k) + items.ToString("|") + "\n";
        }
      }
    }
  }
  return out;
}

// Uses a fresh catalogue for each call because loading adds to what the catalogue already holds;
// two dumps can then be compared without one load showing in the other.
QString DumpOfText(const QString& text) {
  Catalogue catalogue;
  LoadCatalogueText(catalogue, text);
  return Dump(catalogue);
}

// Enters one step earlier than DumpOfText, so the choice of encoding and the byte order mark are
// under test too.
QString DumpOfBytes(const QByteArray& bytes) {
  Catalogue catalogue;
  LoadCatalogueBytes(catalogue, bytes);
  return Dump(catalogue);
}

// Covers an area with two types, a class line with two items, and a type without VORKOMMEN, whose
// occurrence stays 0. QString decodes this char array as UTF-8, so the umlauts of the keys arrive
// intact.
const char kSample[] =
    "GEBIET=Heide\n"
    "TYP=Beeren\n"
    "VORKOMMEN=Häufig\n"
    "SEHR HÄUFIG=Blaubeere, Preiselbeere\n"
    "SELTEN=Moltebeere\n"
    "TYP=Pilze\n"
    "VORKOMMEN=Selten\n"
    "GELEGENTLICH=Steinpilz\n"
    "GEBIET=Moor\n"
    "TYP=Moos\n"
    "WEITERE=Torfmoos\n";

// In the dump, Häufig is occurrence 1 and Selten 3; the same numbers index the item classes, so
// the SELTEN line shows up as class 3.
TEST(LoaderTest, SampleCatalogueGivesItsModel) {
  Catalogue catalogue;
  LoadCatalogueText(catalogue, kSample);
  ASSERT_EQ(catalogue.AreaCount, 2);
  EXPECT_EQ(Dump(catalogue),
            "Heide\n"
            " Beeren 1\n"
            "  0: Blaubeere|Preiselbeere\n"
            "  3: Moltebeere\n"
            " Pilze 3\n"
            "  2: Steinpilz\n"
            "Moor\n"
            " Moos 0\n"
            "  5: Torfmoos\n");
  // The pools are built.
  EXPECT_EQ(catalogue.RangeItems(0, 0, 2).ToString("|"), "Blaubeere|Preiselbeere");
  // RangeItems joins the classes from 0 up to its last argument: up to 2 only class 0 has items
  // for Beeren, up to 5 class 3 adds Moltebeere. Moos has items in class 5 alone, so its range up
  // to 4 is empty.
  EXPECT_EQ(catalogue.RangeItems(0, 0, 5).ToString("|"), "Blaubeere|Preiselbeere|Moltebeere");
  EXPECT_EQ(catalogue.RangeItems(1, 0, 4).Length(), 0);
  EXPECT_EQ(catalogue.RangeItems(1, 0, 5).ToString("|"), "Torfmoos");
}

TEST(LoaderTest, LineEndsOfEveryKindGiveTheSameCatalogue) {
  const QString lf = kSample;
  // The LF text is the reference; its own result is pinned by the sample test above, so here it is
  // enough that the other variants match it.
  const QString expected = DumpOfText(lf);
  QString crlf = lf;
  crlf.replace("\n", "\r\n");
  QString cr = lf;
  cr.replace("\n", "\r");
  QString mixed;  // every kind of line end, empty lines between the entries, no final line end
  const QStringList lines = lf.split('\n', Qt::SkipEmptyParts);
  // Doubled ends such as "\n\n" put an empty line between entries, and so does "\n\r", which is an
  // LF end followed by a CR end. The sample has 11 lines and so 10 joints, enough for each of the
  // seven to be used at least once.
  const char* const ends[] = {"\r\n", "\n\n", "\r", "\r\n\r\n", "\n", "\r\r", "\n\r"};
  for (qsizetype i = 0; i < lines.size(); ++i) {
    mixed += lines[i];
    // The last line gets no end, so the loader must also take a line that stops with the text.
    if (i + 1 < lines.size()) mixed += ends[i % 7];
  }
  for (const QString& text : {crlf, cr, mixed}) EXPECT_EQ(DumpOfText(text), expected);
}

// Each case starts with the same small area and adds the lines under test.
TEST(LoaderTest, KeyLineRules) {
  // The expected texts show areas in sorted order, so a Heide added after Moor is printed before
  // it. An empty area name gives a bare line end and sorts first; an empty type name leaves two
  // blanks before the occurrence, as in "  0". Lines after a new GEBIET and before its first TYP
  // reach neither the new area nor the last type of the area before.
  const struct {
    const char* name;
    QString lines;
    QString expected;
  } cases[] = {
      {"blanks and tabs around the key and =", "  \tTYP\t=\tMoos  ", "Moor\n Moos 0\n"},
      {"lower and mixed case", "typ=Moos\nSehr häufig=Torf\nvorkommen=sehr selten",
       "Moor\n Moos 4\n  0: Torf\n"},
      {"key is a prefix", "TYPEN=Moos\nSeltenheiten=Torf", "Moor\n Moos 0\n  3: Torf\n"},
      {"value after the first =", "TYP=a=b", "Moor\n a=b 0\n"},
      {"area key with text before =", "GEBIET Nord=Heide\nTYP=Beeren",
       "Heide\n Beeren 0\nMoor\n"},
      {"no = gives the empty value",
       "TYP=Moos\nVORKOMMEN=Selten\nVORKOMMEN\nSELTEN\nTYP\nGEBIET",
       "\nMoor\n Moos 0\n  0\n"},
      {"items before the first TYP of an area",
       "VORKOMMEN=Selten\nSELTEN=Torf\nTYP=Moos", "Moor\n Moos 0\n"},
      {"GEBIET keeps the current type", "TYP=Moos\nGEBIET=Heide\nSELTEN=Torf\nVORKOMMEN=Selten",
       "Heide\nMoor\n Moos 0\n"},
      {"lines add up, the last occurrence counts",
       "TYP=Moos\nSELTEN=a, b\nVORKOMMEN=Selten\nSELTEN=b,c\nVORKOMMEN=weitere",
       "Moor\n Moos 5\n  3: a|b|b|c\n"},
      {"every class key", "TYP=Moos\nSEHR HÄUFIG=a\nHÄUFIG=b\nGELEGENTLICH=c\nSELTEN=d\n"
                          "SEHR SELTEN=e\nWEITERE=f",
       "Moor\n Moos 0\n  0: a\n  1: b\n  2: c\n  3: d\n  4: e\n  5: f\n"},
      {"blank runs and tabs inside values", "TYP=Torf  moos\nSELTEN=rote\tBeere, a \t b",
       "Moor\n Torf moos 0\n  3: rote Beere|a b\n"},
      {"occurrence with a tab or two blanks inside", "TYP=Moos\nVORKOMMEN=Sehr\t \tselten",
       "Moor\n Moos 4\n"},
      {"unknown occurrence", "TYP=Moos\nVORKOMMEN=Selten\nVORKOMMEN=ab und zu", "Moor\n Moos 0\n"},
      {"ignored lines", "[Moor]\n;TYP=x\n# TYP=x\nNotiz: TYP=x\n=TYP\n  \n\t\nXTYP=x", "Moor\n"},
      {"a note that begins with a key word is a key line", "Typisch: nass", "Moor\n  0\n"},
      {"equal area names stay two areas", "GEBIET=Moor\nTYP=Torf", "Moor\nMoor\n Torf 0\n"},
      {"types stay in file order", "TYP=Zunder\nTYP=Asche\nTYP=Moos",
       "Moor\n Zunder 0\n Asche 0\n Moos 0\n"},
  };
  for (const auto& c : cases) {
    // The leading GEBIET line gives each case a current area; without it the TYP lines would be
    // dropped and the cases would test nothing.
    EXPECT_EQ(DumpOfText("GEBIET=Moor\n" + c.lines), c.expected) << c.name;
  }
}

// The first three lines have no area and the SELTEN after GEBIET=Moor has no type, so of the item
// and occurrence lines nothing is kept. The Moos in the result comes from the last line.
TEST(LoaderTest, LinesBeforeTheFirstAreaChangeNothing) {
  EXPECT_EQ(DumpOfText("TYP=Moos\nVORKOMMEN=Selten\nSELTEN=Torf\nGEBIET=Moor\nSELTEN=Torf\n"
                       "TYP=Moos"),
            "Moor\n Moos 0\n");
  // With no GEBIET line at all there is no area to print, so the dump is empty.
  EXPECT_EQ(DumpOfText("TYP=Moos\nSELTEN=Torf"), "");
}

// Types move with their area when areas are sorted, but b stays before a inside Moor. MOOR and
// Moor differ only in case and still have a fixed order, MOOR first, although Moor was read first.
TEST(LoaderTest, AreasAreSortedAndTypesKeepTheirOrder) {
  EXPECT_EQ(DumpOfText("GEBIET=Moor\nTYP=b\nTYP=a\nGEBIET=MOOR\nGEBIET=heide\nTYP=z\nTYP=y"),
            "heide\n z 0\n y 0\nMOOR\nMoor\n b 0\n a 0\n");
}

TEST(LoaderTest, Utf8FilesAreDecodedAsUtf8AndOthersByteByByte) {
  const QByteArray utf8 =
      QStringLiteral("GEBIET=Küste\nTYP=Muscheln\nVORKOMMEN=Häufig\nHÄUFIG=Herzmuschel\n"
                     "SEHR HÄUFIG=Miesmuschel\nSELTEN=Bernstein, Seeigel\n")
          .toUtf8();
  // All the UTF-8 variants must give this one text, whose classes 0 and 1 appear only if the Ä in
  // the keys was decoded correctly.
  const QString read = QStringLiteral(
      "Küste\n Muscheln 1\n  0: Miesmuschel\n  1: Herzmuschel\n  3: Bernstein|Seeigel\n");
  // In the last case the added line is a note and brings no entry itself; its byte F6 only changes
  // how the rest is decoded. VORKOMMEN is still found, but its value Häufig no longer matches, so
  // the occurrence is 0, and of the three item lines only SELTEN is left.
  const struct {
    const char* name;
    QByteArray bytes;
    QString expected;
  } cases[] = {
      {"UTF-8", utf8, read},
      {"UTF-8 with byte order mark", "\xEF\xBB\xBF" + utf8, read},
      {"byte order mark before the first key", "\xEF\xBB\xBFGEBIET=Moor", "Moor\n"},
      // One Windows-1252 byte makes the whole file Windows-1252: ü is then the two characters
      // of C3 BC, and the keys with Ä are not recognised.
      {"UTF-8 with a Windows-1252 byte", utf8 + "; sch\xF6n\n",
       QStringLiteral("K\u00C3\u00BCste\n Muscheln 0\n  3: Bernstein|Seeigel\n")},
  };
  for (const auto& c : cases) EXPECT_EQ(DumpOfBytes(c.bytes), c.expected) << c.name;
}

TEST(LoaderTest, AnsiBytesAndTheirTextLoadAlike) {
  // FC, C4 and E4 are ü, Ä and ä. 84 and 93 are the quotation marks „ and “ in Windows-1252 but
  // control characters in Latin-1, so they tell the two encodings apart.
  QByteArray bytes = "GEBIET=K\xFCste\r\nTYP=Muscheln\r\nVORKOMMEN=H\xC4UFIG\r\n"
                     "H\xE4ufig=Herzmuschel\r\nSEHR H\xC4UFIG=Miesmuschel, \x84Stein\x93\r\n";
  const QString expected = QStringLiteral(
      "K\u00FCste\n Muscheln 1\n  0: Miesmuschel|\u201EStein\u201C\n  1: Herzmuschel\n");
  EXPECT_EQ(DumpOfBytes(bytes), expected);
  // The same content goes in by three routes, as bytes, as decoded text and as a file on disk, and
  // all must end in the same dump.
  EXPECT_EQ(DumpOfText(mString::DecodeAnsi(bytes)), expected);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath("suche.ini"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // Closing flushes the written bytes, so the loader, which opens the file by name, sees all of
  // them.
  file.close();
  Catalogue catalogue;
  LoadCatalogue(catalogue, file.fileName());
  EXPECT_EQ(Dump(catalogue), expected);
}

TEST(LoaderTest, MissingOrEmptyFileGivesAnEmptyCatalogue) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The first path is never created, and the second names a folder, which cannot be read as a
  // file. Both must leave the catalogue empty rather than fail.
  for (const QString& path : {dir.filePath("suche.ini"), dir.path()}) {
    Catalogue catalogue;
    LoadCatalogue(catalogue, path);
    EXPECT_EQ(catalogue.AreaCount, 0);
    EXPECT_TRUE(catalogue.Areas.isEmpty());
  }
  for (const char* text : {"", "\r\n", " ", "\n\n\n"}) EXPECT_EQ(DumpOfText(text), "");
}

// The loader does not clear its target: Wald, added beforehand, stays, and the loaded Heide is
// sorted in ahead of it.
TEST(LoaderTest, LoadingAddsToTheCatalogue) {
  Catalogue catalogue;
  catalogue.AddArea("Wald");
  LoadCatalogueText(catalogue, "GEBIET=Heide\nTYP=Beeren");
  EXPECT_EQ(Dump(catalogue), "Heide\n Beeren 0\nWald\n");
}

// Items that come a few per line, the lines of two classes taking turns: every line adds to
// its class in order, the pools follow the classes, and the loaded lists keep no spare room.
TEST(LoaderTest, ItemsOfManyLinesAddUpAndLeaveNoSpareRoom) {
  // Beeren stays empty and Pilze, type 1, gets all the items, so items stored under the wrong type
  // would show in the checks below.
  QString text = "GEBIET=Heide\nTYP=Beeren\nTYP=Pilze\n";
  QStringList common, rare;
  // Each round adds two items to class 0 and one to class 3, in the order h0, h0b, s0, h1 and so
  // on. After 300 rounds there are 600 common and 300 rare items.
  for (int i = 0; i < 300; ++i) {
    text += QStringLiteral("SEHR H\u00C4UFIG=h%1, h%1b\nSELTEN=s%1\n").arg(i);
    common << QStringLiteral("h%1").arg(i) << QStringLiteral("h%1b").arg(i);
    rare << QStringLiteral("s%1").arg(i);
  }
  Catalogue catalogue;
  LoadCatalogueText(catalogue, text);
  ASSERT_EQ(catalogue.AreaCount, 1);
  // Capacity equal to the one loaded area shows that the room reserved while loading was given
  // back.
  EXPECT_EQ(catalogue.Areas.capacity(), 1);
  EXPECT_EQ(catalogue.ClassItems(0, 1, 0).Items(), common);
  EXPECT_EQ(catalogue.ClassItems(0, 1, 3).Items(), rare);
  EXPECT_EQ(catalogue.RangeItems(0, 1, 2).Items(), common);
  EXPECT_EQ(catalogue.RangeItems(0, 1, 3).Items(), common + rare);
  // Positions count from 0 through the joined classes: the 600 common items take 0 to 599, so 600
  // is the first rare one.
  EXPECT_EQ(catalogue.RangeItem(0, 1, 3, 600), "s0");
}

TEST(LoaderTest, ShippedSampleCatalogue) {
  const QString path = QStringLiteral(FUNDWURF_SOURCE_DIR "/data/suche.ini");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  // The raw bytes are checked apart from the load because the loader also accepts UTF-8, so a file
  // saved in the wrong encoding would still load.
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains('\xC4')) << "not Windows-1252: no byte C4 for \u00C4";
  EXPECT_FALSE(bytes.contains("\xC3\x84") || bytes.contains("\xC3\xA4")) << "saved as UTF-8";

  Catalogue catalogue;
  LoadCatalogue(catalogue, path);
  ASSERT_GE(catalogue.AreaCount, 5);
  bool occurrences[kClassCount] = {};
  bool classes[kClassCount] = {};
  bool umlautInArea = false;
  bool umlautInType = false;
  bool umlautInItem = false;
  int itemsInTwoClasses = 0;
  // Lists both cases of each umlaut because QString::contains is case-sensitive by default.
  const auto hasUmlaut = [](const QString& name) {
    for (const QChar c : QStringLiteral("\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF")) {
      if (name.contains(c)) return true;
    }
    return false;
  };
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const tArea& area = catalogue.Areas[a];
    umlautInArea |= hasUmlaut(area.Name);
    EXPECT_GE(area.TypeCount, 3) << area.Name.toStdString();
    EXPECT_LE(area.TypeCount, 6) << area.Name.toStdString();
    for (int t = 0; t < area.TypeCount; ++t) {
      const tType& type = area.Types[t];
      ASSERT_GE(type.Occurrence, 0);
      ASSERT_LT(type.Occurrence, kClassCount);
      occurrences[type.Occurrence] = true;
      umlautInType |= hasUmlaut(type.Name);
      // Every type can find something: its count die rolls at least one find, and the classes
      // that a W20 of 1 opens hold items.
      EXPECT_NE(type.Occurrence, kClassCount - 1) << type.Name.toStdString() << " never finds";
      const cList pool = catalogue.RangeItems(a, t, 5);
      EXPECT_GT(pool.Length(), 0) << type.Name.toStdString();
      // Counts for each item the classes it stands in, not how often it is listed: "seen" lets a
      // repeat within one class count once. An item twice in class 0 counts 1; one in classes 0
      // and 3 counts 2.
      QHash<QString, int> classesOfItem;
      for (int k = 0; k < kClassCount; ++k) {
        const cList items = catalogue.ClassItems(a, t, k);
        classes[k] |= items.Length() > 0;
        QSet<QString> seen;
        for (const QString& item : items.Items()) {
          if (!seen.contains(item)) ++classesOfItem[item];
          seen.insert(item);
        }
      }
      for (auto it = classesOfItem.cbegin(); it != classesOfItem.cend(); ++it) {
        // The comparison adds 1 or 0, so this is the number of items found in two or more classes
        // of the same type, summed over all types.
        itemsInTwoClasses += it.value() >= 2;
      }
      for (const QString& item : pool.Items()) {
        EXPECT_FALSE(item.isEmpty()) << type.Name.toStdString();
        umlautInItem |= hasUmlaut(item);
      }
    }
  }
  // Every occurrence that yields finds is used; „Weitere“ would make a type find nothing.
  for (int k = 0; k < kClassCount - 1; ++k) {
    EXPECT_TRUE(occurrences[k]) << "no type with occurrence " << k;
  }
  for (int k = 0; k < kClassCount; ++k) EXPECT_TRUE(classes[k]) << "no item of class " << k;
  EXPECT_GE(itemsInTwoClasses, 1) << "no find listed under two classes of one type";
  EXPECT_TRUE(umlautInArea);
  EXPECT_TRUE(umlautInType);
  EXPECT_TRUE(umlautInItem);

  // Every key starts some line, and some lines are notes that the loader ignores.
  const QStringList keys = {"GEBIET", "TYP", "VORKOMMEN", "SEHR H\u00C4UFIG", "H\u00C4UFIG",
                            "GELEGENTLICH", "SELTEN", "SEHR SELTEN", "WEITERE"};
  // Nine slots for the keys and a tenth, at index keys.size(), for lines that match none of them.
  int lines[10] = {};
  // Tabs become blanks first because TrimBlanks removes only U+0020; a key line indented with a
  // tab would otherwise be counted as a note.
  QString text = mString::DecodeAnsi(bytes).replace('\t', ' ');
  // "\r\n" stands first in the pattern so that the pair is taken as one line end. Empty pieces are
  // left out of the counts below.
  for (const QString& raw : text.split(QRegularExpression("\r\n|\r|\n"))) {
    const QString line = mString::TrimBlanks(raw);
    // No key is the beginning of another one, so at most one key matches a line and the order of
    // the list does not matter. When none matches, the search stops at keys.size(), the slot for
    // notes.
    int key = 0;
    while (key < keys.size() && !mString::StartsWith(line, keys[key])) ++key;
    if (!line.isEmpty()) ++lines[key];
  }
  for (int key = 0; key < keys.size(); ++key) EXPECT_GT(lines[key], 0) << keys[key].toStdString();
  EXPECT_GE(lines[keys.size()], 3) << "notes";
}

TEST(LoaderBadInputTest, NulAndControlBytesAreKeptAsCharacters) {
  const char raw[] = "GEBIET=Mo\0or\n\0TYP=x\nTYP=\x81\x8D\x8F\x90\x9D\x80\x9F\x01\n";
  // The explicit length keeps the NULs inside the text, where a plain char pointer would stop at
  // the first; the minus 1 drops the NUL that ends the literal.
  QByteArray bytes(raw, sizeof raw - 1);
  bytes += "SELTEN=\x7F,\x1A\n";
  Catalogue catalogue;
  LoadCatalogueBytes(catalogue, bytes);
  ASSERT_EQ(catalogue.AreaCount, 1);
  // The length 5 counts the NUL as a character of the name; without it the expected text would end
  // after "Mo".
  EXPECT_EQ(catalogue.Areas[0].Name, QString::fromUtf16(u"Mo\0or", 5));
  ASSERT_EQ(catalogue.Areas[0].TypeCount, 1);  // the line that starts with NUL is no key line
  const tType& type = catalogue.Areas[0].Types[0];
  // 81, 8D, 8F, 90 and 9D have no character of their own in Windows-1252 and come out as the code
  // points of the same number, while 80 becomes U+20AC and 9F becomes U+0178.
  EXPECT_EQ(type.Name, QStringLiteral("\u0081\u008D\u008F\u0090\u009D\u20AC\u0178\u0001"));
  EXPECT_EQ(catalogue.ClassItems(0, 0, 3).Items(), QStringList({"\x7F", "\x1A"}));
  // Every byte survives decoding and encoding back.
  EXPECT_EQ(mString::EncodeAnsi(type.Name), QByteArray("\x81\x8D\x8F\x90\x9D\x80\x9F\x01"));
}

// Checks that the length of a line is not limited: nothing may be cut off, and the note, which is
// no key line, must leave no trace.
TEST(LoaderBadInputTest, OneVeryLongLine) {
  const qsizetype size = 4 * 1024 * 1024;
  // A note, an area name and an item line, each one line of a few megabytes.
  QByteArray note(size, 'x');
  QByteArray name = "GEBIET=" + QByteArray(size, 'y');
  QByteArray items = "TYP=Sand\nSELTEN=";
  // Each piece ends in a comma, so after the last one an empty piece remains: 200000 times Korn
  // and one empty item make 200001. The blanks and the tab before each comma must be trimmed away.
  for (int i = 0; i < 200000; ++i) items += "Korn  \t,";
  Catalogue catalogue;
  LoadCatalogueBytes(catalogue, note + "\n" + name + "\n" + items);
  ASSERT_EQ(catalogue.AreaCount, 1);
  EXPECT_EQ(catalogue.Areas[0].Name.size(), size);
  ASSERT_EQ(catalogue.Areas[0].TypeCount, 1);
  const cList pool = catalogue.RangeItems(0, 0, 5);
  ASSERT_EQ(pool.Length(), 200001);
  EXPECT_EQ(pool.GetItem(0), "Korn");
  // The empty piece after the last comma is kept as an item, unlike a class line whose whole value
  // is empty, which adds none.
  EXPECT_EQ(pool.GetItem(200000), "");
}

TEST(LoaderBadInputTest, HundredThousandAreas) {
  QByteArray bytes;
  // The names use the numbers 0 to 9999, so each number comes up ten times; i = 7 and i = 10007
  // both give 7. The sort therefore meets many equal names.
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    // Many ties: ten spellings of each name.
    bytes += "GEBIET=" + QByteArray(i % 2 ? "moor " : "MOOR ") + QByteArray::number(i % 10000) +
             "\r\nTYP=T" + QByteArray::number(i) + "\r\nSELTEN=a\r\n";
  }
  Catalogue catalogue;
  LoadCatalogueBytes(catalogue, bytes);
  ASSERT_EQ(catalogue.AreaCount, n);
  ASSERT_EQ(catalogue.Areas.size(), n);
  // Order is judged by a collator of the user's locale that ignores case, not by code units.
  // Neighbours may compare equal, hence ASSERT_LE; an assertion that stops at the first wrong pair
  // avoids thousands of messages.
  QCollator collator(UserLocale());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (int i = 1; i < n; ++i) {
    ASSERT_LE(collator.compare(catalogue.Areas[i - 1].Name, catalogue.Areas[i].Name), 0) << i;
  }
  // The last area after sorting still has its type and item, so the contents moved together with
  // the name.
  EXPECT_EQ(catalogue.RangeItems(n - 1, 0, 5).ToString(","), "a");
}

TEST(LoaderTest, NoAreasMessageSaysWhyForEachWayTheLoadEnded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString missing = dir.filePath(QStringLiteral("fehlt.ini"));
  const QString empty = dir.filePath(QStringLiteral("leer.ini"));
  QFile file(empty);
  // Opening for writing and closing at once creates a file of zero bytes, which can be read but
  // names no area.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const struct {
    QString path;
    QString message;
  } cases[] = {
      {missing, QStringLiteral("Keine Gebiete gefunden \u2013 erwartet in: ") + missing},
      {dir.path(), QStringLiteral("Keine Gebiete gefunden \u2013 \u201E") + dir.path() +
                       QStringLiteral("\u201C ist keine gew\u00F6hnliche Datei (Ordner).")},
      {empty, QStringLiteral("Keine Gebiete gefunden \u2013 die Datei \u201E") + empty +
                  QStringLiteral("\u201C nennt kein Gebiet.")},
  };
  for (const auto& c : cases) {
    Catalogue catalogue;
    // What LoadCatalogue returns tells NoAreasMessage how the load ended. The catalogue is empty
    // in all three cases and could not tell them apart.
    EXPECT_EQ(NoAreasMessage(LoadCatalogue(catalogue, c.path), c.path), c.message);
  }
}


// A BOM that begins a line of a UTF-8 file is a character of that line, as when the whole text
// is decoded at once: the line's key is then no key. Only the file's own BOM is passed over.
TEST(LoaderTest, ABomThatBeginsALineIsPartOfIt) {
  // The second line begins with U+FEFF and so is no key line: Küste adds no area, and the TYP line
  // after it still belongs to Heide.
  const QByteArray bytes =
      "\xEF\xBB\xBFGEBIET=Heide\n\xEF\xBB\xBFGEBIET=K\xC3\xBCste\nTYP=Beeren\nSEHR H\xC3\x84UFIG=Blaubeere\n";
  // mid(3) cuts off the three bytes of the file's own mark, so the reference text begins directly
  // with GEBIET.
  EXPECT_EQ(DumpOfBytes(bytes), DumpOfText(QString::fromUtf8(bytes.mid(3))));
  Catalogue catalogue;
  LoadCatalogueBytes(catalogue, bytes);
  ASSERT_EQ(catalogue.AreaCount, 1);
  EXPECT_EQ(catalogue.Areas.at(0).Name, QStringLiteral("Heide"));
  EXPECT_EQ(catalogue.Areas.at(0).TypeCount, 1);
}

}  // namespace
}  // namespace mArea
