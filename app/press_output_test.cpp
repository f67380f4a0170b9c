// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/press_output.h"

#include <new>

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include "app/testing/failing_output.h"

namespace {

using commandline::PressOutput;

// Logs of presses, each beyond a block of the output, with umlauts and a character beyond the
// 16-bit range.
QStringList PressLogs(int count) {
  QStringList logs;
  for (int p = 0; p < count; ++p) {
    QString log;
    for (int i = 0; i < 1500; ++i) {
      log += QStringLiteral("Presse %1, Fund %2: W\u00FCrfle W20 f\u00FCr den "
                            "H\u00E4ufigkeitsbereich. \U0001F3B2\r\n")
                 .arg(p)
                 .arg(i);
    }
    logs.append(log);
  }
  return logs;
}

// A device on which every write runs out of memory.
class OutOfMemoryDevice : public QIODevice {
 public:
  OutOfMemoryDevice() { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64) override { throw std::bad_alloc(); }
};

TEST(PressOutputTest, WritesThePressesAsUtf8InOrderAfterWhatTheStreamHeld) {
  const QStringList logs = PressLogs(12);
  QByteArray bytes;
  QTextStream out(&bytes);
  out << QStringLiteral("vorher \u00E4\r\n");
  {
    PressOutput output(out);
    for (const QString& log : logs) ASSERT_TRUE(output.Add(log));
    ASSERT_TRUE(output.Finish());
  }
  out << QStringLiteral("nachher");
  out.flush();
  EXPECT_EQ(bytes, (QStringLiteral("vorher \u00E4\r\n") + logs.join(QString()) +
                    QStringLiteral("nachher"))
                       .toUtf8());
}

TEST(PressOutputTest, AStreamOnATextGetsTheLogs) {
  const QStringList logs = PressLogs(4);
  QString text;
  QTextStream out(&text);
  PressOutput output(out);
  for (const QString& log : logs) ASSERT_TRUE(output.Add(log));
  ASSERT_TRUE(output.Finish());
  EXPECT_EQ(text, logs.join(QString()));
}

// The roll ends without Finish when it throws: what was handed over is still written.
TEST(PressOutputTest, WithoutFinishTheLogsHandedOverAreWrittenAtTheEnd) {
  const QStringList logs = PressLogs(5);
  QByteArray bytes;
  {
    QTextStream out(&bytes);
    PressOutput output(out);
    for (const QString& log : logs) ASSERT_TRUE(output.Add(log));
  }
  EXPECT_EQ(bytes, logs.join(QString()).toUtf8());
}

// A failed write stops the presses long before their end, however the two threads take turns.
TEST(PressOutputTest, AFailedWriteRefusesTheNextPressesAndMarksTheStream) {
  const QStringList logs = PressLogs(60);
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    commandline::testing::FailingOutput failing;
    ASSERT_TRUE(failing.Opened());
    QTextStream& out = failing.Stream();
    PressOutput output(out);
    int added = 0;
    while (added < logs.size() && output.Add(logs.at(added))) ++added;
    EXPECT_LT(added, logs.size() / 2);
    EXPECT_FALSE(output.Add(logs.at(0)));
    EXPECT_FALSE(output.Finish());
    EXPECT_EQ(out.status(), QTextStream::WriteFailed);
    EXPECT_EQ(failing.Held(), QByteArray("fest"));
  }
}

TEST(PressOutputTest, AFailedSmallWriteIsToldByFinishAtTheLatest) {
  commandline::testing::FailingOutput failing;
  ASSERT_TRUE(failing.Opened());
  QTextStream& out = failing.Stream();
  PressOutput output(out);
  EXPECT_TRUE(output.Add(QStringLiteral("kurz\r\n")));
  EXPECT_FALSE(output.Finish());
  EXPECT_EQ(out.status(), QTextStream::WriteFailed);
}

// Running out of memory on the output's thread reaches the rolling thread, never ends the
// program there.
TEST(PressOutputTest, RunningOutOfMemoryWhileWritingIsThrownToTheCaller) {
  const QStringList logs = PressLogs(20);
  OutOfMemoryDevice device;
  QTextStream out(&device);
  PressOutput output(out);
  EXPECT_THROW(
      {
        for (const QString& log : logs) output.Add(log);
        output.Finish();
      },
      std::bad_alloc);
  EXPECT_FALSE(output.Finish());
}

}  // namespace
