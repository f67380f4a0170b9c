// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/block_output.h"

#include <QBuffer>
#include <QString>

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

TEST(BlockOutputTest, WritesTheTextsAsUtf8InOrderAfterWhatTheStreamHeld) {
  QByteArray bytes;
  QTextStream out(&bytes);
  out << QStringLiteral("vorher \u00E4\r\n");
  const QStringList texts = ManyTexts();
  BlockOutput output(out);
  for (const QString& text : texts) ASSERT_TRUE(output.Add(text));
  ASSERT_TRUE(output.Flush());
  out << QStringLiteral("nachher");
  out.flush();
  EXPECT_EQ(bytes, (QStringLiteral("vorher \u00E4\r\n") + texts.join(QString()) +
                    QStringLiteral("nachher"))
                       .toUtf8());
}

TEST(BlockOutputTest, AStreamOnATextGetsTheTexts) {
  QString text;
  QTextStream out(&text);
  BlockOutput output(out);
  const QStringList texts = ManyTexts();
  for (const QString& piece : texts) ASSERT_TRUE(output.Add(piece));
  ASSERT_TRUE(output.Flush());
  EXPECT_EQ(text, texts.join(QString()));
}

TEST(BlockOutputTest, AFailedWriteIsToldAndMarksTheStream) {
  QByteArray held("fest");
  QBuffer readOnly(&held);
  ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
  QTextStream out(&readOnly);
  BlockOutput output(out);
  bool added = true;
  for (const QString& text : ManyTexts()) added = added && output.Add(text);
  EXPECT_FALSE(added);  // a full block was written and failed
  EXPECT_FALSE(output.Add(QStringLiteral("mehr")) && output.Flush());
  EXPECT_EQ(out.status(), QTextStream::WriteFailed);
  EXPECT_EQ(held, QByteArray("fest"));
}

}  // namespace
