// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/roll_command.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/testing/failing_output.h"
#include "attempts/attempt_limits.h"
#include "catalogue/catalogue.h"
#include "files/testing/file_bytes.h"
#include "catalogue/mstring.h"
#include "search/random_source.h"
#include "search/testing/area_type_list.h"
#include "search/testing/print_qstring.h"
#include "search/testing/sample_coast.h"
#include "search/testing/scripted_random_source.h"

using commandline::RunRollCommand;

namespace {

using mArea::ScriptedRandomSource;

// The coast catalogue of search/testing/sample_coast.h as a file (Heide's Kräuter with an item).
const char kCatalogue[] =
    "GEBIET=Heide\r\nTYP=Kräuter\r\nVORKOMMEN=Sehr selten\r\nSEHR HÄUFIG=Heidekraut\r\n"
    "GEBIET=Küste\r\n"
    "TYP=Muscheln\r\nVORKOMMEN=Weitere\r\nSEHR HÄUFIG=Miesmuschel, Herzmuschel\r\n"
    "TYP=Steine\r\nVORKOMMEN=Häufig\r\nSEHR HÄUFIG=Kiesel, Sandstein\r\nHÄUFIG=Feuerstein\r\n"
    "GELEGENTLICH=Achat, Jaspis\r\nSEHR SELTEN=Bernstein\r\n"
    "TYP=Treibgut\r\nVORKOMMEN=Sehr selten\r\nSELTEN=Planke, Tauende\r\n"
    "GEBIET=Leer\r\n";

// What one run of the command gave.
struct CommandRun {
  int status = -1;
  QByteArray out;
  QString err;
};

class RollCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_files::WriteBytes(InDir("suche.ini"),
                                          mString::EncodeAnsi(QString::fromUtf8(kCatalogue))));
    ASSERT_TRUE(testing_files::WriteBytes(InDir("output.html.template"),
                                          "<table>\r\n%innertable%</table>\n"));
  }

  QString InDir(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // Runs the command with `arguments` over the program directory `directory` (this test's
  // unless given).
  CommandRun RollWith(const QStringList& arguments, const QString& directory = QString()) const {
    CommandRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = RunRollCommand(arguments, out, err, directory.isEmpty() ? dir_.path() : directory);
    return run;
  }

  QTemporaryDir dir_;
};

TEST_F(RollCommandTest, PrintsTheRollLogAsUtf8WithCrLf) {
  ScriptedRandomSource random(mArea::SteineScript());
  const CommandRun run = RollWith({"--roll", "Küste", "--types", "Steine"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, QString());
  EXPECT_EQ(run.out, (mArea::SteineLog() + "\r\n").toUtf8());
  EXPECT_TRUE(run.out.contains("W\xC3\xBCrfle W-2"));  // ü as UTF-8
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(RollCommandTest, RollsTheGivenNumberOfAttemptsOverTheTypesNamed) {
  ScriptedRandomSource random;
  for (int k = 0; k < 2; ++k) {
    for (float v : mArea::SteineScript()) random.Push(v);
    for (float v : mArea::TreibgutScript()) random.Push(v);
  }
  const QByteArray one = (mArea::SteineLog() + "\r\n" + mArea::TreibgutLog() + "\r\n").toUtf8();
  const CommandRun run =
      RollWith({"--roll=Küste", "--attempts=2", "--types", "Treibgut", "--types=Steine"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, one + one);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(RollCommandTest, TheSameSeedGivesTheSameLogAndAnotherSeedAnotherOne) {
  mArea::SetRandomSource(nullptr);
  const QStringList roll = {"--roll", "Küste", "--attempts", "20"};
  const CommandRun first = RollWith(roll + QStringList{"--seed", "4242"});
  const CommandRun again = RollWith(roll + QStringList{"--seed=4242"});
  const CommandRun other = RollWith(roll + QStringList{"--seed", "4243"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out.count("Steine: "), 20);
  EXPECT_EQ(again.out, first.out);
  EXPECT_NE(other.out, first.out);
  EXPECT_EQ(mArea::RandomSourceSeed(), 4243u);
}

// The attempts go through the register a few at a time; a choice of which only some fit into one
// press is rolled in presses that small, never refused for the size of a press.
TEST_F(RollCommandTest, RollsAChoiceOfWhichOnlyAFewAttemptsFitIntoAPress) {
  // One find at most, whose longest item makes an attempt's bound some 12 MB.
  const QString item(3000000, u'x');
  ASSERT_TRUE(testing_files::WriteBytes(
      InDir("suche.ini"), "GEBIET=Weite\r\nTYP=Sand\r\nVORKOMMEN=Sehr selten\r\nSEHR H\xC4UFIG=" +
                              item.toLatin1() + "\r\n"));
  mArea::Catalogue catalogue;
  catalogue.SetOccurrence(0, catalogue.AddType(catalogue.AddArea(u"Weite"), u"Sand"), 4);
  catalogue.AddClassItems(0, 0, item, 0);
  catalogue.BuildRanges();
  const qint64 fitting = attempts::kMaxPressBytes /
                         attempts::AttemptBytesBound(catalogue, 0, mArea::AreaTypeList(catalogue, 0));
  constexpr int kAttempts = 40;
  ASSERT_GE(fitting, 2);
  ASSERT_LT(fitting, kAttempts);

  ScriptedRandomSource random;
  for (int k = 0; k < kAttempts; ++k) {
    random.PushFace(1, 1);    // one find
    random.PushFace(20, 20);  // that finds nothing
  }
  const CommandRun run = RollWith({"--roll", "Weite", "--attempts", QString::number(kAttempts)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, QString());
  EXPECT_EQ(run.out.count("Sand: W\xC3\xBCrfle W1"), kAttempts);
  EXPECT_EQ(random.Remaining(), 0u);
}

// A choice of which not even one attempt fits into a press is refused before anything is rolled,
// whether the attempts are kept for a report or only their logs are printed.
TEST_F(RollCommandTest, AChoiceOfWhichNoAttemptFitsIsRefusedBeforeAnyRoll) {
  // Up to six finds of an item of 23 million characters: some 276 MB for one attempt's log.
  const QString item(23000000, u'x');
  ASSERT_TRUE(testing_files::WriteBytes(
      InDir("suche.ini"), "GEBIET=Weite\r\nTYP=Sand\r\nVORKOMMEN=Sehr h\xE4ufig\r\n"
                          "SEHR H\xC4UFIG=" + item.toLatin1() + "\r\n"));
  mArea::Catalogue catalogue;
  catalogue.SetOccurrence(0, catalogue.AddType(catalogue.AddArea(u"Weite"), u"Sand"), 0);
  catalogue.AddClassItems(0, 0, item, 0);
  catalogue.BuildRanges();
  const qint64 bound = attempts::AttemptBytesBound(catalogue, 0, mArea::AreaTypeList(catalogue, 0));
  ASSERT_GT(bound, attempts::kMaxPressBytes);

  ScriptedRandomSource random;  // a draw would throw: nothing may be rolled
  for (const bool withReport : {false, true}) {
    SCOPED_TRACE(withReport);
    QStringList arguments = {"--roll", "Weite", "--attempts", "3"};
    if (withReport) arguments << "--report" << InDir("bericht.html");
    const CommandRun run = RollWith(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QByteArray());
    const QString said = run.err;
    EXPECT_TRUE(said.startsWith(
        QStringLiteral("fundwurf: Ein Versuch mit dieser Auswahl br\u00E4uchte bis zu ")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("W\u00E4hlen Sie weniger Typen.\n")))
        << said.toStdString();
    EXPECT_EQ(said.count(u'\n'), 1);
    EXPECT_FALSE(QFileInfo::exists(InDir("bericht.html")));
  }
}

// A source that counts its draws and always gives the middle of the range.
class CountingRandomSource : public mArea::RandomSource {
 public:
  CountingRandomSource() { mArea::SetRandomSource(this); }
  ~CountingRandomSource() override { mArea::SetRandomSource(nullptr); }
  float Next() override {
    ++draws;
    return 0.5f;
  }
  long long draws = 0;
};

// The log goes out while the next attempts are rolled; once it cannot be written, the rolling
// stops long before its end, and the journal stays as it was.
TEST_F(RollCommandTest, AnOutputThatFailsStopsTheRollingWithExitStatusOne) {
  CountingRandomSource random;
  const QStringList roll = {"--roll", "Küste", "--attempts", "32767"};
  {
    QByteArray one;
    QTextStream out(&one);
    QString err;
    QTextStream errStream(&err);
    ASSERT_EQ(RunRollCommand(roll + QStringList{"--attempts", "1"}, out, errStream, dir_.path()),
              0);
  }
  const long long perAttempt = random.draws;
  ASSERT_GT(perAttempt, 0);

  for (const bool withJournal : {false, true}) {
    SCOPED_TRACE(withJournal);
    random.draws = 0;
    commandline::testing::FailingOutput failing;
    ASSERT_TRUE(failing.Opened());
    QTextStream& out = failing.Stream();
    QString err;
    QTextStream errStream(&err);
    const QString journal = InDir("abend.fwj");
    const QStringList arguments =
        withJournal ? roll + QStringList{"--journal", journal} : roll;
    EXPECT_EQ(RunRollCommand(arguments, out, errStream, dir_.path()), 1);
    EXPECT_EQ(out.status(), QTextStream::WriteFailed);
    EXPECT_EQ(failing.Held(), QByteArray("fest"));
    EXPECT_LT(random.draws, 32767 * perAttempt / 3);
    EXPECT_FALSE(QFileInfo::exists(journal));
  }
}

TEST_F(RollCommandTest, WrongCallsAndUnknownNamesPrintNothingAndExitWithTwo) {
  const struct {
    QStringList arguments;
    const char* message;  // the first line of the messages
  } cases[] = {
      {{"--roll"}, "fundwurf: Die Option „--roll“ braucht einen Wert."},
      {{"--roll", "Wald"},
       "fundwurf: Unbekanntes Gebiet „Wald“. Bekannte Gebiete: „Heide“, „Küste“, „Leer“"},
      {{"--roll", "Küste", "--types", "Steine,Moos"},
       "fundwurf: Unbekannter Typ „Moos“ im Gebiet „Küste“. Bekannte Typen: „Muscheln“, "
       "„Steine“, „Treibgut“"},
      {{"--roll", "Küste", "--attempts", "0"},
       "fundwurf: Ungültige Anzahl der Versuche „0“: erwartet wird eine ganze Zahl ab 1."},
      {{"--roll", "Küste", "--attempts", "-2"},
       "fundwurf: Ungültige Anzahl der Versuche „-2“: erwartet wird eine ganze Zahl ab 1."},
      {{"--roll", "Küste", "--attempts", "2,5"},
       "fundwurf: Ungültige Anzahl der Versuche „2,5“: erwartet wird eine ganze Zahl ab 1."},
      {{"--roll", "Küste", "--attempts", "99999999999"},
       "fundwurf: Ungültige Anzahl der Versuche „99999999999“: erwartet wird eine ganze Zahl ab "
       "1."},
      {{"--roll", "Küste", "--attempts", "32768"},
       "fundwurf: Die Versuchsliste fasst höchstens 32.767 Versuche."},
      {{"--roll", "Küste", "--seed", "zwölf"},
       "fundwurf: Ungültiger Startwert „zwölf“: erwartet wird eine ganze Zahl von 0 bis "
       "18446744073709551615."},
      {{"--roll", "Küste", "--report="},
       "fundwurf: Die Option „--report“ braucht einen Dateinamen."},
      {{"--roll", "Küste", "--farbe"}, "fundwurf: unbekannte Option „--farbe“"},
      {{"--roll", "Küste", "--re"}, "fundwurf: Die Option „--report“ braucht einen Wert."},
      {{"--roll", "Küste", "Heide"}, "fundwurf: --roll erwartet kein weiteres Argument: „Heide“"},
      {{"--roll", "Küste", "--", "Heide"},
       "fundwurf: --roll erwartet kein weiteres Argument: „Heide“"},
      // Names are exact: no blanks trimmed, no case folded.
      {{"--roll", " Küste"},
       "fundwurf: Unbekanntes Gebiet „ Küste“. Bekannte Gebiete: „Heide“, „Küste“, „Leer“"},
      {{"--roll", "küste"},
       "fundwurf: Unbekanntes Gebiet „küste“. Bekannte Gebiete: „Heide“, „Küste“, „Leer“"},
      {{"--roll", "Küste", "--types", "Steine, Treibgut"},
       "fundwurf: Unbekannter Typ „ Treibgut“ im Gebiet „Küste“. Bekannte Typen: „Muscheln“, "
       "„Steine“, „Treibgut“"},
  };
  ScriptedRandomSource random;  // a draw would throw: nothing may be rolled
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandRun run = RollWith(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(run.err.section('\n', 0, 0), QString::fromUtf8(c.message));
  }
}

TEST_F(RollCommandTest, ACatalogueThatCannotBeReadIsReportedWithItsReason) {
  QTemporaryDir missing;
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("suche.ini")));
  for (const QString& directory : {missing.path(), folder.path()}) {
    SCOPED_TRACE(directory.toStdString());
    const CommandRun run = RollWith({"--roll", "Küste"}, directory);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("fundwurf: ")));
    EXPECT_TRUE(run.err.contains(directory + QStringLiteral("/suche.ini"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Gebiet"))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1);
  }
}

TEST_F(RollCommandTest, WritesTheReportOfTheRolledAttemptsThroughTheTemplate) {
  ScriptedRandomSource random(mArea::SteineScript());
  const QString report = InDir("bericht.html");
  const CommandRun run = RollWith({"--roll", "Küste", "--types", "Steine", "--report", report});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, (mArea::SteineLog() + "\r\n").toUtf8());
  EXPECT_EQ(testing_files::ReadBytes(report),
            QByteArray("<table>\r\n"
                       "  <tr><th>Gebiet</th><th>#</th><th>Steine</th></tr>\r\n"
                       "  <tr><td>K\xFCste</td><td>1</td><td>Achat, Kiesel</td></tr>\r\n"
                       "</table>\n"));
}

// Without a template in the program folder the report is made from the shipped one, as the
// window makes it.
TEST_F(RollCommandTest, WithoutATemplateTheReportTakesTheShippedOne) {
  ScriptedRandomSource random(mArea::SteineScript());
  ASSERT_TRUE(QFile::remove(InDir("output.html.template")));
  const QString report = InDir("bericht.html");
  const CommandRun run = RollWith({"--roll", "Küste", "--types", "Steine", "--report", report});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  const QByteArray written = testing_files::ReadBytes(report);
  EXPECT_TRUE(written.contains("<td>Achat, Kiesel</td>")) << written.constData();
  EXPECT_TRUE(written.contains("<html")) << written.constData();
}

// A path the user names is written as a shell redirection writes it: through the link the
// user made, not over it.
TEST_F(RollCommandTest, TheReportGoesThroughALinkTheUserNamed) {
  ScriptedRandomSource random(mArea::SteineScript());
  const QString target = InDir("ziel.html");
  ASSERT_TRUE(QFile::link(target, InDir("verweis.html")));
  const CommandRun run =
      RollWith({"--roll", "Küste", "--types", "Steine", "--report", InDir("verweis.html")});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(testing_files::ReadBytes(target).contains("Achat, Kiesel"));
  EXPECT_TRUE(QFileInfo(InDir("verweis.html")).isSymLink());
}

TEST_F(RollCommandTest, AReportThatCannotBeWrittenSaysSoAfterTheLog) {
  ScriptedRandomSource random(mArea::SteineScript());
  const QString report = InDir("fehlt/bericht.html");
  const CommandRun run = RollWith({"--roll", "Küste", "--types", "Steine", "--report", report});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, (mArea::SteineLog() + "\r\n").toUtf8());
  // The reason names the folder that is missing.
  EXPECT_TRUE(run.err.startsWith("fundwurf: Fehler beim Speichern! ")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(InDir("fehlt").toUtf8())) << run.err.toStdString();
}

}  // namespace
