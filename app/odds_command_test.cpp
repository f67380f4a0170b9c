// SPDX-License-Identifier: GPL-3.0-or-later
// The command --odds: its options, its output as text and as CSV, and its refusals.
#include "app/odds_command.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "catalogue/mstring.h"
#include "search/testing/print_qstring.h"

using commandline::RunOddsCommand;

namespace {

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

class OddsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile file(Catalogue());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(mString::EncodeAnsi(QString::fromUtf8(kCatalogue)));
  }

  QString Catalogue() const { return dir_.filePath(QStringLiteral("suche.ini")); }

  Outcome Odds(const QStringList& arguments, const QString& catalogue = QString()) const {
    Outcome run{};
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = RunOddsCommand(arguments, out, err, catalogue.isNull() ? Catalogue() : catalogue);
    return run;
  }

  QTemporaryDir dir_;
};

TEST_F(OddsCommandTest, PrintsTheChosenTypesAsCsvForEveryWayOfWritingTheOptions) {
  const QString csv = QStringLiteral(
      "Typ;Fund;Klasse(n);Chance je Versuch;erwartete Anzahl;Chance in 3 Versuchen\n"
      "Treibgut;Planke;Selten;15,0 %;0,150;38,6 %\n"
      "Treibgut;Tauende;Selten;15,0 %;0,150;38,6 %\n"
      "Treibgut;(nichts);;70,0 %;0,700;97,3 %\n");
  const QStringList calls[] = {
      {"--odds", "Küste", "--types", "Treibgut", "--attempts", "3", "--csv"},
      {"--odds=Küste", "--types=Treibgut", "--attempts=3", "--csv"},
      {"--csv", "--attempts", "3", "--odds", "küste", "--types", " Treibgut ,"},
  };
  for (const QStringList& call : calls) {
    const Outcome run = Odds(call);
    EXPECT_EQ(run.status, 0) << call.join(u' ').toStdString();
    EXPECT_EQ(run.out, csv) << call.join(u' ').toStdString();
    EXPECT_EQ(run.err, QString());
  }
}

TEST_F(OddsCommandTest, PrintsAlignedTextOfAllTypesWithFiveAttemptsUnlessTold) {
  const Outcome run = Odds({"--odds", "Küste"});
  EXPECT_EQ(run.status, 0);
  const QStringList lines = run.out.split(u'\n');
  ASSERT_GT(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("Küste (Steine, Treibgut)"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Typ       Fund        Klasse(n)")));
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral("Chance in 5 Versuchen")));
  EXPECT_TRUE(run.out.contains(QStringLiteral(
      "Steine    Kiesel      Sehr häufig              35,4 %             0,420                 88,7 %\n")));
  EXPECT_TRUE(run.out.contains(QStringLiteral("\nKein Fund im ganzen Versuch: ")));
  // A count the roll cannot use rolls one attempt.
  for (const char* count : {"0", "-4", "viele"}) {
    EXPECT_TRUE(Odds({"--odds", "Heide", "--attempts", count})
                    .out.contains(QStringLiteral("Chance in 1 Versuch\n")))
        << count;
  }
}

TEST_F(OddsCommandTest, RefusesUnknownAreasTypesAndOptionsWithExitStatusTwo) {
  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"--odds", "Wald"},
       "fundwurf: Unbekanntes Gebiet „Wald“. Bekannte Gebiete: „Heide“, „Küste“\n"},
      {{"--odds", "Küste", "--types", "Steine,Muscheln"},
       "fundwurf: Unbekannter Typ „Muscheln“ in Küste. Bekannte Typen: „Steine“, „Treibgut“\n"},
      {{"--odds"}, "fundwurf: Zu --odds fehlt der Wert.\n"},
      {{"--odds", "Küste", "--runden", "3"}, "fundwurf: Unbekannte Angabe: --runden\n"},
      {{"--odds", "Küste", "--csv=ja"}, "fundwurf: Die Option --csv nimmt keinen Wert.\n"},
      {{"--types", "Steine"}, "fundwurf: Zu --odds fehlt der Name des Gebiets.\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = Odds(c.arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
  }
}

TEST_F(OddsCommandTest, SaysWhereItLookedWhenThereIsNoCatalogue) {
  const QString missing = dir_.filePath(QStringLiteral("fehlt/suche.ini"));
  const Outcome run = Odds({"--odds", "Küste"}, missing);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, QStringLiteral("fundwurf: Unbekanntes Gebiet „Küste“: keine Gebiete "
                                    "gefunden – erwartet in: ") + missing + u'\n');
}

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
