// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/block_output.h"

#include <QBuffer>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using commandline::BlockOutput;

// Texts that fill several blocks, with umlauts and a character beyond the 16-bit range.
QStringList ManyTexts() {
  QStringList texts;
  for (int i = 0; i < 3000; ++i) {
    texts.append(QStringLiteral("  Fund %1: W\u00FCrfle W20 f\u00FCr den H\u00E4ufigkeitsbereich. "
                                "\U0001F3B2\r\n")
                     .arg(i));
  }
  return texts;
}

TEST(BlockOutputTest, WritesTheTextsAsUtf8InOrderAfterWhatTheDeviceHeld) {
  QByteArray bytes("vorher\r\n");
  QBuffer device(&bytes);
  ASSERT_TRUE(device.open(QIODevice::WriteOnly | QIODevice::Append));
  const QStringList texts = ManyTexts();
  BlockOutput output(device);
  for (const QString& text : texts) ASSERT_TRUE(output.Add(text));
  // A text far beyond a block, and one character whose two halves come in two texts.
  const QString large = texts.join(QString());
  ASSERT_TRUE(output.Add(large));
  ASSERT_TRUE(output.Add(QStringView(u"\U0001F3B2").left(1)));
  ASSERT_TRUE(output.Add(QStringView(u"\U0001F3B2").mid(1)));
  ASSERT_TRUE(output.Flush());
  EXPECT_EQ(bytes, "vorher\r\n" + (large + large + QStringLiteral("\U0001F3B2")).toUtf8());
}

TEST(BlockOutputTest, AFailedWriteIsToldAndNothingIsWrittenAfterIt) {
  QByteArray held("fest");
  QBuffer readOnly(&held);
  ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
  BlockOutput output(readOnly);
  bool added = true;
  for (const QString& text : ManyTexts()) added = added && output.Add(text);
  EXPECT_FALSE(added);  // a full block was written and failed
  EXPECT_FALSE(output.Add(QStringLiteral("mehr")));
  EXPECT_FALSE(output.Flush());
  EXPECT_EQ(held, QByteArray("fest"));
}

TEST(BlockOutputTest, AFailureOfTheLastSmallBlockIsToldByFlush) {
  QByteArray held("fest");
  QBuffer readOnly(&held);
  ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
  BlockOutput output(readOnly);
  EXPECT_TRUE(output.Add(QStringLiteral("kurz")));  // collected, not yet written
  EXPECT_FALSE(output.Flush());
}

}  // namespace
