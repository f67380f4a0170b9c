// SPDX-License-Identifier: GPL-3.0-or-later
// A fitted type appended to a catalogue: the file's encoding and line ends kept, its bytes left.
#include "exchange/table_import_append.h"

#include "search/testing/print_qstring.h"
#include "gtest/gtest.h"

namespace exchange {
namespace {

// Runs AppendCataloguePart on small catalogues held in memory and compares whole byte strings, so
// a change to the old bytes shows as well as a wrong appended part. The first test covers the
// encodings and line ends that are accepted, the second the refusal and the character its reason
// names. AddedFindings is not called here.
TEST(TableImportAppendTest, AppendsInTheEncodingAndLineEndsOfTheFile) {
  // For a plain ASCII file Windows-1252 is tried first: `ä` is appended as the one byte E4, while
  // `★`, which that code page lacks, turns the part to UTF-8.
  const struct {
    const char* what;
    QByteArray file;
    const char* part;  // UTF-8
    QByteArray want;
  } cases[] = {
      {"Windows-1252 with CR LF", "GEBIET=H\xf6hle\r\n", "TYP=Kr\xc3\xa4uter\n",
       "GEBIET=H\xf6hle\r\n\r\nTYP=Kr\xe4uter\r\n"},
      {"UTF-8 with LF, no line end at the end", "GEBIET=H\xc3\xb6hle\nTYP=A", "TYP=\xc3\xa4\n",
       "GEBIET=H\xc3\xb6hle\nTYP=A\n\nTYP=\xc3\xa4\n"},
      {"UTF-8 after a byte order mark", "\xef\xbb\xbfGEBIET=x\r\n", "TYP=\xc3\xa4\n",
       "\xef\xbb\xbfGEBIET=x\r\n\r\nTYP=\xc3\xa4\r\n"},
      {"no file yet", "", "GEBIET=\xc3\xa4\nTYP=b\n", "GEBIET=\xc3\xa4\r\nTYP=b\r\n"},
      {"plain ASCII and a part beyond Windows-1252", "GEBIET=x\n", "TYP=\xe2\x98\x85\n",
       "GEBIET=x\n\nTYP=\xe2\x98\x85\n"},
      {"plain ASCII and umlauts", "GEBIET=x\n", "TYP=\xc3\xa4\n", "GEBIET=x\n\nTYP=\xe4\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray out;
    QString reason;
    ASSERT_TRUE(AppendCataloguePart(c.file, QString::fromUtf8(c.part), &out, &reason))
        << reason.toStdString();
    EXPECT_EQ(out, c.want);
  }
}

TEST(TableImportAppendTest, RefusesACharacterThatTheFilesEncodingCannotHold) {
  // Filled beforehand, so that the check for empty shows that a refusal clears it.
  QByteArray out = "x";
  QString reason;
  EXPECT_FALSE(AppendCataloguePart("GEBIET=H\xf6hle\r\n", QStringLiteral("TYP=Stern ★\n"), &out,
                                   &reason));
  EXPECT_TRUE(out.isEmpty());
  EXPECT_TRUE(reason.contains(QStringLiteral("„★“ (U+2605)"))) << reason.toStdString();
  // A character beyond the first plane is named whole.
  EXPECT_FALSE(AppendCataloguePart("GEBIET=H\xf6hle\r\n", QStringLiteral("TYP=Pilz 🍄\n"), &out,
                                   &reason));
  // The mushroom is the pair D83C DF44 in UTF-16; looking at one half alone would name a surrogate
  // instead of U+1F344.
  EXPECT_TRUE(reason.contains(QStringLiteral("„🍄“ (U+1F344)"))) << reason.toStdString();
}

}  // namespace
}  // namespace exchange
