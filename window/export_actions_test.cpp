// SPDX-License-Identifier: GPL-3.0-or-later
// „Versuche exportieren…“ and „Protokoll speichern…“ through the real window, with the save
// dialog replaced by a stand-in that answers with a path.
#include "window/export_actions.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "attempts/attempts_csv.h"
#include "window/testing/coast_window.h"
#include "window/testing/pressing.h"

using window::ExportAttempts;
using window::SaveFileAsker;
using window::SaveRollLog;

namespace {

using mArea::kKueste;
using mArea::kSteine;

// What the save dialog was asked, and what it answers.
struct AskedDialog {
  // An empty answer stands for a cancelled dialog.
  QString answer;
  int asked = 0;
  QWidget* parent = nullptr;
  QString caption, proposal, filter;

  // The returned function writes into this object, which must therefore outlive it. Each call
  // overwrites the recorded arguments and raises `asked`, so the fields describe the last call.
  SaveFileAsker Asker() {
    return [this](QWidget* p, const QString& c, const QString& proposed, const QString& f) {
      ++asked;
      parent = p;
      caption = c;
      proposal = proposed;
      filter = f;
      return answer;
    };
  }
};

class ExportActionsTest : public CoastWindowTest {
 protected:
  void SetUp() override {
    Open();
    // Two attempts: Kiesel, then Achat.
    Choose(kKueste, {kSteine});
    // The random values have to be queued before Roll, which uses them up in this order: those for
    // 1 give the first attempt, those for 4 the second.
    for (int k : {1, 4}) {
      for (float v : SteineFinds(k)) random_.Push(v);
    }
    Roll(QStringLiteral("2"));
    // A fatal failure here keeps the test body from running on a register with other contents.
    ASSERT_EQ(Findings(), (QStringList{"Kiesel", "Achat"}));
  }

  // Runs after a failed assertion as well, and before `out_` is destroyed, so that the temporary
  // folder is writable again when it has to be removed.
  void TearDown() override { ::chmod(QFile::encodeName(out_.path()).constData(), 0755); }

  QString OutFile(const char* name) const { return out_.filePath(QString::fromLatin1(name)); }

  QTemporaryDir out_;
  AskedDialog dialog_;
};

TEST_F(ExportActionsTest, ExportsTheRegisterAsCsvToTheChosenFile) {
  dialog_.answer = OutFile("versuche.csv");
  EXPECT_TRUE(ExportAttempts(*form_, dialog_.Asker()));
  EXPECT_EQ(dialog_.asked, 1);
  EXPECT_EQ(dialog_.parent, form_.get());
  EXPECT_EQ(dialog_.caption, QStringLiteral("Versuche exportieren"));
  EXPECT_EQ(dialog_.proposal, QDir::home().filePath(QStringLiteral("Versuche.csv")));
  EXPECT_EQ(dialog_.filter, QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
  // The file starts with the UTF-8 byte order mark, then come the header and one line per attempt,
  // each ending in CR LF.
  EXPECT_EQ(FileBytes(dialog_.answer),
            QByteArray("\xEF\xBB\xBFNr;Gebiet;Steine\r\n1;K\xC3\xBCste;Kiesel\r\n"
                       "2;K\xC3\xBCste;Achat\r\n"));
  EXPECT_EQ(messages_.shown, QStringList());
}

TEST_F(ExportActionsTest, SavesTheRollLogAsUtf8WithCrLf) {
  dialog_.answer = OutFile("protokoll.txt");
  EXPECT_TRUE(SaveRollLog(*form_, dialog_.Asker()));
  EXPECT_EQ(dialog_.caption, QStringLiteral("Protokoll speichern"));
  EXPECT_EQ(dialog_.proposal, QDir::home().filePath(QStringLiteral("Protokoll.txt")));
  EXPECT_EQ(dialog_.filter, QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
  const QByteArray saved = FileBytes(dialog_.answer);
  // The first check ties the file to the window's log; the ones below pin the text itself, so a
  // fault shared by both sides would still show.
  EXPECT_EQ(saved, form_->RollLogText().toUtf8());
  EXPECT_TRUE(
      saved.startsWith("Steine: W\xC3\xBCrfle W-2 f\xC3\xBCr Anzahl der Vorkommen "
                       "(H\xC3\xA4ufig).\r\nErgebnis: 1\r\n\r\n"));
  EXPECT_TRUE(saved.endsWith("  --- Fund: Achat\r\n\r\n\r\n"));
  EXPECT_EQ(saved.count("\r\n"), saved.count("\n"));  // no bare LF
}

TEST_F(ExportActionsTest, TheLogIsSavedAsItStandsAfterTheUserEditedIt) {
  // The text is set with a bare line feed, yet the file is expected with CR LF, because
  // RollLogText writes each break that way.
  text1_->setPlainText(QStringLiteral("Notiz: Säbel\nzweite Zeile"));
  dialog_.answer = OutFile("protokoll.txt");
  EXPECT_TRUE(SaveRollLog(*form_, dialog_.Asker()));
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // "be" of "bel" would become part of \xA4.
  EXPECT_EQ(FileBytes(dialog_.answer), QByteArray("Notiz: S\xC3\xA4"
                                                  "bel\r\nzweite Zeile"));
}

TEST_F(ExportActionsTest, CancellingTheDialogWritesNothing) {
  dialog_.answer = QString();
  EXPECT_FALSE(ExportAttempts(*form_, dialog_.Asker()));
  EXPECT_FALSE(SaveRollLog(*form_, dialog_.Asker()));
  EXPECT_EQ(dialog_.asked, 2);
  // Not even an empty or temporary file may be left behind.
  EXPECT_EQ(QDir(out_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  // Cancelling is no error, so no message appears, although both commands return false.
  EXPECT_EQ(messages_.shown, QStringList());
}

TEST_F(ExportActionsTest, AFailedSaveSaysWhereAndWhyAndLeavesTheOldFile) {
  const struct {
    const char* name;
    // A function pointer carries no default arguments, so the asker has to be passed in the call
    // below.
    bool (*save)(Form1&, const SaveFileAsker&);
  } commands[] = {{"versuche.csv", ExportAttempts}, {"protokoll.txt", SaveRollLog}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    // The messages pile up over the passes; clearing them lets the size check below count those of
    // this command alone.
    messages_.shown.clear();
    dialog_.answer = OutFile(c.name);
    {
      // The inner block closes the file at its end, so the old content is on disk before the
      // command runs.
      QFile old(dialog_.answer);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("alt\r\n");
    }
    // A directory that grants nobody write permission: the file can be neither replaced nor
    // written into.
    ASSERT_EQ(::chmod(QFile::encodeName(out_.path()).constData(), 0555), 0);
    EXPECT_FALSE(c.save(*form_, dialog_.Asker()));
    ::chmod(QFile::encodeName(out_.path()).constData(), 0755);
    EXPECT_EQ(FileBytes(dialog_.answer), QByteArray("alt\r\n"));
    ASSERT_EQ(messages_.shown.size(), 1);
    // The expected message is the heading, an empty line, the path and the reason, which makes
    // indexes 0 to 3. A reason with breaks of its own would add lines, hence "at least" 4 below.
    const QStringList lines = messages_.shown.at(0).split('\n');
    // Fatal, because at(3) on a shorter list would abort the whole test program.
    ASSERT_GE(lines.size(), 4) << messages_.shown.at(0).toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Fehler beim Speichern!"));
    EXPECT_EQ(lines.at(1), QString());
    EXPECT_EQ(lines.at(2), QDir::toNativeSeparators(dialog_.answer));
    EXPECT_FALSE(lines.at(3).isEmpty());  // the reason
  }
  // A path in a folder that does not exist.
  messages_.shown.clear();
  // The folder "fehlt" is never created. This covers a failure where no old file exists, with the
  // permissions of `out_` already restored.
  dialog_.answer = OutFile("fehlt/versuche.csv");
  EXPECT_FALSE(ExportAttempts(*form_, dialog_.Asker()));
  ASSERT_EQ(messages_.shown.size(), 1);
  // Just the start is compared, since the wording of the reason after the path is left open.
  EXPECT_TRUE(messages_.shown.at(0).startsWith(QStringLiteral("Fehler beim Speichern!\n\n") +
                                               QDir::toNativeSeparators(dialog_.answer) + "\n"));
}

}  // namespace
