// SPDX-License-Identifier: GPL-3.0-or-later
// The codes of the findings, and `--check --format=json`: every kind the check finds has its
// own code, and the JSON document says finding for finding what the text says.
#include "app/finding_codes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "catalogue/catalogue_check.h"
#include "catalogue/finding_format.h"

namespace {

using commandline::FindingCode;

// Catalogues that each hold a kind of finding, with the code of that kind.
const struct {
  // The row with the NUL byte gives its length explicitly, because a QByteArray made from a plain
  // literal ends at the first NUL.
  QByteArray bytes;
  // Must be among the codes of the findings; the check may report others for the same bytes, such
  // as the one on the encoding.
  const char* code;
} kKinds[] = {
    {QByteArray("GEBIET=H\0x\nTYP=T\nSELTEN=a\n", 25), "nul-bytes"},
    {"GEBIET=H\x01x\nTYP=T\nSELTEN=a\n", "steuerzeichen"},
    {"GEBIET=H\x01\x02\nTYP=T\nSELTEN=a\n", "steuerzeichen"},
    {"GEBIETE=H\nTYP=T\nSELTEN=a\n", "schluessel-nicht-am-anfang"},
    {"GEBIET Heide\nTYP=T\nSELTEN=a\n", "notiz-ohne-zeichen"},
    {"GEBIET Heide\nTYP=T\nSELTEN=a\n", "gebiet-ohne-gleich"},
    {"GEBIET=H\nTYP\nSELTEN=a\n", "typ-ohne-gleich"},
    {"GEBIET=H\nTYP=T\nVORKOMMEN\nSELTEN=a\n", "vorkommen-ohne-gleich"},
    {"GEBIET=H\nTYP=T\nSELTEN\nSELTEN=a\n", "funde-ohne-gleich"},
    {"irgendwas\nGEBIET=H\nTYP=T\nSELTEN=a\n", "kein-eintrag"},
    {"!?=x\nGEBIET=H\nTYP=T\nSELTEN=a\n", "kein-schluessel"},
    {"GEBIET=H\nTYP=T\nSELTN=a\n", "unbekannter-schluessel"},
    {"GEBIET=\nTYP=T\nSELTEN=a\n", "gebiet-ohne-namen"},
    {"GEBIET=H\nTYP=\nSELTEN=a\n", "typ-ohne-namen"},
    {"TYP=T\nGEBIET=H\nTYP=T\nSELTEN=a\n", "typ-vor-gebiet"},
    {"GEBIET=H\nTYP=T\nSELTEN=a\nTYP=T\nSELTEN=b\n", "typ-doppelt"},
    {"SELTEN=a\nGEBIET=H\nTYP=T\nSELTEN=a\n", "zeile-vor-gebiet"},
    {"GEBIET=H\nSELTEN=a\nTYP=T\nSELTEN=a\n", "zeile-vor-typ"},
    {"GEBIET=H\nTYP=T\nVORKOMMEN=Selten\nVORKOMMEN=Selten\nSELTEN=a\n", "vorkommen-doppelt"},
    {"GEBIET=H\nTYP=T\nVORKOMMEN=\nSELTEN=a\n", "vorkommen-leer"},
    {"GEBIET=H\nTYP=T\nVORKOMMEN=Seltn\nSELTEN=a\n", "vorkommen-unbekannt"},
    {"GEBIET=H\nTYP=T\nSELTEN=\nSELTEN=a\n", "zeile-ohne-funde"},
    {"GEBIET=H\nTYP=T\nSELTEN=a,\n", "leerer-fund"},
    {"GEBIET=H\nTYP=T\nSELTEN=,a,\n", "leerer-fund"},
    {"GEBIET=H\nTYP=T\n", "typ-ohne-funde"},
    {"GEBIET=H\nTYP=T\nVORKOMMEN=Weitere\nSELTEN=a\n", "typ-findet-nie"},
    {"GEBIET=H\nGEBIET=G\nTYP=T\nSELTEN=a\n", "gebiet-ohne-typen"},
    {"GEBIET=H\nTYP=T\nSELTEN=a\nGEBIET=H\nTYP=T\nSELTEN=a\n", "gebiet-doppelt"},
    {"GEBIET=H\nTYP=T\nSELTEN=a\nGEBIET=h\nTYP=T\nSELTEN=a\n", "gebiet-doppelt-schreibung"},
    {"", "datei-leer"},
    {"; nur eine Notiz\n", "kein-gebiet"},
    {"\xFF\xFEG\0", "utf16"},
    {"GEBIET=H\nTYP=T\nSELTEN=a\n", "kodierung-ascii"},
    {"GEBIET=H\xE4\nTYP=T\nSELTEN=a\n", "kodierung-windows-1252"},
    {"GEBIET=H\xC3\xA4\nTYP=T\nSELTEN=a\n", "kodierung-utf8"},
    {"\xEF\xBB\xBFGEBIET=H\nTYP=T\nSELTEN=a\n", "kodierung-utf8-bom"},
    {"\xEF\xBB\xBFGEBIET=H\xE4\nTYP=T\nSELTEN=a\n", "kein-utf8"},
    {"GEBIET=H\xC3\xA4\nTYP=T\nSELTEN=\xE4\n", "utf8-gemischt"},
};

// Keeps the order of the findings and any repeated codes, so a comparison with a list of one code
// also proves that there was just one finding.
QStringList CodesOf(const QList<mArea::Finding>& findings) {
  QStringList codes;
  for (const mArea::Finding& finding : findings) codes.append(FindingCode(finding));
  return codes;
}

// The table of codes holds every kind of finding: each catalogue gets its kind's code, and no
// finding of any of them falls through to the code of none.
TEST(FindingCodesTest, EveryKindOfFindingHasItsOwnCode) {
  // A set, because "steuerzeichen" and "leerer-fund" have two rows each.
  QSet<QString> seen;
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.code);
    const QList<mArea::Finding> findings = mArea::CheckCatalogueBytes(k.bytes);
    const QStringList codes = CodesOf(findings);
    EXPECT_TRUE(codes.contains(QString::fromLatin1(k.code))) << codes.join(' ').toStdString();
    for (const mArea::Finding& finding : findings) {
      EXPECT_NE(FindingCode(finding), QString::fromLatin1(commandline::kOtherFindingCode))
          << finding.message.toStdString();
    }
    seen.insert(QString::fromLatin1(k.code));
  }
  // 38 rows less the two repeated codes make 36. Of the codes in the table, "weitere-meldungen" is
  // the one without a row here. A new kind needs a row above and a higher number here.
  EXPECT_EQ(seen.size(), 36);
  // A file that cannot be read, missing or not a file.
  QTemporaryDir dir;
  EXPECT_EQ(CodesOf(mArea::CheckCatalogueFile(dir.filePath(QStringLiteral("fehlt.ini")))),
            QStringList{"datei-fehlt"});
  // The directory itself exists but cannot be read as a file, so it must not be reported as
  // missing.
  EXPECT_EQ(CodesOf(mArea::CheckCatalogueFile(dir.path())), QStringList{"datei-unlesbar"});
  EXPECT_EQ(FindingCode(mArea::Finding{3, mArea::Severity::kNote, "Etwas Neues.", "x"}),
            QString::fromLatin1(commandline::kOtherFindingCode));
}

TEST(FindingCodesTest, SuggestsTheKeyOrClassThatIsMeant) {
  const struct {
    QByteArray bytes;
    // Picks the finding to look at among those that the bytes give.
    const char* code;
    // No value where the finding must suggest nothing: FARBE, for example, is unknown but gets no
    // key proposed.
    std::optional<QString> suggestion;
  } cases[] = {
      {"GEBIET=H\nTYP=T\nSELTN=a\n", "unbekannter-schluessel", QStringLiteral("SELTEN")},
      {"GEBIET=H\nTYP=T\nH\xC4UFG=a\n", "unbekannter-schluessel", QString::fromUtf8("HÄUFIG")},
      {"GEBIET=H\nTYP=T\nFARBE=rot\nSELTEN=a\n", "unbekannter-schluessel", std::nullopt},
      {"GEBIET=H\nTYP=T\nVORKOMMEN=Seltn\nSELTEN=a\n", "vorkommen-unbekannt",
       QStringLiteral("Selten")},
      {"GEBIET=H\nTYP=T\nSELTEN=a,\n", "leerer-fund", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    int found = 0;
    for (const mArea::Finding& finding : mArea::CheckCatalogueBytes(c.bytes)) {
      if (FindingCode(finding) != QLatin1String(c.code)) continue;
      ++found;
      EXPECT_EQ(commandline::FindingSuggestion(finding), c.suggestion) << finding.message.toStdString();
    }
    // Without this count a row whose code never turned up would pass, as the loop would have
    // compared nothing.
    EXPECT_EQ(found, 1);
  }
}

// What one run of --check gave.
struct CheckRun {
  int status = -1;
  QString out, err;
};

CheckRun Check(const QStringList& arguments) {
  CheckRun run;
  QTextStream out(&run.out);
  QTextStream err(&run.err);
  // Goes through the parser and the dispatch of the whole command line, so the tests also cover
  // how --format is read and where it may stand.
  run.status = commandline::RunInvocation(
      commandline::ParseCommandLine(QStringList{"--check"} + arguments), out, err);
  return run;
}

class CheckJsonTest : public ::testing::Test {
 protected:
  // Creates a file in the fixture's temporary directory and returns its path. The file is closed
  // when the function returns, so its content is on disk before the check opens it. EXPECT is used
  // since ASSERT works only in functions that return nothing.
  QString Write(const char* name, const QByteArray& bytes) const {
    const QString path = dir_.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
  }
  QTemporaryDir dir_;
};

// Joins many kinds of findings in one file, checks it once in each format, and rebuilds every text
// line from the JSON fields. A finding that is lost, reordered or worded differently in one format
// shows up as a difference.
TEST_F(CheckJsonTest, TextAndJsonAgreeFindingForFinding) {
  QByteArray bytes;
  for (const auto& k : kKinds) {
    // Rows starting with a byte order mark are left out, as the mark has its meaning only at the
    // start of a file.
    if (!k.bytes.startsWith('\xFF') && !k.bytes.startsWith('\xEF')) bytes += k.bytes;
  }
  // JSON must escape a tab wherever a message quotes it, and reading the document back must
  // restore it.
  bytes += "GEBIET=Tab\tx\nTYP=T\nSELTEN=a\n";
  const QString path = Write("alles.ini", bytes);
  const CheckRun text = Check({path});
  const CheckRun json = Check({"--format=json", path});
  EXPECT_EQ(json.status, text.status);
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.err, QString());

  QJsonParseError error;
  const QJsonObject document = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  EXPECT_EQ(document.value("file").toString(), path);
  EXPECT_TRUE(document.value("readable").toBool());
  // The text output ends with the summary; takeLast removes it below, which leaves one line for
  // each finding.
  QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(document.value("summary").toString(), lines.takeLast());
  const QJsonArray findings = document.value("findings").toArray();
  ASSERT_EQ(findings.size(), lines.size());
  // Keeps the comparison from passing on a file that gave hardly any findings.
  ASSERT_GT(findings.size(), 30);
  // Counted from the check directly, so the numbers in the document are not merely compared with
  // its own list.
  const mArea::SeverityCounts counts = mArea::CountSeverities(mArea::CheckCatalogueFile(path));
  for (int i = 0; i < findings.size(); ++i) {
    const QJsonObject f = findings.at(i).toObject();
    const QString where = f.value("line").isNull()
                              ? path
                              : QStringLiteral("%1:%2").arg(path).arg(f.value("line").toInt());
    // Gives the form path, line, kind and message, each set off by a colon.
    EXPECT_EQ(QStringLiteral("%1: %2: %3")
                  .arg(where, f.value("kind").toString(), f.value("message").toString()),
              lines.at(i));
    EXPECT_NE(f.value("code").toString(), QString::fromLatin1(commandline::kOtherFindingCode))
        << lines.at(i).toStdString();
  }
  const QJsonObject c = document.value("counts").toObject();
  EXPECT_EQ(c.value("Fehler").toInt(), counts.errors);
  EXPECT_EQ(c.value("Warnung").toInt(), counts.warnings);
  EXPECT_EQ(c.value("Hinweis").toInt(), counts.notes);
}

TEST_F(CheckJsonTest, CountsTheFindingsBeyondTheLimitAndTellsAnUnreadableFile) {
  QByteArray bytes = "GEBIET=Moor\nTYP=Moos\nSELTEN=a\n";
  // Each of these lines gives a note of its own, far more than are listed singly; the counts must
  // include them nonetheless.
  for (int i = 0; i < 100500; ++i) bytes += "Notiz\n";
  // This one line has two effects: its byte 0xC4 decides the encoding that is reported, and the
  // misspelt key gives the single warning. Standing last, it proves that counting goes on after
  // the limit is reached.
  bytes += "H\xC4UFG=a\n";
  // The format is a separate argument here and joined with "=" elsewhere; both spellings must
  // work.
  const CheckRun many = Check({"--format", "json", Write("viel.ini", bytes)});
  EXPECT_EQ(many.status, 1);
  const QJsonObject counts =
      QJsonDocument::fromJson(many.out.toUtf8()).object().value("counts").toObject();
  EXPECT_EQ(counts.value("Hinweis").toInt(), 100501);  // the notes and the encoding
  EXPECT_EQ(counts.value("Warnung").toInt(), 1);

  const QString missing = dir_.filePath(QStringLiteral("fehlt.ini"));
  // The option may also follow the path.
  const CheckRun unread = Check({missing, "--format=json"});
  // Tells a file that could not be read from the files above, which were read and gave status 1.
  EXPECT_EQ(unread.status, 2);
  EXPECT_TRUE(unread.err.startsWith(QStringLiteral("fundwurf: ") + missing)) << unread.err.toStdString();
  const QJsonObject document = QJsonDocument::fromJson(unread.out.toUtf8()).object();
  // The default is true, so a document without the key fails here instead of passing as
  // unreadable.
  EXPECT_FALSE(document.value("readable").toBool(true));
  // A script still gets a full document on standard output when reading fails, with the reason as
  // its first finding.
  EXPECT_EQ(document.value("findings").toArray().at(0).toObject().value("code").toString(),
            QStringLiteral("datei-fehlt"));

  // An unknown format is refused with nothing on standard output, so a script does not receive
  // half a document.
  const CheckRun wrong = Check({"--format=xml"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, QString());
  EXPECT_TRUE(wrong.err.startsWith(QString::fromUtf8(
      "fundwurf: Unbekanntes Format „xml“ für --check. Bekannte Formate: „text“, „json“")))
      << wrong.err.toStdString();
}

}  // namespace
