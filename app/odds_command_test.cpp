// SPDX-License-Identifier: GPL-3.0-or-later
// The command --odds: its options, its output as text and as CSV, and its refusals.
#include "app/odds_command.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/testing/failing_output.h"
#include "catalogue/mstring.h"
#include "search/testing/print_qstring.h"

using commandline::RunOddsCommand;

namespace {

// Treibgut has two finds of one class at 15 % each, which leaves 70 % for no find, so its rows can
// be worked out by hand. Küste stands first here, while the refusals below expect Heide first: the
// loaded order is not that of the file.
const char kCatalogue[] =
    "GEBIET=Küste\r\n"
    "TYP=Steine\r\nVORKOMMEN=Häufig\r\nSEHR HÄUFIG=Kiesel, Sandstein\r\nHÄUFIG=Feuerstein\r\n"
    "GELEGENTLICH=Achat, Jaspis\r\nSEHR SELTEN=Bernstein\r\n"
    "TYP=Treibgut\r\nVORKOMMEN=Sehr selten\r\nSELTEN=Planke, Tauende\r\n"
    "GEBIET=Heide\r\nTYP=Kräuter\r\nVORKOMMEN=Sehr selten\r\nSEHR HÄUFIG=Heidekraut\r\n";

// The outcome of one run of the command.
struct Outcome {
  int status;
  QString out;
  QString err;
};

// Gives each test a temporary folder of its own with the catalogue in it, and runs the command on
// it with both outputs caught as text.
class OddsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile file(Catalogue());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The source text is UTF-8, so it is converted before it is written. The file closes when
    // SetUp returns, which flushes the catalogue before a test reads it.
    file.write(mString::EncodeAnsi(QString::fromUtf8(kCatalogue)));
  }

  QString Catalogue() const { return dir_.filePath(QStringLiteral("suche.ini")); }

  Outcome Odds(const QStringList& arguments, const QString& catalogue = QString()) const {
    // The braces set `status` to 0. A QTextStream on a QString appends to it directly, so `run` is
    // complete on return without a flush.
    Outcome run{};
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // A null path means the fixture's catalogue; an empty path that is not null would be passed on
    // as given.
    run.status = RunOddsCommand(arguments, out, err, catalogue.isNull() ? Catalogue() : catalogue);
    return run;
  }

  QTemporaryDir dir_;
};

TEST_F(OddsCommandTest, PrintsTheChosenTypesAsCsvForEveryWayOfWritingTheOptions) {
  // For Planke, three attempts give 1 − 0,85³ = 0,386, and 15 are needed for 90 % because 0,85¹⁴ =
  // 0,103 is still above 0,1 and 0,85¹⁵ = 0,087 is not. The row for no find counts attempts that
  // find nothing: 1 − 0,3³ = 0,973, and 1 − 0,3² = 0,91 already reaches 90 % with two.
  const QString csv = QStringLiteral(
      "Typ;Fund;Klasse(n);Chance je Versuch;erwartete Anzahl;Chance in 3 Versuchen;"
      "Versuche für 90 %\n"
      "Treibgut;Planke;Selten;15,0 %;0,150;38,6 %;15\n"
      "Treibgut;Tauende;Selten;15,0 %;0,150;38,6 %;15\n"
      "Treibgut;(nichts);;70,0 %;0,700;97,3 %;2\n");
  // The last call also covers a free order of options, the shortened "--att", a trailing comma and
  // a type named twice; none of them may change the table.
  const QStringList calls[] = {
      {"--odds", "Küste", "--types", "Treibgut", "--attempts", "3", "--csv"},
      {"--odds=Küste", "--types=Treibgut", "--attempts=3", "--csv"},
      {"--odds", "Küste", "--csv", "--att", "3", "--types", "Treibgut,", "--types", "Treibgut"},
  };
  for (const QStringList& call : calls) {
    const Outcome run = Odds(call);
    EXPECT_EQ(run.status, 0) << call.join(u' ').toStdString();
    EXPECT_EQ(run.out, csv) << call.join(u' ').toStdString();
    EXPECT_EQ(run.err, QString());
  }
}

// A cell that begins with "=", "+", "-" or "@" gets an apostrophe in front, while "a=b" stays as
// it is because its "=" is not first. The first find also contains semicolons and quotes, so its
// cell is quoted and the quotes in it are doubled.
TEST_F(OddsCommandTest, CsvCellsThatASpreadsheetWouldRunAsFormulasAreDefused) {
  const QString hostile = dir_.filePath(QStringLiteral("feindlich.ini"));
  QFile file(hostile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // In "SELTEN==" the first "=" ends the key and the second belongs to the name of the find.
  file.write("GEBIET=Moor\nTYP=@Typ\nVORKOMMEN=Sehr selten\n"
             "SELTEN==HYPERLINK(\"http://x\";\"y\"), +1, -2, a=b\n");
  // Closed by hand because `file` is still in scope when the command reads the catalogue, and
  // buffered text might not be on disk yet.
  file.close();
  const Outcome run = Odds({"--odds", "Moor", "--attempts", "3", "--csv"}, hostile);
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  const QStringList lines = run.out.split(u'\n');
  // The heading and four rows are needed for the indexes below; an assertion stops the test before
  // it reads past the end.
  ASSERT_GE(lines.size(), 5) << run.out.toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("'@Typ;\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";")))
      << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("'@Typ;'+1;"))) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("'@Typ;'-2;"))) << lines[3].toStdString();
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("'@Typ;a=b;"))) << lines[4].toStdString();
}

TEST_F(OddsCommandTest, PrintsAlignedTextOfAllTypesWithFiveAttemptsUnlessTold) {
  const Outcome run = Odds({"--odds", "Küste"});
  EXPECT_EQ(run.status, 0);
  const QStringList lines = run.out.split(u'\n');
  ASSERT_GT(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("Küste (Steine, Treibgut)"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Typ       Fund        Klasse(n)")));
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral("Chance in 5 Versuchen  Versuche für 90 %")));
  // Kiesel needs 6 attempts for 90 %: 0,646⁵ = 0,113 is above 0,1 and 0,646⁶ = 0,073 is below. Its
  // expected count of 0,420 exceeds the chance of 35,4 % because one attempt can find it more than
  // once.
  EXPECT_TRUE(run.out.contains(QStringLiteral(
      "Steine    Kiesel      Sehr häufig              35,4 %             0,420                 88,7 %"
      "                  6\n")));
  EXPECT_TRUE(run.out.contains(QStringLiteral("\nKein Fund im ganzen Versuch: ")));
  // A single attempt takes the singular "Versuch" in the heading.
  EXPECT_TRUE(Odds({"--odds", "Heide", "--attempts", "1"})
                  .out.contains(QStringLiteral("Chance in 1 Versuch  Versuche für 90 %\n")));
}

TEST_F(OddsCommandTest, CountsTheAttemptsForTheTargetWithADecimalPointOrComma) {
  // Planke and Tauende 15 % per attempt: 0,85²⁸ > 0,01 ≥ 0,85²⁹; 0,85⁴² > 0,001 ≥ 0,85⁴³.
  const struct {
    const char* target;
    const char* header;
    const char* planke;
  } cases[] = {
      {"99", "Versuche für 99 %", "29"},
      {"99.9", "Versuche für 99,9 %", "43"},
      {"99,9", "Versuche für 99,9 %", "43"},
      {"0,5", "Versuche für 0,5 %", "1"},
  };
  // Both spellings of 99,9 must give the same heading with a comma and the same count. For 0,5 %
  // one attempt is enough, since a single one already has 15 %.
  for (const auto& c : cases) {
    const Outcome run = Odds({"--odds", "Küste", "--types", "Treibgut", "--csv", "--target", c.target});
    EXPECT_EQ(run.status, 0) << c.target;
    const QStringList lines = run.out.split(u'\n');
    ASSERT_GT(lines.size(), 2) << c.target;
    EXPECT_TRUE(lines[0].endsWith(u';' + QString::fromUtf8(c.header))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(u';' + QString::fromUtf8(c.planke))) << lines[1].toStdString();
  }
  const QString message = QStringLiteral(
      ": erwartet wird eine Zahl über 0 und unter 100 (Prozent, etwa 90 oder 99,9).\n");
  // "0" and "100" are the excluded bounds; the others break the pattern. "1e1" would be 10 to a
  // number parser, and " 90" shows that blanks are not trimmed. The message must quote the value
  // just as it was typed.
  for (const char* wrong : {"0", "100", "abc", "", "1e1", "-5", "9,5%", " 90", "1.2.3", "99,"}) {
    const Outcome run = Odds({"--odds", "Küste", "--target", wrong});
    EXPECT_EQ(run.status, 2) << wrong;
    EXPECT_EQ(run.out, QString()) << wrong;
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("fundwurf: Ungültige Zielchance „") +
                                   QString::fromUtf8(wrong) + u'“' + message))
        << run.err.toStdString();
  }
}

// "küste" differs from a known area only in case and is still refused, since names are compared
// exactly. The unknown type is listed alone, without the valid "Steine" typed beside it.
TEST_F(OddsCommandTest, RefusesUnknownAreasTypesAndOptionsWithExitStatusTwo) {
  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"--odds", "Wald"},
       "fundwurf: Unbekanntes Gebiet „Wald“. Bekannte Gebiete: „Heide“, „Küste“\n"},
      {{"--odds", "küste"},
       "fundwurf: Unbekanntes Gebiet „küste“. Bekannte Gebiete: „Heide“, „Küste“\n"},
      {{"--odds", "Küste", "--types", "Steine,Muscheln"},
       "fundwurf: Unbekannter Typ „Muscheln“ im Gebiet „Küste“. Bekannte Typen: „Steine“, "
       "„Treibgut“\n"},
      {{"--odds"}, "fundwurf: Die Option „--odds“ braucht einen Wert.\n"},
      {{"--odds", "Küste", "--runden", "3"}, "fundwurf: unbekannte Option „--runden“\n"},
      {{"--odds", "Küste", "--csv=ja"}, "fundwurf: Die Option „--csv“ nimmt keinen Wert.\n"},
      // The count is read as --roll reads it.
      {{"--odds", "Küste", "--attempts", "abc"},
       "fundwurf: Ungültige Anzahl der Versuche „abc“: erwartet wird eine ganze Zahl ab 1.\n"},
      {{"--odds", "Küste", "--attempts", " 3"},
       "fundwurf: Ungültige Anzahl der Versuche „ 3“: erwartet wird eine ganze Zahl ab 1.\n"},
      {{"--odds", "Küste", "--attempts", "0"},
       "fundwurf: Ungültige Anzahl der Versuche „0“: erwartet wird eine ganze Zahl ab 1.\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = Odds(c.arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    // Only the beginning is compared, so text after the message would not fail the test.
    EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
  }
}

TEST_F(OddsCommandTest, ACatalogueThatCannotBeReadIsReportedWithItsReason) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("ordner.ini")));
  // One path lies in a folder that does not exist, the other is itself a folder, so opening fails
  // for two different reasons.
  for (const QString& path : {dir_.filePath(QStringLiteral("fehlt/suche.ini")),
                              dir_.filePath(QStringLiteral("ordner.ini"))}) {
    const Outcome run = Odds({"--odds", "Küste"}, path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("fundwurf: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(path)) << run.err.toStdString();
    // The run must end at the failed reading. If it went on to look up the area in an empty
    // catalogue, the message would speak of an unknown "Gebiet" and hide the cause.
    EXPECT_FALSE(run.err.contains(QStringLiteral("Gebiet"))) << run.err.toStdString();
  }
}

TEST_F(OddsCommandTest, AFailedOutputStopsTheTableWithExitStatusOne) {
  // Runs both writers: "--attempts=5" only repeats the default and so gives the text table,
  // "--csv" the other one.
  for (const char* csv : {"--attempts=5", "--csv"}) {
    commandline::testing::FailingOutput failing;
    ASSERT_TRUE(failing.Opened());
    QTextStream& out = failing.Stream();
    QString err;
    QTextStream errStream(&err);
    EXPECT_EQ(RunOddsCommand({"--odds", "Küste", csv}, out, errStream, Catalogue()), 1) << csv;
    // The status shows that the stream itself failed, and the content checked next shows that no
    // part of the table was added.
    EXPECT_EQ(out.status(), QTextStream::WriteFailed);
    EXPECT_EQ(failing.Held(), QByteArray("fest"));
  }
}

// Uses no fixture but the catalogue in the source folder, so renaming the area Wald, its type
// Pilze or this find in that file breaks the test.
TEST(OddsCommandSampleTest, ReadsTheShippedCatalogue) {
  QString out;
  QString err;
  QTextStream outStream(&out);
  QTextStream errStream(&err);
  EXPECT_EQ(RunOddsCommand({"--odds", "Wald", "--types", "Pilze"}, outStream, errStream,
                           QStringLiteral(FUNDWURF_SOURCE_DIR "/data/suche.ini")),
            0);
  EXPECT_TRUE(out.startsWith(QStringLiteral("Wald (Pilze)\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("Fliegenpilz (giftig!)"))) << out.toStdString();
}

}  // namespace
