// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_encoding.h"

#include "gtest/gtest.h"

namespace mString {
namespace {

using E = FileEncoding;

// Two tables drive these tests: one for the choice of encoding with the text it leads to, one for
// the offsets of the scan. The first test hands the answer of DetectFileEncoding on to
// DecodeFileText, the way the two functions are meant to be chained. The second calls ScanUtf8
// directly, so a wrong offset shows up without any decoding in between.
TEST(FileEncodingTest, ChoosesTheEncodingAndDecodes) {
  const struct {
    const char* name;
    // A QByteArray made from a plain literal ends at its first NUL, so the row with a NUL byte
    // passes its length, 4, explicitly.
    QByteArray bytes;
    FileEncoding encoding;
    // In kAnsi rows each byte stands for one character, even where it looks like part of a
    // sequence: E0 80 80 gives U+00E0 and two euro signs, since 0x80 is the euro sign in
    // Windows-1252.
    QString text;
  } cases[] = {
      {"empty", "", E::kAnsi, ""},
      {"ASCII reads the same either way", "GEBIET=Moor\r\nTYP=Torf", E::kAnsi,
       "GEBIET=Moor\r\nTYP=Torf"},
      {"Windows-1252 umlauts", "GEBIET=K\xFCste\nH\xC4UFIG=\xDF", E::kAnsi,
       QStringLiteral("GEBIET=K\u00FCste\nH\u00C4UFIG=\u00DF")},
      {"UTF-8 umlauts", "GEBIET=K\xC3\xBCste\nH\xC3\x84UFIG=\xC3\x9F", E::kUtf8,
       QStringLiteral("GEBIET=K\u00FCste\nH\u00C4UFIG=\u00DF")},
      {"a four-byte sequence", "W\xF0\x9F\x8E\xB2", E::kUtf8, QStringLiteral("W\U0001F3B2")},
      {"byte order mark before ASCII", "\xEF\xBB\xBFGEBIET=Moor", E::kUtf8Bom, "GEBIET=Moor"},
      {"byte order mark before UTF-8", "\xEF\xBB\xBF\xC3\xA4", E::kUtf8Bom,
       QStringLiteral("\u00E4")},
      {"byte order mark alone", "\xEF\xBB\xBF", E::kUtf8Bom, ""},
      {"byte order mark before bytes that are no UTF-8", "\xEF\xBB\xBF\xE4", E::kUtf8Bom,
       QStringLiteral("\uFFFD")},
      {"a second mark right after the first is a character", "\xEF\xBB\xBF\xEF\xBB\xBF" "A",
       E::kUtf8Bom, QStringLiteral("\uFEFFA")},
      {"the mark later in the file is a character", "a\xEF\xBB\xBF", E::kUtf8,
       QStringLiteral("a\uFEFF")},
      {"invalid UTF-8 after valid sequences", "K\xC3\xBCste\nH\xE4ufig", E::kAnsi,
       QStringLiteral("K\u00C3\u00BCste\nH\u00E4ufig")},
      {"0x80 to 0x9F are Windows-1252 characters", "\x84Stein\x93 \x80 \x9F \x81", E::kAnsi,
       QStringLiteral("\u201EStein\u201C \u20AC \u0178 \u0081")},
      {"overlong two-byte form", "\xC0\x80", E::kAnsi, QStringLiteral("\u00C0\u20AC")},
      {"overlong three-byte form", "\xE0\x80\x80", E::kAnsi, QStringLiteral("\u00E0\u20AC\u20AC")},
      {"surrogate", "\xED\xA0\x80", E::kAnsi, QStringLiteral("\u00ED\u00A0\u20AC")},
      {"above U+10FFFF", "\xF4\x90\x80\x80", E::kAnsi, QStringLiteral("\u00F4\u0090\u20AC\u20AC")},
      {"a sequence after sixteen ASCII bytes", "0123456789abcdef\xC3\xA4", E::kUtf8,
       QStringLiteral("0123456789abcdef\u00E4")},
      {"a sequence across eight-byte words", "0123456\xC3\xA4", E::kUtf8,
       QStringLiteral("0123456\u00E4")},
      {"a Windows-1252 byte after seventeen ASCII bytes", "0123456789abcdefg\xE4", E::kAnsi,
       QStringLiteral("0123456789abcdefg\u00E4")},
      {"sequence cut off at the end", "abc\xC3", E::kAnsi, QStringLiteral("abc\u00C3")},
      {"NUL bytes stay", QByteArray("a\0\xC3\xA4", 4), E::kUtf8,
       QString::fromUtf16(u"a\0\u00E4", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectFileEncoding(c.bytes), c.encoding) << c.name;
    // Decodes with the detected encoding, not with the expected one, so a wrong choice can fail
    // here a second time.
    EXPECT_EQ(DecodeFileText(c.bytes, DetectFileEncoding(c.bytes)), c.text) << c.name;
  }
}

TEST(FileEncodingTest, ScanFindsTheFirstBreakAndTheFirstSequence) {
  const struct {
    QByteArray bytes;
    // Both offsets count bytes from 0. In C3 C3 A4 the first C3 needs a continuation byte but
    // meets another C3, so the break is at 0; the scan resumes at 1, where C3 A4 is valid.
    qsizetype invalid;
    // Found independently of the break: in the last row E4 stands at 10, a blank at 11, ten digits
    // at 12 to 21, and so the sequence starts at 22.
    qsizetype multiByte;
  } cases[] = {
      {"", -1, -1},
      {"plain", -1, -1},
      {"ab\xC3\xA4", -1, 2},
      {"\xE4 and \xC3\xA4", 0, 6},
      {"\xC3\xA4 and \xE4", 7, 0},
      {"\xC3\xC3\xA4", 0, 1},  // the scan goes on at the byte after the break
      {"\xE4\xF6\xFC", 0, -1},
      {"0123456789\xE4 0123456789\xC3\xA4", 10, 22},
  };
  for (const auto& c : cases) {
    const Utf8Scan scan = ScanUtf8(c.bytes);
    EXPECT_EQ(scan.firstInvalid, c.invalid) << c.bytes.toStdString();
    EXPECT_EQ(scan.firstMultiByte, c.multiByte) << c.bytes.toStdString();
  }
}

}  // namespace
}  // namespace mString
