// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/read_text_file.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/ansi_codec.h"
#include "gtest/gtest.h"

namespace mString {
namespace {

QByteArray AllBytes() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
  return bytes;
}

class ReadTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(ReadTextFileTest, ReadsUpToTheLimit) {
  const QString path = Write("ten.txt", "0123456789");
  const struct {
    int limit;
    QString expected;
  } cases[] = {{-1, "0123456789"}, {3, "012"}, {10, "0123456789"}, {11, "0123456789"},
               {1000000, "0123456789"}, {0, ""}, {-5, "0123456789"}};
  for (const auto& c : cases) {
    QString text = "old";
    EXPECT_TRUE(ReadTextFile(path, text, c.limit)) << c.limit;
    EXPECT_EQ(text, c.expected) << c.limit;
  }
}

TEST_F(ReadTextFileTest, DecodesEveryByteOnce) {
  const QString path = Write("ansi.txt", AllBytes());
  QString text;
  ASSERT_TRUE(ReadTextFile(path, text, -1));
  EXPECT_EQ(text, DecodeAnsi(AllBytes()));
}

TEST_F(ReadTextFileTest, EmptyFileReadsAsEmptyText) {
  QString text = "old";
  EXPECT_TRUE(ReadTextFile(Write("empty.txt", ""), text, -1));
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(ReadTextFileTest, FailureGivesEmptyTextAndFalse) {
  const QString paths[] = {dir_.filePath("missing.ini"), dir_.path(), QString(),
                           dir_.filePath("no/such/dir/suche.ini")};
  for (const QString& path : paths) {
    QString text = "old";
    EXPECT_FALSE(ReadTextFile(path, text, -1)) << path.toStdString();
    EXPECT_TRUE(text.isEmpty()) << path.toStdString();
  }
}

// Runs `read` in a child process as the user nobody when this test runs as root (whom no
// permission bit stops from reading), else right here; returns what `read` returned.
bool AsOrdinaryUser(const std::function<bool()>& read) {
  if (geteuid() != 0) return read();
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(read() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct RegularCase {
  const char* name;
  // Makes the entry `path` in the directory `dir`.
  std::function<void(const QString& dir, const QString& path)> make;
  ReadStatus status;
  QByteArray bytes;     // when read
  const char* reason;   // a part of the reason, when not read
};

void PrintTo(const RegularCase& c, std::ostream* os) { *os << c.name; }

void Link(const QString& target, const QString& path) {
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
}

void Make(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

constexpr qint64 kLimit = 1000;

const RegularCase kRegularCases[] = {
    {"RegularFile", [](const QString&, const QString& p) { Make(p, "GEBIET=Moor"); },
     ReadStatus::kRead, "GEBIET=Moor", nullptr},
    {"EmptyFile", [](const QString&, const QString& p) { Make(p, ""); }, ReadStatus::kRead, "",
     nullptr},
    {"ExactlyTheLimit", [](const QString&, const QString& p) { Make(p, QByteArray(kLimit, 'x')); },
     ReadStatus::kRead, QByteArray(kLimit, 'x'), nullptr},
    {"LinkToARegularFile",
     [](const QString& d, const QString& p) {
       Make(d + "/echt.ini", "GEBIET=Heide");
       Link(d + "/echt.ini", p);
     },
     ReadStatus::kRead, "GEBIET=Heide", nullptr},
    {"Missing", [](const QString&, const QString&) {}, ReadStatus::kMissing, "",
     "gibt es nicht"},
    {"DanglingLink", [](const QString& d, const QString& p) { Link(d + "/weg.ini", p); },
     ReadStatus::kMissing, "", "gibt es nicht"},
    {"OneByteOverTheLimit",
     [](const QString&, const QString& p) { Make(p, QByteArray(kLimit + 1, 'x')); },
     ReadStatus::kUnreadable, "", "ist zu gro\u00DF (1.001 Bytes, h\u00F6chstens 1.000 Bytes)"},
    {"Directory", [](const QString&, const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); },
     ReadStatus::kUnreadable, "", "ist keine gew\u00F6hnliche Datei (Ordner"},
    {"Fifo",
     [](const QString&, const QString& p) {
       ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0644), 0);
     },
     ReadStatus::kUnreadable, "", "ist keine gew\u00F6hnliche Datei (benannte Pipe"},
    {"LinkToDevZero", [](const QString&, const QString& p) { Link("/dev/zero", p); },
     ReadStatus::kUnreadable, "", "ist keine gew\u00F6hnliche Datei (Ger\u00E4t"},
    {"LinkToDevUrandom", [](const QString&, const QString& p) { Link("/dev/urandom", p); },
     ReadStatus::kUnreadable, "", "ist keine gew\u00F6hnliche Datei (Ger\u00E4t"},
    {"LinkLoop", [](const QString&, const QString& p) { Link(p, p); }, ReadStatus::kUnreadable,
     "", "symbolische Verkn\u00FCpfungen"},
};

class ReadRegularFileTest : public ::testing::TestWithParam<RegularCase> {};

TEST_P(ReadRegularFileTest, ReadsOnlyRegularFilesUpToTheLimit) {
  const RegularCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("suche.ini");
  c.make(dir.path(), path);
  if (HasFatalFailure()) return;

  QByteArray bytes = "old";
  QString reason = "old";
  EXPECT_EQ(ReadRegularFile(path, kLimit, bytes, &reason), c.status);
  EXPECT_EQ(bytes, c.bytes);
  if (c.status == ReadStatus::kRead) {
    EXPECT_EQ(reason, "old");
  } else {
    EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(u'\u201E' + path + u'\u201C')) << reason.toStdString();
  }
  // ReadFileBytes refuses what is no regular file as well, and reads a prefix of a large one.
  EXPECT_EQ(ReadFileBytes(path, bytes, -1),
            c.status == ReadStatus::kRead || QString(c.name) == "OneByteOverTheLimit");
}

INSTANTIATE_TEST_SUITE_P(Files, ReadRegularFileTest, ::testing::ValuesIn(kRegularCases),
                         [](const ::testing::TestParamInfo<RegularCase>& info) {
                           return std::string(info.param.name);
                         });

// A sparse file far beyond the limit is refused by its size: nothing of it is read.
TEST(ReadRegularFileSizeTest, RefusesAHugeSparseFileWithoutReadingIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("suche.ini");
  Make(path, "");
  ASSERT_EQ(truncate(QFile::encodeName(path).constData(), (qint64(256) << 20) + 1), 0);
  QByteArray bytes;
  QString reason;
  EXPECT_EQ(ReadRegularFile(path, qint64(256) << 20, bytes, &reason), ReadStatus::kUnreadable);
  EXPECT_TRUE(bytes.isEmpty());
  EXPECT_TRUE(reason.contains(QStringLiteral("zu gro\u00DF (268.435.457 Bytes, h\u00F6chstens 256 MiB)")))
      << reason.toStdString();
}

// Permission bits that deny reading hold for an ordinary user; as root the test reads as nobody.
TEST(ReadRegularFileSizeTest, FileWithoutReadPermissionIsUnreadableNotMissing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString path = dir.filePath("suche.ini");
  Make(path, "GEBIET=Moor");
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0200), 0);
  EXPECT_TRUE(AsOrdinaryUser([&] {
    QByteArray bytes;
    QString reason;
    return ReadRegularFile(path, kLimit, bytes, &reason) == ReadStatus::kUnreadable &&
           bytes.isEmpty() && reason.contains(QStringLiteral("keine Leseberechtigung"));
  }));
}


// A link planted in a folder that others may write to, pointing to a file of another owner, is
// refused; as two users: the link's owner and the file's (root makes them, as CI runs as root).
TEST(PlantedLinkTest, ALinkToAnotherOwnersFileInASharedFolderIsNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the files two owners";
  constexpr uid_t kAttacker = 12345;
  constexpr uid_t kVictim = 65534;
  struct Case {
    const char* name;
    mode_t folder;
    uid_t linkOwner;
    uid_t fileOwner;
    ReadStatus want;
  } const cases[] = {
      {"shared folder, another owner's file", 0777, kAttacker, kVictim, ReadStatus::kRefused},
      {"folder writable by its group", 0775, kAttacker, kVictim, ReadStatus::kRefused},
      {"folder only its owner writes to", 0755, kAttacker, kVictim, ReadStatus::kRead},
      {"link and file of one owner", 0777, kVictim, kVictim, ReadStatus::kRead},
      {"a file of root", 0777, kAttacker, 0, ReadStatus::kRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path() + QStringLiteral("/geteilt"));
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray secret = QFile::encodeName(dir.path()) + "/privat";
    {
      QFile file(QFile::decodeName(secret));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("GEBIET=Geheim\n");
    }
    ASSERT_EQ(::chmod(secret.constData(), 0600), 0);
    ASSERT_EQ(::chown(secret.constData(), c.fileOwner, c.fileOwner), 0);
    const QByteArray link = folder + "/suche.ini";
    ASSERT_EQ(::symlink(secret.constData(), link.constData()), 0);
    ASSERT_EQ(::lchown(link.constData(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chmod(folder.constData(), c.folder), 0);

    QByteArray bytes;
    QString reason;
    EXPECT_EQ(ReadRegularFile(QFile::decodeName(link), -1, bytes, &reason), c.want);
    if (c.want == ReadStatus::kRefused) {
      EXPECT_TRUE(bytes.isEmpty());
      EXPECT_TRUE(reason.contains(QStringLiteral("wird nicht gelesen"))) << reason.toStdString();
    } else {
      EXPECT_EQ(bytes, QByteArray("GEBIET=Geheim\n"));
    }
  }
}

}  // namespace
}  // namespace mString
