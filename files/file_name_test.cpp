// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_name.h"

#include <gtest/gtest.h>

namespace mString {
namespace {

TEST(FileNameTest, EveryNameComesBackAsTheSameBytes) {
  const QByteArray cases[] = {
      "suche.ini",
      "K\xC3\xBCste.ini",          // valid UTF-8
      "a\xFF" "b.ini",             // Latin-1 byte
      "\xC3",                      // a sequence cut short at the end
      "\xE0\x80\x80",              // overlong
      "\xED\xA0\x80",              // an encoded surrogate
      "\xF4\x90\x80\x80",          // above U+10FFFF
      "\xF0\x9F\x8E\xB2 W\xFC" "rfel",  // a character beyond the BMP beside a Latin-1 byte
  };
  for (const QByteArray& bytes : cases) {
    EXPECT_EQ(EncodeFileName(DecodeFileName(bytes)), bytes) << bytes.toHex().constData();
  }
}

TEST(FileNameTest, ValidUtf8ReadsAsItsTextAndAStrayByteAsAnEscape) {
  EXPECT_EQ(DecodeFileName("K\xC3\xBCste"), QString::fromUtf8("K\xC3\xBCste"));
  const QString name = DecodeFileName("a\xFF");
  ASSERT_EQ(name.size(), 2);
  EXPECT_EQ(name.at(1).unicode(), 0xDCFF);
  EXPECT_EQ(EncodeFileName(QString::fromUtf8("K\xC3\xBCste")), QByteArray("K\xC3\xBCste"));
}

}  // namespace
}  // namespace mString
