// SPDX-License-Identifier: GPL-3.0-or-later
// The journal on the command line: `--roll … --journal` appends a press as the window's journal
// holds it, and `--journal DATEI` writes the report of a journal.
#include "app/journal_command.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "app/roll_command.h"
#include "attempts/attempt_register.h"
#include "attempts/journal.h"
#include "attempts/report.h"
#include "catalogue/loader.h"
#include "files/testing/file_bytes.h"
#include "search/random_source.h"
#include "search/testing/print_qstring.h"
#include "search/testing/scripted_random_source.h"

namespace {

using testing_files::ReadBytes;
using testing_files::WriteBytes;

const char kCatalogue[] =
    "GEBIET=Heide\nTYP=Beeren\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Blaubeere,Brombeere\n"
    "SELTEN=Moltebeere\nTYP=Pilze\nVORKOMMEN=Gelegentlich\nGELEGENTLICH=Steinpilz,Birkenpilz\n"
    "GEBIET=Moor\nTYP=Moos\nWEITERE=Torfmoos\n";

// The type list of the window with no entry selected: the search takes all types.
class NoneSelected : public mArea::TypeList {
 public:
  explicit NoneSelected(const mArea::tArea& area) : area_(area) {}
  int Count() const override { return area_.TypeCount; }
  QString Text(int i) const override { return area_.Types.at(i).Name; }
  bool Selected(int) const override { return false; }

 private:
  const mArea::tArea& area_;
};

// What one run of a form gave.
struct FormRun {
  int status = -1;
  QByteArray out;
  QString err;
};

class JournalCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mArea::SetRandomSource(nullptr);
    ASSERT_TRUE(WriteBytes(InDir("suche.ini"), QByteArray(kCatalogue)));
    ASSERT_TRUE(WriteBytes(InDir("output.html.template"), "<table>\r\n%innertable%</table>\n"));
    ASSERT_TRUE(mArea::LoadCatalogue(catalogue_, InDir("suche.ini")).Read());
  }

  QString InDir(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  mString::ProgramFiles Files() const { return mString::ProgramFiles::InFolder(dir_.path()); }

  FormRun Roll(const QStringList& arguments) const {
    FormRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = commandline::RunRollCommand(QStringList{"--roll"} + arguments, out, err, Files());
    return run;
  }
  FormRun Report(const QStringList& arguments) const {
    FormRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status =
        commandline::RunJournalCommand(QStringList{"--journal"} + arguments, out, err, Files());
    return run;
  }

  // Returns the journal of one press of „Auswürfeln:“ with `count` over all types of area `a`
  // with the dice at `seed`, as the window's session keeps it, appended to `before`.
  attempts::Journal WindowPress(int a, int count, std::uint64_t seed,
                                QList<mArea::tAttempt> before = {}) const {
    mArea::SeedRandomSource(seed);
    AttemptRegister reg;
    reg.Attempts = before;
    reg.AttemptCount = before.size();
    const RollResult rolled = reg.Roll(catalogue_, a, NoneSelected(catalogue_.Areas.at(a)), count);
    return attempts::Journal{seed, rolled.logs, reg.Attempts};
  }

  QTemporaryDir dir_;
  mArea::Catalogue catalogue_;
};

TEST_F(JournalCommandTest, APressIsAppendedAsTheWindowsJournalHoldsIt) {
  const QString journal = InDir("abend.fwj");
  const FormRun first = Roll({"Heide", "--attempts", "7", "--seed", "11", "--journal", journal});
  ASSERT_EQ(first.status, 0) << first.err.toStdString();
  const attempts::Journal pressed = WindowPress(0, 7, 11);
  EXPECT_EQ(ReadBytes(journal), attempts::JournalBytes(pressed));
  EXPECT_EQ(first.out, pressed.rollLog.join(QString()).toUtf8());

  // A second press appends its attempts; the log and the seed are those of the last press.
  const FormRun second = Roll({"Moor", "--attempts=2", "--seed=12", "--journal=" + journal});
  ASSERT_EQ(second.status, 0) << second.err.toStdString();
  EXPECT_EQ(ReadBytes(journal), attempts::JournalBytes(WindowPress(1, 2, 12, pressed.attempts)));
}

TEST_F(JournalCommandTest, TheReportOfAJournalIsTheReportOfItsAttempts) {
  const QString journal = InDir("abend.fwj");
  ASSERT_EQ(Roll({"Heide", "--attempts", "4", "--seed", "3", "--journal", journal}).status, 0);
  ASSERT_EQ(Roll({"Moor", "--seed", "4", "--journal", journal}).status, 0);
  AttemptRegister reg;
  reg.Attempts = WindowPress(1, 1, 4, WindowPress(0, 4, 3).attempts).attempts;
  reg.AttemptCount = reg.Attempts.size();
  const QString expected = InDir("erwartet.html");
  ASSERT_TRUE(attempts::WriteReport(reg, InDir("output.html.template"), expected));

  const FormRun toFile = Report({journal, "--report", InDir("bericht.html")});
  EXPECT_EQ(toFile.status, 0) << toFile.err.toStdString();
  EXPECT_EQ(toFile.out, QByteArray());
  EXPECT_EQ(ReadBytes(InDir("bericht.html")), ReadBytes(expected));

  // Pages need Qt's GUI application, which the program starts for --pdf alone; without it the
  // form says so rather than failing in Qt.
  const FormRun pdf = Report({journal, "--pdf", InDir("bericht.pdf")});
  EXPECT_EQ(pdf.status, 1);
  EXPECT_TRUE(pdf.err.startsWith(QStringLiteral("fundwurf: Fehler beim Speichern! ")))
      << pdf.err.toStdString();
  EXPECT_FALSE(QFile::exists(InDir("bericht.pdf")));
}

// A journal that cannot be read or named ends the form before anything is rolled or written,
// and stays as it was.
TEST_F(JournalCommandTest, AFaultyJournalIsToldWithItsLineAndLeftAsItWas) {
  const QByteArray damaged = "Fundwurf-Sitzung 1\nVersuch: H ()\nFarbe: rot\n";
  ASSERT_TRUE(WriteBytes(InDir("kaputt.fwj"), damaged));
  ASSERT_TRUE(WriteBytes(InDir("bericht.html"), "alt"));
  const QString kaputt = InDir("kaputt.fwj");
  const struct {
    bool roll;  // --roll Heide … rather than --journal …
    QStringList arguments;
    int status;
    QString message;  // in the message after "fundwurf: "
  } cases[] = {
      {true, {"--journal", kaputt}, 1, kaputt + ":3: Fehler: Unbekannter Schl\u00FCssel"},
      {false, {kaputt, "--report", InDir("bericht.html")}, 1, kaputt + ":3: Fehler: "},
      {false, {InDir("fehlt.fwj")}, 1, InDir("fehlt.fwj")},
      {false, {dir_.path()}, 1, dir_.path()},
      {true, {"--journal", "-"}, 2, "Eine Sitzung wird gelesen und geschrieben"},
      {false, {"-"}, 2, "Eine Sitzung wird gelesen und geschrieben"},
      {true, {"--journal="}, 2, "Die Option \u201E--journal\u201C braucht einen Dateinamen."},
      {false, {kaputt, "--report="}, 2, "Die Option \u201E--report\u201C braucht einen Dateinamen."},
      {false, {}, 2, "Die Option \u201E--journal\u201C braucht einen Wert."},
      {false, {kaputt, "--attempts", "2"}, 2, "unbekannte Option \u201E--attempts\u201C"},
      {true, {"--pdf="}, 2, "Die Option \u201E--pdf\u201C braucht einen Dateinamen."},
  };
  mArea::ScriptedRandomSource random;  // a draw would throw: nothing may be rolled
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const FormRun run = c.roll ? Roll(QStringList{"Heide"} + c.arguments) : Report(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("fundwurf: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_EQ(ReadBytes(kaputt), damaged);
    EXPECT_EQ(ReadBytes(InDir("bericht.html")), QByteArray("alt"));
  }
}

}  // namespace
