// SPDX-License-Identifier: GPL-3.0-or-later
// The window of a system install: the program's data folder cannot be written, so the catalogue
// and template come from the user's folder when there, else the shipped ones, and
// "Druckansicht" writes the report into the user's folder, created on first use.
#include <sys/stat.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "window/form1.h"
#include "window/testing/form_fixture.h"
#include "window/testing/opened_urls.h"
#include "window/testing/stand_in_controls.h"

namespace {

using mString::JoinPath;
using mString::ProgramFiles;

// Each test lays out a shipped folder and a user folder under one temporary root, presses the
// window's buttons and then looks at the files, messages and opened URLs that result. SetUp fills
// the shipped folder and then locks it, and TearDown unlocks it. Whatever a test puts in the user
// folder must be there before Open, because the paths are resolved at that point.
class Form1UserFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(data_));
    Write(JoinPath(data_, mString::kCatalogueFileName), "GEBIET=Heide\r\nTYP=Moos\r\n");
    Write(JoinPath(data_, mString::kTemplateFileName), "<table>%innertable%</table>");
    // Locked only after both files are written, since no new file can be created in a folder of
    // mode 0555.
    ASSERT_EQ(::chmod(QFile::encodeName(data_).constData(), 0555), 0);
  }
  // Write permission has to return before root_ is destroyed, or the temporary folder could not
  // delete the files inside data_.
  void TearDown() override { ::chmod(QFile::encodeName(data_).constData(), 0755); }

  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
  }

  // Opens the window on the files that a start with these folders would use.
  void Open() {
    form_ = std::make_unique<Form1>(ProgramFiles::Resolve(data_, user_), &messages_);
    list1_ = Control<QListWidget>(*form_, "List1");
  }

  // Declared first because data_ and user_ are built from its path.
  QTemporaryDir root_;
  const QString data_ = root_.filePath(QStringLiteral("usr/share/fundwurf"));
  const QString user_ = root_.filePath(QStringLiteral("home/.local/share/fundwurf"));
  toolkit::StandInMessageBox messages_;
  OpenedUrls opened_;
  // Declared after messages_, so the window is destroyed before the message box it points to.
  std::unique_ptr<Form1> form_;
  QListWidget* list1_ = nullptr;
};

TEST_F(Form1UserFolderTest, PrintsIntoTheUsersFolderFromTheShippedFiles) {
  Open();
  ASSERT_EQ(Entries(list1_), QStringList{"Heide"});
  Control<QPushButton>(*form_, "Command1")->click();
  // One press makes five attempts, the number the count field starts with.
  ASSERT_EQ(form_->Register().AttemptCount, 5);

  Control<QPushButton>(*form_, "Command4")->click();
  const QString report = JoinPath(user_, mString::kReportFileName);
  QFile written(report);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "no report in the user's folder";
  const QByteArray bytes = written.readAll();
  // Only the header row is compared, as the rows after it depend on the dice.
  EXPECT_TRUE(bytes.startsWith("<table>  <tr><th>Gebiet</th><th>#</th><th>Moos</th></tr>"))
      << bytes.toStdString();
  EXPECT_EQ(opened_.urls, QList<QUrl>{QUrl::fromLocalFile(report)});
  EXPECT_TRUE(messages_.shown.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(JoinPath(data_, mString::kReportFileName)));
}

TEST_F(Form1UserFolderTest, TakesTheUsersOwnCatalogueAndTemplate) {
  ASSERT_TRUE(QDir().mkpath(user_));
  Write(JoinPath(user_, mString::kCatalogueFileName), "GEBIET=Eigenes Moor\r\nTYP=Torf\r\n");
  Write(JoinPath(user_, mString::kTemplateFileName), "Eigene Vorlage");
  Open();
  EXPECT_EQ(Entries(list1_), QStringList{"Eigenes Moor"});
  Control<QPushButton>(*form_, "Command4")->click();
  QFile written(JoinPath(user_, mString::kReportFileName));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Without %innertable% in the template there is nothing to replace, so the report equals the
  // template byte for byte.
  EXPECT_EQ(written.readAll(), QByteArray("Eigene Vorlage"));
}

TEST_F(Form1UserFolderTest, SaysSavingFailedWhenTheUsersFolderCannotBeMade) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(user_).path()));
  // A plain file at this path makes creating the folder fail, while its parent must exist for the
  // file to be written.
  Write(user_, "a file where the folder belongs");
  Open();
  Control<QPushButton>(*form_, "Command4")->click();
  EXPECT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(opened_.urls.isEmpty());
}

}  // namespace
