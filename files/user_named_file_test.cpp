// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/user_named_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "files/file_name.h"

namespace mString {
namespace {

class UserNamedFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
  }
  static bool IsLink(const QString& path) {
    struct stat st {};
    return ::lstat(EncodeFileName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
  }
  static bool WriteAll(const QString& path, const QByteArray& bytes, QString* reason = nullptr) {
    UserNamedFile file(path);
    const bool ok = file.Ok() && file.Write(bytes) && file.Commit();
    if (reason) *reason = file.Reason();
    return ok;
  }
  QTemporaryDir dir_;
};

TEST_F(UserNamedFileTest, WritesThroughTheLinksTheUserChoseAndKeepsThem) {
  QFile::remove(Path("ziel.html"));
  ASSERT_TRUE(QFile(Path("alt.html")).open(QIODevice::WriteOnly));
  ASSERT_EQ(::symlink("alt.html", EncodeFileName(Path("zu-alt")).constData()), 0);
  ASSERT_EQ(::symlink("zu-alt", EncodeFileName(Path("zu-zu-alt")).constData()), 0);
  ASSERT_EQ(::symlink("neu.html", EncodeFileName(Path("zu-neu")).constData()), 0);  // dangling
  const struct {
    const char* written;
    const char* landsIn;
  } cases[] = {
      {"eigen.html", "eigen.html"},  // a missing file is created
      {"zu-zu-alt", "alt.html"},     // a chain of links, to its end
      {"zu-neu", "neu.html"},        // a dangling link creates its target, as a shell does
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    ASSERT_TRUE(WriteAll(Path(c.written), "<html/>"));
    EXPECT_EQ(Bytes(Path(c.landsIn)), QByteArray("<html/>"));
  }
  // Renaming over a link would have left a regular file in its place.
  EXPECT_TRUE(IsLink(Path("zu-alt")));
  EXPECT_TRUE(IsLink(Path("zu-zu-alt")));
  EXPECT_TRUE(IsLink(Path("zu-neu")));
}

TEST_F(UserNamedFileTest, StreamsIntoAPipeAndADevice) {
  ASSERT_EQ(::mkfifo(EncodeFileName(Path("rohr")).constData(), 0600), 0);
  QByteArray received;
  // Opening a named pipe blocks until the other end is open too, so the reader needs a thread of
  // its own.
  std::thread reader([&] {
    QFile pipe(Path("rohr"));
    if (pipe.open(QIODevice::ReadOnly)) received = pipe.readAll();
  });
  // The result is checked only after the join, since `received` is the reader's until then.
  const bool written = WriteAll(Path("rohr"), "durch das Rohr");
  reader.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(received, QByteArray("durch das Rohr"));

  QString reason;
  EXPECT_TRUE(WriteAll(QStringLiteral("/dev/null"), "weg", &reason)) << reason.toStdString();
  // /dev/full can be opened but answers writes with ENOSPC, so this fails in Write, not in the
  // constructor.
  EXPECT_FALSE(WriteAll(QStringLiteral("/dev/full"), "voll", &reason));
  EXPECT_TRUE(reason.contains(QStringLiteral("/dev/full"))) << reason.toStdString();
}

TEST_F(UserNamedFileTest, AFailedWriteLeavesTheOldFileAndNamesThePath) {
  ASSERT_TRUE(WriteAll(Path("bericht.html"), "alt"));
  QString reason;
  {
    // The limit is 4 bytes and "zu lang" has 7. The block ends before the file is read, so the
    // destructor has run by then.
    UserNamedFile file(Path("bericht.html"), 4);
    EXPECT_TRUE(file.Ok());
    EXPECT_FALSE(file.Write("zu lang"));  // past the limit: the replacement is given up
    reason = file.Reason();
  }
  EXPECT_EQ(Bytes(Path("bericht.html")), QByteArray("alt"));
  EXPECT_TRUE(reason.contains(QStringLiteral("bericht.html"))) << reason.toStdString();

  // stat finds a folder here, which is no stream, so the failure comes from FileReplacer.
  EXPECT_FALSE(WriteAll(dir_.path(), "x", &reason));  // a folder
  EXPECT_FALSE(reason.isEmpty());
}

TEST_F(UserNamedFileTest, ANameThatIsNoUtf8IsWrittenUnderItsOwnBytes) {
  // The byte 0xFF occurs in no valid UTF-8, so the name survives only if EncodeFileName undoes
  // DecodeFileName; the stat below looks for the raw bytes.
  const QString name = DecodeFileName(QFile::encodeName(dir_.path()) + "/bericht\xFF.html");
  QString reason;
  ASSERT_TRUE(WriteAll(name, "bytes", &reason)) << reason.toStdString();
  struct stat st {};
  EXPECT_EQ(::stat((QFile::encodeName(dir_.path()) + "/bericht\xFF.html").constData(), &st), 0);
}

}  // namespace
}  // namespace mString
