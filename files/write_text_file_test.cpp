// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/write_text_file.h"

#include <ostream>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "files/ansi_codec.h"
#include "files/testing/file_bytes.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace mString {
namespace {

using testing_files::ReadBytes;
using testing_files::WriteBytes;

// The names in `dir`, hidden ones included: shows a temporary file left behind.
QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The permission bits of owner, group and others (without the effective user's).
constexpr QFile::Permissions kModeBits(0x7077);

class WriteTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name = QStringLiteral("output.html")) const {
    return dir_.filePath(name);
  }
  QTemporaryDir dir_;
};

TEST_F(WriteTextFileTest, EveryByteValueRoundTrips) {
  QByteArray all(256, '\0');
  for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
  const QString text = DecodeAnsi(all);
  ASSERT_EQ(text.size(), 256);

  ASSERT_TRUE(WriteTextFile(Path(), text));
  EXPECT_EQ(ReadBytes(Path()), all);
}

TEST_F(WriteTextFileTest, CharactersOutsideTheCodePageBecomeTheSubstitute) {
  // A C1 control the code page has no byte for, and a lone surrogate, are one '?' each.
  const QString text = QStringLiteral("\u20AC \u4E2D\u00E4\u0085") + QChar(0xD800) +
                       QStringLiteral("x\r\n");
  ASSERT_TRUE(WriteTextFile(Path(), text));
  EXPECT_EQ(ReadBytes(Path()), QByteArray("\x80 ?\xE4??x\r\n"));
}

TEST_F(WriteTextFileTest, LongTextsConvertEveryCharacterInPlace) {
  const QString text = QString(5000, QLatin1Char('a')) + QStringLiteral("\u2013\u00E4") +
                       QString(3000, QLatin1Char('b')) + QStringLiteral("\u20AC");
  ASSERT_TRUE(WriteTextFile(Path(), text));
  EXPECT_EQ(ReadBytes(Path()), QByteArray(5000, 'a') + "\x96\xE4" + QByteArray(3000, 'b') + "\x80");

  // One surrogate pair at the very end turns all of it to UTF-16.
  ASSERT_TRUE(WriteTextFile(Path(), text + QStringLiteral("\U0001F344")));
  const QByteArray utf16 = ReadBytes(Path());
  ASSERT_EQ(utf16.size(), 2 * (text.size() + 2));
  EXPECT_EQ(utf16.left(4), QByteArray("a\0a\0", 4));
  EXPECT_EQ(utf16.mid(10000, 4), QByteArray("\x13\x20\xE4\0", 4));
  EXPECT_EQ(utf16.right(4), QByteArray("\x3C\xD8\x44\xDF", 4));
}

struct PiecesCase {
  const char* name;
  QStringList pieces;
  QByteArray expected;
};

void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }

class WriteTextFilePiecesTest : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(WriteTextFilePiecesTest, WritesThePiecesAsTheirJoinedText) {
  const PiecesCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QList<QStringView> views;
  for (const QString& piece : c.pieces) views.append(piece);
  ASSERT_TRUE(WriteTextFile(dir.filePath("pieces"), views));
  ASSERT_TRUE(WriteTextFile(dir.filePath("joined"), c.pieces.join(QString())));
  EXPECT_EQ(ReadBytes(dir.filePath("pieces")), c.expected);
  EXPECT_EQ(ReadBytes(dir.filePath("joined")), c.expected);
}

const QString kHigh(QChar(0xD83C));
const QString kLow(QChar(0xDF44));

INSTANTIATE_TEST_SUITE_P(
    Pieces, WriteTextFilePiecesTest,
    ::testing::Values(
        PiecesCase{"none", {}, QByteArray()},
        PiecesCase{"ansi", {"a", "", "\u00E4\u20AC", "b"}, QByteArray("a\xE4\x80" "b")},
        // A surrogate pair whose halves lie in two pieces, with an empty one between.
        PiecesCase{"pair_across_pieces", {"x" + kHigh, "", kLow + "y"},
                   QByteArray("x\0\x3C\xD8\x44\xDFy\0", 8)},
        // Halves that do not meet are lone surrogates.
        PiecesCase{"halves_apart", {"x" + kHigh, "-", kLow}, QByteArray("x?-?")},
        PiecesCase{"high_at_the_end", {"x", kHigh}, QByteArray("x?")}));

// The encodings of a template: a piece that occurs several times gives its bytes each time, and
// UTF-8 comes with or without its byte order mark.
TEST_F(WriteTextFileTest, WritesRepeatedPiecesInEveryEncoding) {
  const QString table = QStringLiteral("<tr>K\u00FCste \u20AC</tr>");
  const QString text = QStringLiteral("a\u00E4");
  const QList<QStringView> pieces{text, table, QStringView(text).mid(1), table, table};
  const struct {
    FileEncoding encoding;
    QByteArray expected;
  } cases[] = {
      {FileEncoding::kAnsi, "a\xE4<tr>K\xFCste \x80</tr>\xE4<tr>K\xFCste \x80</tr><tr>K\xFCste \x80</tr>"},
      {FileEncoding::kUtf8, "a\xC3\xA4<tr>K\xC3\xBCste \xE2\x82\xAC</tr>\xC3\xA4<tr>K\xC3\xBCste "
                            "\xE2\x82\xAC</tr><tr>K\xC3\xBCste \xE2\x82\xAC</tr>"},
      {FileEncoding::kUtf8Bom, "\xEF\xBB\xBF" "a\xC3\xA4<tr>K\xC3\xBCste \xE2\x82\xAC</tr>\xC3\xA4<tr>K\xC3\xBCste "
                               "\xE2\x82\xAC</tr><tr>K\xC3\xBCste \xE2\x82\xAC</tr>"},
  };
  for (const auto& c : cases) {
    QString reason;
    ASSERT_TRUE(WriteTextFile(Path(), pieces, c.encoding, -1, &reason)) << reason.toStdString();
    EXPECT_EQ(ReadBytes(Path()), c.expected);
    // Exactly the size allowed is written; one byte less is refused before anything is touched.
    ASSERT_TRUE(WriteTextFile(Path(), pieces, c.encoding, c.expected.size(), &reason));
    ASSERT_TRUE(WriteBytes(Path(), "alt"));
    EXPECT_FALSE(WriteTextFile(Path(), pieces, c.encoding, c.expected.size() - 1, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("gr\u00F6\u00DFer als die erlaubten"))) << reason.toStdString();
    EXPECT_EQ(ReadBytes(Path()), "alt");
    EXPECT_EQ(Entries(dir_.path()), QStringList{"output.html"});
  }
}

TEST_F(WriteTextFileTest, ByteCountDifferingFromTheLengthGivesUtf16LowByteFirstWithoutBom) {
  // U+1F344 is a surrogate pair: two code units, one substitute byte.
  ASSERT_TRUE(WriteTextFile(Path(), QStringLiteral("A\U0001F344\u00E4\u20AC")));
  EXPECT_EQ(ReadBytes(Path()), QByteArray("A\0\x3C\xD8\x44\xDF\xE4\0\xAC\x20", 10));
}

TEST_F(WriteTextFileTest, ReplacesAnOldLongerFileWhole) {
  ASSERT_TRUE(WriteBytes(Path(), QByteArray(1000, 'x')));
  ASSERT_TRUE(WriteTextFile(Path(), QStringLiteral("neu")));
  EXPECT_EQ(ReadBytes(Path()), "neu");
  EXPECT_EQ(Entries(dir_.path()), QStringList{"output.html"});
}

TEST_F(WriteTextFileTest, EmptyTextGivesAnEmptyFile) {
  ASSERT_TRUE(WriteBytes(Path(), "old"));
  ASSERT_TRUE(WriteTextFile(Path(), QString()));
  EXPECT_TRUE(QFile::exists(Path()));
  EXPECT_EQ(ReadBytes(Path()), QByteArray());
}

TEST_F(WriteTextFileTest, KeepsThePermissionsOfTheFileItReplaces) {
  ASSERT_TRUE(WriteBytes(Path(), "old"));
  const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(Path(), mode));
  ASSERT_TRUE(WriteTextFile(Path(), QStringLiteral("neu")));
  EXPECT_EQ(QFile::permissions(Path()) & kModeBits, mode);
}

// Permission bits that grant nobody write permission mark the file or directory read-only, also
// for root, whom the system would let write.
TEST_F(WriteTextFileTest, ReadOnlyFileIsNeitherDeletedNorOverwritten) {
  ASSERT_TRUE(WriteBytes(Path(), "old report"));
  const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(Path(), readOnly));  // 0444

  EXPECT_FALSE(WriteTextFile(Path(), QStringLiteral("new report")));
  EXPECT_EQ(ReadBytes(Path()), "old report");
  EXPECT_EQ(QFile::permissions(Path()) & kModeBits, readOnly);
  EXPECT_EQ(Entries(dir_.path()), QStringList{"output.html"});
}

TEST_F(WriteTextFileTest, ReadOnlyDirectoryTakesNoFile) {
  const QString sub = Path("readonly");
  ASSERT_TRUE(QDir().mkdir(sub));
  ASSERT_TRUE(WriteBytes(sub + "/kept.html", "old report"));
  const QFile::Permissions dirMode = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(sub, dirMode));  // 0555

  EXPECT_FALSE(WriteTextFile(sub + "/output.html", QStringLiteral("neu")));
  // An existing, writable file in it stays as it was too.
  EXPECT_FALSE(WriteTextFile(sub + "/kept.html", QStringLiteral("neu")));
  EXPECT_EQ(Entries(sub), QStringList{"kept.html"});
  EXPECT_EQ(ReadBytes(sub + "/kept.html"), "old report");
  QFile::setPermissions(sub, dirMode | QFile::WriteOwner);  // lets QTemporaryDir remove it
}

TEST_F(WriteTextFileTest, PathsThatCannotTakeAFileFail) {
  ASSERT_TRUE(QDir().mkdir(Path()));  // a directory named output.html
  EXPECT_FALSE(WriteTextFile(Path(), QStringLiteral("neu")));
  EXPECT_TRUE(QFileInfo(Path()).isDir());

  EXPECT_FALSE(WriteTextFile(Path("missing/output.html"), QStringLiteral("neu")));
  EXPECT_FALSE(QFileInfo::exists(Path("missing")));

  ASSERT_TRUE(WriteBytes(Path("file"), "x"));  // a file where a directory should be
  EXPECT_FALSE(WriteTextFile(Path("file/output.html"), QStringLiteral("neu")));
  EXPECT_EQ(ReadBytes(Path("file")), "x");

  EXPECT_FALSE(WriteTextFile(QString(), QStringLiteral("neu")));
}

#ifdef Q_OS_LINUX
// Makes every write past `bytes` fail, as on a full disk, while alive.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // fail with EFBIG instead of ending the test
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool ok_ = false;
};

TEST_F(WriteTextFileTest, FailedWriteLeavesThePreviousReportIntact) {
  ASSERT_TRUE(WriteBytes(Path(), "previous report"));
  bool written = true;
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    written = WriteTextFile(Path(), QString(10000, QLatin1Char('x')));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(Path()), "previous report");
  EXPECT_EQ(Entries(dir_.path()), QStringList{"output.html"});  // no temporary file left over
}
#endif

}  // namespace
}  // namespace mString
