// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/journal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <mutex>

#include "attempts/attempt_limits.h"
#include "attempts/journal_writer.h"
#include "attempts/testing/attempt_fields.h"
#include "attempts/testing/register_records.h"
#include "files/testing/file_bytes.h"

namespace {

using attempts::Journal;
using mArea::tAttempt;
using testing_files::ReadBytes;
using testing_files::WriteBytes;

// A journal with what escapes must carry: blanks at the ends, backslashes, line breaks and
// controls inside a field, a lone surrogate, an attempt over an area without types, lists of
// unequal length, and a log whose last line has no line end.
Journal TrickyJournal() {
  Journal journal;
  // The largest unsigned 64-bit value, 2^64 - 1, which a reader going through a signed number
  // would lose.
  journal.seed = 18446744073709551615ULL;
  // The second entry begins with a line break, so the joined log holds an empty line between two
  // full ones, and its last line stays open.
  journal.rollLog = QStringList{QStringLiteral("Beeren: W1 = 1\r\n  W20 = 14: Häufig\r\n"),
                                QStringLiteral("\r\nRest \\ ohne Ende")};
  journal.attempts.append(Record(QStringLiteral(" Heide "),
                                 {{"Beeren", "Brombeere, Himbeere"}, {"Pilze", "(nichts)"}}));
  tAttempt odd;
  odd.Caption = QStringLiteral("A\\B\r\nC\tD\x7F");
  // The lone high surrogate is followed by "x" and so forms no pair, while the emoji is a proper
  // pair in UTF-16. UTF-8 can carry the second as it is but not the first, which needs an escape.
  odd.AreaName = QString(QChar(0xD800)) + QStringLiteral("x") + QString::fromUtf8("😀");
  // Four literal characters, a backslash and "x41". If the backslash were written without an
  // escape, reading would turn them into "A".
  odd.TypeNames.add(QStringLiteral("\\x41"));
  // Two findings for one type: a single blank and an empty text, which must come back as two
  // separate entries.
  odd.Findings.add(QStringLiteral(" "));
  odd.Findings.add(QString());
  journal.attempts.append(odd);
  tAttempt empty;
  empty.Caption = QStringLiteral("Öde ()");
  empty.AreaName = QStringLiteral("Öde");
  journal.attempts.append(empty);
  return journal;
}

// Compares the log as joined text, so a journal read back may cut it into list entries differently
// and still count as the same. Attempts are compared through Fields.
void ExpectSame(const Journal& a, const Journal& b) {
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.rollLog.join(QString()), b.rollLog.join(QString()));
  EXPECT_EQ(Fields(a.attempts), Fields(b.attempts));
}

// Compares the whole output byte for byte, which fixes the order of the lines: first line, seed,
// log, attempts, count. Each "Typ:" is followed by its "Funde:", and the log entry's CR LF ends up
// as the plain LF of its line.
TEST(JournalTest, WritesOneFieldALineAsAPersonReadsIt) {
  Journal journal;
  journal.seed = 42;
  journal.rollLog = QStringList{QStringLiteral("Beeren: 1 W20 = 14\r\n")};
  journal.attempts.append(
      Record(QStringLiteral("Heide"), {{"Beeren", "Brombeere"}, {"Pilze", "(nichts)"}}));
  EXPECT_EQ(attempts::JournalBytes(journal), QByteArray("Fundwurf-Sitzung 1\n"
                                                        "Startwert: 42\n"
                                                        "Protokoll: Beeren: 1 W20 = 14\n"
                                                        "Versuch: Heide (Beeren, Pilze)\n"
                                                        "Gebiet: Heide\n"
                                                        "Typ: Beeren\n"
                                                        "Funde: Brombeere\n"
                                                        "Typ: Pilze\n"
                                                        "Funde: (nichts)\n"
                                                        "Ende: 1\n"));
}

// Writes the tricky journal, reads it back and writes it again: equal fields show that nothing was
// lost, equal bytes that each journal has one written form here.
TEST(JournalTest, ReadsBackEveryFieldExactly) {
  const Journal journal = TrickyJournal();
  const QByteArray bytes = attempts::JournalBytes(journal);
  // The first blank after the colon separates key and value, the second belongs to the field. The
  // blank at the field's end is written as \x20, where it would otherwise be invisible.
  EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("Gebiet:  Heide\\x20\n")));
  for (const char* raw : {"\r\n", "\t", "\x7F"}) EXPECT_FALSE(bytes.contains(raw)) << raw;
  Journal read;
  QString reason;
  ASSERT_TRUE(attempts::ParseJournal(bytes, QStringLiteral("s.fwj"), &read, &reason))
      << reason.toStdString();
  ExpectSame(read, journal);
  EXPECT_EQ(attempts::JournalBytes(read), bytes);

  // Without a seed, and with CR LF line ends and a byte order mark from an editor.
  Journal noSeed = journal;
  // `read` still holds the seed from the first parse, so the comparison below also shows that a
  // journal without a seed clears it.
  noSeed.seed.reset();
  QByteArray edited = "\xEF\xBB\xBF" + attempts::JournalBytes(noSeed);
  // Line breaks inside fields are escaped, so each LF in the bytes is a line end and the
  // replacement leaves the field contents alone.
  edited.replace("\n", "\r\n");
  ASSERT_TRUE(attempts::ParseJournal(edited, QStringLiteral("s.fwj"), &read, &reason))
      << reason.toStdString();
  ExpectSame(read, noSeed);
}

// Runs a table of broken inputs, each with the line number the message must give and a piece of
// its text. Each case first loads a good journal, so that a failed parse has something it could
// spoil.
TEST(JournalTest, RefusesAFaultyJournalNamingTheLineAndKeepsWhatItHad) {
  const QByteArray good = "Fundwurf-Sitzung 1\nVersuch: H ()\nGebiet: H\nEnde: 1\n";
  struct Case {
    QByteArray bytes;
    // Counted from 1; an empty input has no line to point at and gives 0. A journal cut off before
    // "Ende:" gives its last line, 3 in the case of three lines.
    int line;
    const char* says;
  } cases[] = {
      {"", 0, "leer"},
      {"Fundwurf-Sitzung 2\nEnde: 0\n", 1, "Fassung 2"},
      {"Irgendwas\n", 1, "keine Fundwurf-Sitzung"},
      {"Fundwurf-Sitzung eins\n", 1, "Unbekannte Fassung"},
      {"Fundwurf-Sitzung 1\nVersuch: H ()\nGebiet: H\n", 3, "abgeschnitten"},
      {"Fundwurf-Sitzung 1\nVersuch: H ()\nGebiet: H\nEnde: 1", 4, "ohne Zeilenumbruch"},
      {"Fundwurf-Sitzung 1\nEnde: 2\n", 2, "passt nicht"},
      {"Fundwurf-Sitzung 1\nEnde: 0\nVersuch: X\n", 3, "Nach „Ende:“"},
      {"Fundwurf-Sitzung 1\nVersuch: H ()\nTyp: T\n", 3, "vor dem „Gebiet:“"},
      {"Fundwurf-Sitzung 1\nVersuch: H ()\nEnde: 1\n", 3, "fehlt die Zeile „Gebiet:“"},
      {"Fundwurf-Sitzung 1\nGebiet: H\n", 2, "vor dem ersten"},
      {"Fundwurf-Sitzung 1\nVersuch: H\nGebiet: H\nGebiet: H\n", 4, "schon ein"},
      {"Fundwurf-Sitzung 1\nFarbe: rot\n", 2, "Unbekannter Schlüssel „Farbe“"},
      {"Fundwurf-Sitzung 1\nohne Doppelpunkt\n", 2, "Schlüssel: Wert"},
      {"Fundwurf-Sitzung 1\nVersuch:X\n", 2, "Leerzeichen"},
      {"Fundwurf-Sitzung 1\nVersuch: \\q\n", 2, "Unbekannte Umschreibung"},
      {"Fundwurf-Sitzung 1\nVersuch: a\\x4\n", 2, "unvollständig"},
      {"Fundwurf-Sitzung 1\nVersuch: \\uD8ZZ\n", 2, "Hexadezimalziffern"},
      {"Fundwurf-Sitzung 1\nVersuch: a\\\n", 2, "Zeilenende"},
      {"Fundwurf-Sitzung 1\nVersuch: \xFF\xFE\n", 2, "UTF-8"},
      {"Fundwurf-Sitzung 1\nVersuch: a\tb\n", 2, "Steuerzeichen"},
      {"Fundwurf-Sitzung 1\nStartwert: -1\n", 2, "Startwert"},
      {"Fundwurf-Sitzung 1\nStartwert: 1\nStartwert: 1\n", 3, "einmal"},
      {"Fundwurf-Sitzung 1\nVersuch: H\nGebiet: H\nProtokoll: x\n", 4, "vor den Versuchen"},
      {"Fundwurf-Sitzung 1\nProtokollrest: x\nProtokoll: y\n", 3, "letzte Zeile"},
  };
  for (const Case& c : cases) {
    Journal journal;
    QString reason;
    ASSERT_TRUE(attempts::ParseJournal(good, QStringLiteral("/a/b.fwj"), &journal, &reason));
    EXPECT_FALSE(attempts::ParseJournal(c.bytes, QStringLiteral("/a/b.fwj"), &journal, &reason))
        << c.bytes.toStdString();
    // The message opens with path, line and "Fehler", for example "/a/b.fwj:2: Fehler: " for the
    // unknown key "Farbe" on the second line.
    EXPECT_TRUE(reason.startsWith(QStringLiteral("/a/b.fwj:%1: Fehler: ").arg(c.line)))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QString::fromUtf8(c.says))) << reason.toStdString();
    // The one attempt comes from `good`. A parser that emptied the journal before finding the
    // fault would leave 0 here.
    EXPECT_EQ(journal.attempts.size(), 1) << c.bytes.toStdString();
  }
}

// Checks both sides of the limit: a journal with exactly kMaxAttempts attempts is read, one with a
// single attempt more is refused.
TEST(JournalTest, RefusesMoreAttemptsThanTheListHolds) {
  Journal journal;
  journal.attempts.fill(Record(QStringLiteral("H"), {}), attempts::kMaxAttempts);
  QByteArray bytes = attempts::JournalBytes(journal);
  Journal read;
  QString reason;
  ASSERT_TRUE(attempts::ParseJournal(bytes, QStringLiteral("j"), &read, &reason));
  // Puts one more attempt before the closing line and raises the count to match, so the number of
  // attempts is the only thing wrong.
  bytes.replace(QByteArray("Ende: 32767\n"), QByteArray("Versuch: H ()\nGebiet: H\nEnde: 32768\n"));
  EXPECT_FALSE(attempts::ParseJournal(bytes, QStringLiteral("j"), &read, &reason));
  EXPECT_TRUE(reason.startsWith(QStringLiteral("j:%1: Fehler: Mehr als 32767").arg(2 + 2 * 32767)))
      << reason.toStdString();
}

// GoogleTest builds a new fixture for each test, so each gets an empty folder of its own, which
// QTemporaryDir removes at the end.
class JournalFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir_;
};

// Tries a folder, a missing file and a file that is too large. Each must be refused with its path
// in the reason.
TEST_F(JournalFileTest, ReadsOnlyRegularFilesOfTheirSizeAndNamesThem) {
  QString reason;
  Journal journal;
  journal.attempts.append(Record(QStringLiteral("H"), {}));
  EXPECT_FALSE(attempts::ReadJournalFile(dir_.path(), &journal, &reason));
  EXPECT_TRUE(reason.contains(dir_.path())) << reason.toStdString();
  EXPECT_FALSE(attempts::ReadJournalFile(Path("fehlt.fwj"), &journal, &reason));
  EXPECT_TRUE(reason.contains(Path("fehlt.fwj"))) << reason.toStdString();
  // One byte over the limit, sparse, so that it costs no disk.
  ASSERT_TRUE(WriteBytes(Path("gross.fwj"), "Fundwurf-Sitzung 1\n"));
  ASSERT_TRUE(QFile::resize(Path("gross.fwj"), attempts::kMaxJournalBytes + 1));
  EXPECT_FALSE(attempts::ReadJournalFile(Path("gross.fwj"), &journal, &reason));
  EXPECT_TRUE(reason.contains(Path("gross.fwj"))) << reason.toStdString();
  // Still the attempt put in at the start, after three refused reads into the same journal.
  EXPECT_EQ(journal.attempts.size(), 1);
}

// Follows one file through creation, a second append, damage and a full list. Both refusals must
// leave the bytes on disk unchanged.
TEST_F(JournalFileTest, AppendsPressesCreatingTheJournalAndKeepsAFaultyOneAsItWas) {
  const QString path = Path("abend.fwj");
  QString reason;
  const QList<tAttempt> first{Record(QStringLiteral("Heide"), {{"Beeren", "Brombeere"}})};
  const QList<tAttempt> second{Record(QStringLiteral("Moor"), {{"Moos", "(nichts)"}}),
                               Record(QStringLiteral("Moor"), {{"Moos", "Torfmoos"}})};
  ASSERT_TRUE(attempts::AppendPressToJournalFile(path, first, QStringLiteral("a\r\n"), 5, &reason))
      << reason.toStdString();
  ASSERT_TRUE(attempts::AppendPressToJournalFile(path, second, QStringLiteral("b\r\n"), 6, &reason))
      << reason.toStdString();
  Journal expected;
  // Seed and log are those of the last press alone, while the attempts of both presses add up: 1 +
  // 2 = 3.
  expected.seed = 6;
  expected.rollLog = QStringList{QStringLiteral("b\r\n")};
  expected.attempts = first + second;
  EXPECT_EQ(ReadBytes(path), attempts::JournalBytes(expected));

  AttemptRegister reg;
  ASSERT_TRUE(attempts::ReadJournalIntoRegister(path, reg, &reason));
  EXPECT_EQ(reg.AttemptCount, 3);
  EXPECT_EQ(Fields(reg.Attempts), Fields(expected.attempts));

  const QByteArray damaged = "Fundwurf-Sitzung 1\nVersuch: H\n";
  ASSERT_TRUE(WriteBytes(path, damaged));
  EXPECT_FALSE(attempts::AppendPressToJournalFile(path, first, QString(), 5, &reason));
  EXPECT_TRUE(reason.startsWith(path + QStringLiteral(":2: Fehler:"))) << reason.toStdString();
  EXPECT_EQ(ReadBytes(path), damaged);
  EXPECT_FALSE(attempts::ReadJournalIntoRegister(path, reg, &reason));
  // The refused read leaves the three attempts of the earlier one in the register.
  EXPECT_EQ(reg.AttemptCount, 3);

  Journal full;
  // Filled to the limit, so even the single attempt in `first` would make 32768.
  full.attempts.fill(Record(QStringLiteral("H"), {}), attempts::kMaxAttempts);
  ASSERT_TRUE(attempts::WriteJournalFile(path, full, &reason));
  const QByteArray fullBytes = ReadBytes(path);
  EXPECT_FALSE(attempts::AppendPressToJournalFile(path, first, QString(), 5, &reason));
  EXPECT_TRUE(reason.contains(QStringLiteral("32767"))) << reason.toStdString();
  EXPECT_EQ(ReadBytes(path), fullBytes);
}

TEST_F(JournalFileTest, AppendingGoesThroughALinkTheUserNamedAndKeepsTheLink) {
  const QString target = Path("echt.fwj");
  const QString link = Path("verweis.fwj");
  ASSERT_TRUE(QFile::link(target, link));  // dangling: the journal is made at its end
  QString reason;
  const QList<tAttempt> first{Record(QStringLiteral("Heide"), {{"Beeren", "Brombeere"}})};
  const QList<tAttempt> second{Record(QStringLiteral("Moor"), {{"Moos", "Torfmoos"}})};
  ASSERT_TRUE(attempts::AppendPressToJournalFile(link, first, QStringLiteral("a\r\n"), 5, &reason))
      << reason.toStdString();
  ASSERT_TRUE(attempts::AppendPressToJournalFile(link, second, QStringLiteral("b\r\n"), 6, &reason))
      << reason.toStdString();
  // Had the append replaced the link itself by a regular file, there would be no link target left
  // to report.
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
  Journal journal;
  // Reads by the target's own name, which shows that both presses arrived there: two attempts and
  // the seed of the second press.
  ASSERT_TRUE(attempts::ReadJournalFile(target, &journal, &reason)) << reason.toStdString();
  EXPECT_EQ(journal.attempts.size(), 2);
  EXPECT_EQ(journal.seed, 6u);
}

// Covers three things in turn: many snapshots for one path, a path that cannot be written, and
// work still pending when the writer is destroyed.
TEST_F(JournalFileTest, WriterWritesTheNewestSnapshotAndSaysWhatFailed) {
  // Declared outside the block, so the list and its mutex outlive the writer, whose thread uses
  // them in the callback.
  QStringList failures;
  std::mutex mutex;
  const QString path = Path("letzte.fwj");
  // The folder "kein-ordner" is not created, so writing there fails.
  const QString blocked = Path("kein-ordner/letzte.fwj");
  {
    attempts::JournalWriter writer([&](const QString& p, const QString& reason) {
      std::lock_guard<std::mutex> lock(mutex);
      if (!reason.isEmpty()) failures.append(p + QStringLiteral(" | ") + reason);
    });
    Journal journal;
    // How many of the 50 snapshots reach the disk depends on timing, so only the content after
    // Wait is checked.
    for (int k = 0; k < 50; ++k) {
      journal.attempts.append(Record(QStringLiteral("G%1").arg(k), {}));
      writer.Submit(path, journal);
    }
    writer.Wait();
    EXPECT_EQ(ReadBytes(path), attempts::JournalBytes(journal));
    // A different path from the next job, so neither takes the other's place in the queue and the
    // failure must not hold up the write after it.
    writer.Submit(blocked, journal);
    journal.attempts.append(Record(QStringLiteral("Zuletzt"), {}));
    writer.Submit(path, journal);
    // Ending the writer writes what is pending.
  }
  // The writer's thread has ended with the block above, so the list is read without the mutex. The
  // one entry is the blocked path; writes to the other path add none.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures.at(0).startsWith(blocked + QStringLiteral(" | ")))
      << failures.at(0).toStdString();
  Journal read;
  QString reason;
  ASSERT_TRUE(attempts::ReadJournalFile(path, &read, &reason));
  // The 50 attempts of the loop and "Zuletzt", which was submitted without a Wait and so depends
  // on the destructor finishing the queue.
  EXPECT_EQ(read.attempts.size(), 51);
}

TEST(JournalFolderTest, IsTheUsersStateFolder) {
  const QByteArray saved = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", "/tmp/zustand");
  EXPECT_EQ(attempts::JournalFolder(), QStringLiteral("/tmp/zustand/fundwurf"));
  EXPECT_EQ(attempts::LastSessionFile(),
            QStringLiteral("/tmp/zustand/fundwurf/letzte-sitzung.fwj"));
  // An empty or relative value is passed over in favour of the folder below the home directory.
  for (const char* ignored : {"", "relativ/pfad"}) {
    qputenv("XDG_STATE_HOME", ignored);
    EXPECT_EQ(attempts::JournalFolder(),
              QDir::homePath() + QStringLiteral("/.local/state/fundwurf"));
  }
  qputenv("XDG_STATE_HOME", saved);
  // qgetenv gives an empty array for a variable that is not set, so in that case the variable is
  // removed again.
  if (saved.isEmpty()) qunsetenv("XDG_STATE_HOME");
}

}  // namespace
