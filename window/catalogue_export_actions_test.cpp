// SPDX-License-Identifier: GPL-3.0-or-later
// „Datei › Katalog exportieren…“ through the real main window, with the format and file dialogs
// replaced by stand-ins that answer.
#include "window/catalogue_export_actions.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QStatusBar>
#include <QTemporaryDir>

#include "exchange/catalogue_export.h"
#include "window/form1.h"
#include "window/main_window.h"
#include "window/testing/form_fixture.h"
#include "window/testing/pressing.h"

namespace {

// Runs the catalogue export against a real main window holding a small two-area catalogue, with
// lambdas answering the format and file dialogs. Export keeps what those dialogs were offered in
// the fixture's members, and the tests compare this, the written bytes, the status bar and the
// messages with what they expect. The expected bytes come from exchange::ExportTables on the same
// loaded catalogue, so the tests check which area, types and format reach the exporter rather than
// the layout of the tables. Areas and types are given by their index in this text: Heide is 0 with
// types 0 to 2, Moor/Sumpf is 1 with type 0.
const char kCatalogue[] =
    "GEBIET=Heide\nTYP=Beeren\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Blaubeere,Brombeere\n"
    "SELTEN=Moltebeere\nTYP=Pilze\nGELEGENTLICH=Steinpilz\nTYP=Kräuter\nWEITERE=Thymian\n"
    "GEBIET=Moor/Sumpf\nTYP=Moos\nWEITERE=Torfmoos\n";

class CatalogueExportTest : public WindowTest<MainWindow> {
 protected:
  void SetUp() override {
    // Set before the window opens, so that whatever is kept under XDG_STATE_HOME lands in a
    // temporary directory and not in the user's own.
    qputenv("XDG_STATE_HOME", state_.path().toLocal8Bit());
    dir_.Write(QString::fromUtf8(kCatalogue));
    ASSERT_TRUE(shown_.Open(Shown::kActive));
  }
  // Derived members are destroyed before those of the base class, so without this the inherited
  // window would outlive state_ and out_, whose directories are removed with them.
  ~CatalogueExportTest() override { shown_.window.reset(); }

  Form1& Form() const { return shown_.window->Form(); }
  QString Status() const {
    return Control<QStatusBar>(*shown_.window, "statusBar")->currentMessage();
  }
  QString OutFile(const char* name) const { return out_.filePath(QString::fromUtf8(name)); }

  // Exports with the format answered `format` (-1: cancelled) and the file answered `file`.
  bool Export(int format, const QString& file) {
    return window::ExportCatalogue(
        Form(),
        [&](QWidget*, const QString&, const QStringList& labels) {
          labels_ = labels;
          return format;
        },
        [&](QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
          EXPECT_EQ(parent, &Form());
          EXPECT_EQ(caption, QStringLiteral("Katalog exportieren"));
          proposal_ = proposed;
          filter_ = filter;
          // Adds up over the calls of one test: it stays 0 when the format dialog is cancelled and
          // grows once a file is asked for, which tells the two ways of cancelling apart.
          ++filesAsked_;
          return file;
        });
  }
  // Returns the tables of area `a` over `types` in `format`, as the command line writes them.
  static QByteArray Tables(const Form1& form, int a, const QList<int>& types,
                           exchange::TableFormat format) {
    QByteArray bytes;
    QString reason;
    EXPECT_TRUE(exchange::ExportTables(form.Catalogue(), a, types, format, &bytes, &reason));
    return bytes;
  }

  QTemporaryDir state_;
  QTemporaryDir out_;
  QStringList labels_;
  QString proposal_, filter_;
  int filesAsked_ = 0;
};

TEST_F(CatalogueExportTest, WritesTheChosenAreaAndTypesInTheChosenFormatAndSaysWhere) {
  ASSERT_NE(Control<QAction>(*shown_.window, "exportCatalogue"), nullptr);
  EXPECT_EQ(Control<QAction>(*shown_.window, "exportCatalogue")->text(),
            QStringLiteral("Katalog expor&tieren\u2026"));
  // Heide (the first area), its types Beeren and Kräuter.
  ChooseOn(Form(), 0, {0, 2});
  // The expected bytes below are built for exactly these indexes, so the test stops here if the
  // choice did not take.
  ASSERT_EQ(Form().Choice().types, (QList<int>{0, 2}));
  EXPECT_TRUE(Export(0, OutFile("heide.json")));
  // The position in this list is the number that Export takes as its format: 1 is Markdown, 3 the
  // HTML sheet.
  EXPECT_EQ(labels_, (QStringList{"Foundry-JSON", "Markdown", "Chancen als CSV",
                                  "Spielleiterblatt (HTML)"}));
  EXPECT_EQ(proposal_, QDir::home().filePath(QStringLiteral("Heide.json")));
  EXPECT_EQ(filter_, QStringLiteral("Foundry-JSON (*.json);;Alle Dateien (*)"));
  EXPECT_EQ(FileBytes(OutFile("heide.json")),
            Tables(Form(), 0, {0, 2}, exchange::TableFormat::kFoundry));
  EXPECT_EQ(Status(), QStringLiteral("Katalog exportiert: ") + OutFile("heide.json"));
  EXPECT_EQ(messages_.shown, QStringList());

  // No type chosen: all of them; a slash of the area's name does not end up in the file name.
  ChooseOn(Form(), 1);
  // With an empty selection the export covers all types of the area; Moor/Sumpf has one, hence the
  // expected list {0}.
  ASSERT_TRUE(Control<QListWidget>(Form(), "List2")->selectedItems().isEmpty());
  EXPECT_TRUE(Export(1, OutFile("moor.md")));
  EXPECT_EQ(proposal_, QDir::home().filePath(QStringLiteral("Moor-Sumpf.md")));
  EXPECT_EQ(FileBytes(OutFile("moor.md")), Tables(Form(), 1, {0}, exchange::TableFormat::kMarkdown));
  // Two empty results would also compare equal, so the content is looked at as well.
  EXPECT_TRUE(FileBytes(OutFile("moor.md")).contains("Torfmoos"));

  // The odds formats take the same choice: the sheet of Heide's Beeren.
  ChooseOn(Form(), 0, {0});
  EXPECT_TRUE(Export(3, OutFile("heide.html")));
  EXPECT_EQ(proposal_, QDir::home().filePath(QStringLiteral("Heide.html")));
  EXPECT_EQ(filter_, QStringLiteral("Spielleiterblatt (HTML) (*.html);;Alle Dateien (*)"));
  EXPECT_EQ(FileBytes(OutFile("heide.html")), Tables(Form(), 0, {0}, exchange::TableFormat::kSheet));
  EXPECT_TRUE(FileBytes(OutFile("heide.html")).contains("<h2>Beeren</h2>"));
}

TEST_F(CatalogueExportTest, CancellingWritesNothingAndAFailedSaveSaysWhereAndWhy) {
  ChooseOn(Form(), 0);
  EXPECT_FALSE(Export(-1, OutFile("nie.json")));
  EXPECT_EQ(filesAsked_, 0);
  // An empty file name stands for a cancelled file dialog: the dialog was asked, but nothing is
  // written and no message appears.
  EXPECT_FALSE(Export(1, QString()));
  EXPECT_EQ(filesAsked_, 1);
  EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files), QStringList());
  EXPECT_EQ(messages_.shown, QStringList());

  // out_ has no directory "fehlt", so the file cannot be created at this path.
  const QString blocked = OutFile("fehlt/heide.md");
  EXPECT_FALSE(Export(1, blocked));
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(messages_.shown.at(0).startsWith(QStringLiteral("Fehler beim Speichern!\n\n") +
                                               blocked + u'\n'))
      << messages_.shown.at(0).toStdString();
  // The three line ends counted here are the two after the exclamation mark and the one after the
  // path; a longer message therefore holds at least one character of reason.
  EXPECT_GT(messages_.shown.at(0).size(), QStringLiteral("Fehler beim Speichern!\n\n\n").size() +
                                              blocked.size());
  EXPECT_EQ(Status(), QString());
}

}  // namespace
