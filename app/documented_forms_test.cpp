// SPDX-License-Identifier: GPL-3.0-or-later
// Every form and option of the command-line table is documented: in --help, in the man page,
// in the German manual and in the README's list of the forms.
#include <QFile>

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "app/help_command.h"

namespace {

QString SourceText(const char* path) {
  QFile file(QStringLiteral(FUNDWURF_SOURCE_DIR "/") + QString::fromLatin1(path));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns the names that the table gives: each form's option and each of its options.
QStringList TableNames() {
  QStringList names{QString::fromLatin1(commandline::kSeedOption.name)};
  for (const commandline::CommandForm& form : commandline::CommandForms()) {
    names.append(QString::fromLatin1(form.option));
    for (const commandline::OptionRule& option : form.options) {
      names.append(QString::fromLatin1(option.name));
    }
  }
  return names;
}

TEST(DocumentedFormsTest, EveryFormAndOptionIsInTheHelpTheManPageAndTheManual) {
  // groff writes a minus as "\-" in the man page.
  QString manPage = SourceText("packaging/fundwurf.6");
  manPage.replace(QStringLiteral("\\-"), QStringLiteral("-"));
  const struct {
    const char* document;
    QString text;
  } documents[] = {
      {"--help", commandline::HelpText()},
      {"packaging/fundwurf.6", manPage},
      {"docs/handbuch.md", SourceText("docs/handbuch.md")},
  };
  for (const auto& d : documents) {
    ASSERT_FALSE(d.text.isEmpty()) << d.document;
    for (const QString& name : TableNames()) {
      EXPECT_TRUE(d.text.contains(name)) << d.document << " lacks " << name.toStdString();
    }
  }
}

// The README lists the forms as the table calls them, one line each, e.g.
// "fundwurf --roll GEBIET [--types TYP1,TYP2] …".
TEST(DocumentedFormsTest, TheReadmeListsEveryFormWithItsSynopsis) {
  const QString readme = SourceText("README.md");
  ASSERT_FALSE(readme.isEmpty());
  for (const commandline::CommandForm& form : commandline::CommandForms()) {
    EXPECT_TRUE(readme.contains(QStringLiteral("fundwurf ") + form.Synopsis()))
        << "README.md lacks: fundwurf " << form.Synopsis().toStdString();
  }
  EXPECT_TRUE(readme.contains(QStringLiteral("fundwurf [--seed N]")));
}

}  // namespace
