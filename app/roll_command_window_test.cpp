// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's roll against the real window: the same press with the same seed gives the
// same roll log, byte for byte, --report the same file as "Druckansicht", and --journal the same
// journal as the window's session.
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "app/roll_command.h"
#include "attempts/journal.h"
#include "search/random_source.h"
#include "window/main_window.h"
#include "window/session_actions.h"
#include "window/testing/form_fixture.h"
#include "window/testing/opened_urls.h"
#include "window/testing/pressing.h"
#include "window/testing/stand_in_controls.h"

using commandline::RunRollCommand;

namespace {

// Copies the shipped file `name` of data/ into `directory`.
void CopyShipped(const char* name, const QString& directory) {
  const QString to = directory + QLatin1Char('/') + QString::fromLatin1(name);
  ASSERT_TRUE(QFile::copy(QStringLiteral(FUNDWURF_SOURCE_DIR "/data/") + name, to)) << name;
}

// Returns the row of the entry of `list` whose text is `text`, or -1.
int RowOf(const QListWidget* list, const QString& text) {
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text() == text) return i;
  }
  return -1;
}

class RollCommandWindowTest : public WindowTest<Form1> {
 protected:
  void SetUp() override {
    mArea::SetRandomSource(nullptr);
    CopyShipped("suche.ini", dir_.Path());
    CopyShipped("output.html.template", dir_.Path());
  }

  QTemporaryDir elsewhere_;
  OpenedUrls opened_;
};

TEST_F(RollCommandWindowTest, TheCommandLinePrintsWhatTheWindowShowsAndReportsWhatItPrints) {
  const struct {
    const char* area;
    QStringList types;
    int attempts;
    std::uint64_t seed;
  } cases[] = {
      {"Wald", {}, 5, 1},
      {"Gebirge", {"Kräuter", "Erze"}, 3, 18446744073709551615u},
      {"Küste", {"Treibgut"}, 40, 4294967296u},
      {"Moor", {"Fundstücke"}, 1, 0},
  };
  for (const auto& c : cases) {
    const QString area = QString::fromUtf8(c.area);
    SCOPED_TRACE(c.area);

    EXPECT_TRUE(shown_.Open(Shown::kActive, c.seed));
    Form1* form = shown_.window.get();
    auto* list1 = Control<QListWidget>(*form, "List1");
    auto* list2 = Control<QListWidget>(*form, "List2");
    ClickEntry(list1, RowOf(list1, area));
    bool first = true;
    for (const QString& type : c.types) {
      ClickEntry(list2, RowOf(list2, type), first ? Qt::NoModifier : Qt::ControlModifier);
      first = false;
    }
    RollOn(*form, QString::number(c.attempts));
    QTest::mouseClick(Control<QPushButton>(*form, "Command4"), Qt::LeftButton);
    ASSERT_EQ(form->Register().AttemptCount, c.attempts);

    // With a report the attempts are kept, without one only their logs are rolled.
    const QString report = elsewhere_.filePath(QStringLiteral("bericht.html"));
    for (const bool withReport : {true, false}) {
      SCOPED_TRACE(withReport);
      QByteArray out;
      QString err;
      QTextStream outStream(&out);
      QTextStream errStream(&err);
      QStringList arguments = {"--roll", area, "--types", c.types.join(','), "--attempts",
                               QString::number(c.attempts), "--seed", QString::number(c.seed)};
      if (withReport) arguments << "--report" << report;
      const int status = RunRollCommand(arguments, outStream, errStream, dir_.Path());
      EXPECT_EQ(status, 0);
      EXPECT_EQ(err, QString());
      EXPECT_EQ(out, form->RollLogText().toUtf8());
      EXPECT_TRUE(out.contains("\r\n"));
    }
    EXPECT_EQ(FileBytes(report), FileBytes(dir_.File(QStringLiteral("output.html"))));
  }
}

// The window's session journal and the command line's, after the same press with the same seed.
class RollCommandJournalTest : public WindowTest<MainWindow> {
 protected:
  RollCommandJournalTest() {
    mArea::SetRandomSource(nullptr);
    qputenv("XDG_STATE_HOME", state_.path().toLocal8Bit());
    CopyShipped("suche.ini", dir_.Path());
  }
  // The window's journal goes to the disk before the state folder goes.
  ~RollCommandJournalTest() override { shown_.window.reset(); }

  QTemporaryDir state_;
  QTemporaryDir elsewhere_;
};

TEST_F(RollCommandJournalTest, TheSamePressWritesTheSameJournalAsTheWindow) {
  ASSERT_TRUE(shown_.Open(Shown::kActive, 20240611));
  Form1& form = shown_.window->Form();
  auto* list1 = Control<QListWidget>(form, "List1");
  ClickEntry(list1, RowOf(list1, QStringLiteral("Wald")));
  RollOn(form, QStringLiteral("12"));
  shown_.window->Session().WaitForJournal();
  const QByteArray windows = FileBytes(attempts::LastSessionFile());
  ASSERT_TRUE(windows.startsWith("Fundwurf-Sitzung 1\nStartwert: 20240611\n"));

  const QString journal = elsewhere_.filePath(QStringLiteral("sitzung.fwj"));
  QByteArray out;
  QString err;
  QTextStream outStream(&out);
  QTextStream errStream(&err);
  EXPECT_EQ(RunRollCommand({"--roll", "Wald", "--attempts", "12", "--seed", "20240611",
                            "--journal", journal},
                           outStream, errStream, dir_.Path()),
            0);
  EXPECT_EQ(err, QString());
  EXPECT_EQ(FileBytes(journal), windows);
}

}  // namespace
