// SPDX-License-Identifier: GPL-3.0-or-later
// „Tabelle importieren…“ through the real main window: the open dialog stood in for, the preview
// driven while it is open, the catalogue file read back.
#include "window/import_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "catalogue/loader.h"
#include "exchange/find_table.h"
#include "exchange/table_export.h"
#include "files/ansi_codec.h"
#include "search/testing/print_qstring.h"
#include "window/form1.h"
#include "window/main_window.h"
#include "window/testing/form_fixture.h"

namespace {

// The lines end in a bare LF, while an appended part uses CR LF, so the two can be told apart in
// the bytes. „Küste“ is the name the clash test runs into.
const char kCatalogue[] = "GEBIET=Küste\nTYP=Steine\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Kiesel\n";

// The Foundry JSON of the type „Pilze“ of „Höhle“ as this program exports it.
QByteArray ExportedPilze() {
  // The text holds one area with one type, so the indices 0, 0 below mean „Pilze“ of „Höhle“.
  // „Schimmel“ stands in two classes on purpose, to see whether the import finds both again.
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueText(catalogue, QStringLiteral(
      "GEBIET=Höhle\nTYP=Pilze\nVORKOMMEN=Selten\nSEHR HÄUFIG=Schimmel,Egerling\n"
      "HÄUFIG=Schimmel\nSELTEN=Leuchtpilz\n"));
  exchange::FindTable table;
  QString reason;
  // An ASSERT would not compile here, because it returns without a value and this function returns
  // bytes.
  EXPECT_TRUE(exchange::MakeFindTable(catalogue, 0, 0, &table, &reason));
  return exchange::FoundryTable(table);
}

class ImportDialogTest : public WindowTest<MainWindow> {
 protected:
  void SetUp() override {
    // The catalogue is written before the window opens; before_ is taken afterwards, when the form
    // can name its file, and is the reference for „unchanged“.
    dir_.Write(QString::fromUtf8(kCatalogue));
    ASSERT_TRUE(shown_.Open());
    before_ = CatalogueBytes();
  }

  Form1& Form() const { return shown_.window->Form(); }
  QByteArray CatalogueBytes() const {
    // The path is asked for on every call, so a catalogue that has moved is still found. Reading
    // without text mode keeps CR LF visible; a file that cannot be opened gives empty bytes.
    QFile file(Form().CatalogueFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Writes `bytes` as the table file `name` and returns its path.
  QString TableFile(const char* name, const QByteArray& bytes) const {
    // The base name matters: for a table that brings no area, it becomes the proposed one. Leaving
    // the function closes the file, so its bytes are written before the import reads them.
    QFile file(tables_.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  // Runs „Tabelle importieren…“ answering the open dialog with `path`; `drive` then works the
  // preview while it is open.
  bool Import(const QString& path, const std::function<void(ImportDialog&)>& drive) {
    // ImportTable calls both functions before it returns, so they may capture `path` and `drive`
    // by reference.
    return window::ImportTable(
        *shown_.window,
        [&](QWidget*, const QString& caption, const QString&, const QString& filter) {
          EXPECT_EQ(caption, QStringLiteral("Tabelle importieren"));
          EXPECT_TRUE(filter.contains(QStringLiteral("*.json")));
          return path;
        },
        [&](ImportDialog& dialog) {
          // The count lets a test prove that no preview appeared. The dialog is shown without
          // exec(), so `drive` runs straight through and the dialog is destroyed after it.
          ++runs_;
          EXPECT_TRUE(ShowExposed(dialog));
          drive(dialog);
        });
  }
  static void Append(ImportDialog& dialog) {
    QPushButton* append = Control<QPushButton>(dialog, "ImportAppend");
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(append->isEnabled());
    QTest::mouseClick(append, Qt::LeftButton);
  }
  // A row or column without an item gives an empty string, so a missing row fails the comparison
  // and does not crash.
  static QString Cell(const ImportDialog& dialog, int row, int column) {
    const QTableWidgetItem* item = Control<QTableWidget>(dialog, "ImportPreview")->item(row, column);
    return item != nullptr ? item->text() : QString();
  }

  QTemporaryDir tables_;
  QByteArray before_;
  int runs_ = 0;
};

// A round trip: what the export wrote must come back with the same area, type, occurrence and
// class lists.
TEST_F(ImportDialogTest, AnExportedTableIsAppendedAsItsTypeAndRead) {
  const QString path = TableFile("pilze.json", ExportedPilze());
  const bool appended = Import(path, [&](ImportDialog& dialog) {
    EXPECT_EQ(Control<QLineEdit>(dialog, "ImportArea")->text(), QStringLiteral("Höhle"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "ImportType")->text(), QStringLiteral("Pilze"));
    EXPECT_EQ(Control<QComboBox>(dialog, "ImportOccurrence")->currentText(),
              QStringLiteral("Selten"));
    // Three finds and „(nichts)“ make four rows; „Schimmel“ counts once although it stands in two
    // classes.
    EXPECT_EQ(Control<QTableWidget>(dialog, "ImportPreview")->rowCount(), 4);
    EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("Schimmel"));
    EXPECT_EQ(Cell(dialog, 0, 1), QStringLiteral("Sehr häufig, Häufig"));
    // The table's chance and the achieved one must read the same, since the classes behind this
    // table are known to fit.
    EXPECT_EQ(Cell(dialog, 0, 2), Cell(dialog, 0, 3));
    EXPECT_EQ(Cell(dialog, 3, 0), QStringLiteral("(nichts)"));
    EXPECT_EQ(Cell(dialog, 3, 2), QStringLiteral("25,00 %"));
    EXPECT_EQ(Control<QLabel>(dialog, "ImportSummary")->text(),
              QStringLiteral("Jede Chance der Tabelle ist genau getroffen."));
    Append(dialog);
  });
  EXPECT_TRUE(appended);
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
  // The file as it was, then the type in Windows-1252 with CR LF, as the file is written.
  const QByteArray part = mString::EncodeAnsi(
      QStringLiteral("\r\nGEBIET=Höhle\r\nTYP=Pilze\r\nVORKOMMEN=Selten\r\n"
                     "SEHR HÄUFIG=Schimmel, Egerling\r\nHÄUFIG=Schimmel\r\nSELTEN=Leuchtpilz\r\n"));
  // Comparing the whole file shows that the old bytes, LF included, stay untouched and that the
  // part follows after an empty line.
  EXPECT_EQ(CatalogueBytes(), before_ + part);
  // „Höhle“ comes first although it was appended last, so the list does not follow the order of
  // the file.
  EXPECT_EQ(Entries(Control<QListWidget>(Form(), "List1")),
            (QStringList{QStringLiteral("Höhle"), QStringLiteral("Küste")}));
}

TEST_F(ImportDialogTest, AnAreaOfTheCatalogueIsRefusedUntilRenamed) {
  // The CSV names neither area nor type, so both are proposed from the file name: „steine“.
  const QString path = TableFile("steine.csv", "Gewicht;Name\n1;Achat\n1;Jaspis\n");
  const bool appended = Import(path, [&](ImportDialog& dialog) {
    EXPECT_EQ(Control<QLineEdit>(dialog, "ImportArea")->text(), QStringLiteral("steine"));
    QLineEdit* area = Control<QLineEdit>(dialog, "ImportArea");
    // Setting the text fits the table again. The fit does not know the catalogue, so the button
    // stays enabled and the clash is found only in accept().
    area->setText(QStringLiteral("Küste"));
    Append(dialog);
    ASSERT_EQ(messages_.shown.size(), 1);
    EXPECT_TRUE(messages_.shown[0].startsWith(QStringLiteral("Die Tabelle wird nicht angehängt")))
        << messages_.shown[0].toStdString();
    EXPECT_EQ(CatalogueBytes(), before_);
    EXPECT_TRUE(dialog.isVisible());
    // Two equal weights without „(nichts)“: a quarter must find nothing, the rest is shared.
    EXPECT_EQ(Cell(dialog, 0, 3), QStringLiteral("37,50 %"));
    // The file gives „(nichts)“ no weight, so its wanted chance is 0 and the achieved quarter is
    // the whole deviation.
    EXPECT_EQ(Cell(dialog, 2, 4), QStringLiteral("+25,00 %"));
    EXPECT_TRUE(Control<QLabel>(dialog, "ImportSummary")->text().contains(QStringLiteral("„(nichts)“")));
    // Without a name there is nothing to append, and the preview says why.
    area->setText(QString());
    EXPECT_FALSE(Control<QPushButton>(dialog, "ImportAppend")->isEnabled());
    // The rows of the earlier successful fit must be gone, or the preview would show a fit that
    // cannot be appended.
    EXPECT_EQ(Control<QTableWidget>(dialog, "ImportPreview")->rowCount(), 0);
    EXPECT_EQ(Control<QLabel>(dialog, "ImportSummary")->text(),
              QStringLiteral("Gebiet und Typ brauchen einen Namen."));
    // The same dialog recovers from both refusals: a new area name is enough to append.
    area->setText(QStringLiteral("Strand"));
    Append(dialog);
  });
  EXPECT_TRUE(appended);
  EXPECT_TRUE(CatalogueBytes().startsWith(before_));
  // Only the area was renamed; the type keeps the name proposed from the file.
  EXPECT_TRUE(CatalogueBytes().contains("GEBIET=Strand\r\nTYP=steine\r\n"));
}

TEST_F(ImportDialogTest, EachTableOfAFileCanBeChosen) {
  // The second table splits a d4 into 1, 2 and 1 faces, and the face without text counts as a
  // result too. That makes „3 Ergebnisse“ in the list and three rows in the preview.
  const QString path = TableFile("tafeln.md",
      "## Wald\n| dice: 1d2 | F |\n|---|---|\n| 1-2 | Moos |\n"
      "## Höhle\n| dice: 1d4 | F |\n|---|---|\n| 1 | Tropfstein |\n| 2-3 | Fledermaus |\n| 4 | |\n");
  EXPECT_TRUE(Import(path, [&](ImportDialog& dialog) {
    QComboBox* table = Control<QComboBox>(dialog, "ImportTableChoice");
    EXPECT_TRUE(table->isEnabled());
    ASSERT_EQ(table->count(), 2);
    EXPECT_EQ(table->itemText(0), QStringLiteral("Wald (1 Ergebnis)"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "ImportType")->text(), QStringLiteral("Wald"));
    EXPECT_EQ(table->itemText(1), QStringLiteral("Höhle (3 Ergebnisse)"));
    // This emits currentIndexChanged, so ChooseTable replaces the names of „Wald“: the type comes
    // from the heading, the area still from the file name.
    table->setCurrentIndex(1);
    EXPECT_EQ(Control<QLineEdit>(dialog, "ImportArea")->text(), QStringLiteral("tafeln"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "ImportType")->text(), QStringLiteral("Höhle"));
    EXPECT_EQ(Control<QTableWidget>(dialog, "ImportPreview")->rowCount(), 3);
    EXPECT_EQ(Cell(dialog, 1, 0), QStringLiteral("Fledermaus"));
    Append(dialog);
  }));
  // The byte F6 is „ö“ in Windows-1252. The escape ends before the following „h“, which is not a
  // hexadecimal digit.
  EXPECT_TRUE(CatalogueBytes().contains("GEBIET=tafeln\r\nTYP=H\xf6hle\r\n"));
}

TEST_F(ImportDialogTest, WhatCannotBeReadOrWrittenLeavesTheCatalogueAsItWas) {
  // A damaged table: said with the file and the line, no preview.
  const QString damaged = TableFile("kaputt.csv", "1;a\nzwei;b\n");
  // „zwei“ stands where a weight is expected, so reading fails and ImportTable returns before it
  // creates a dialog; the empty function is never called.
  EXPECT_FALSE(Import(damaged, [](ImportDialog&) {}));
  EXPECT_EQ(runs_, 0);
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(messages_.shown[0].contains(QStringLiteral("kaputt.csv“: Zeile 2: ")))
      << messages_.shown[0].toStdString();

  // A name that Windows-1252 cannot hold, in a catalogue written in it.
  const QString star = TableFile("stern.md", "| dice: 1d2 | Fund |\n|---|---|\n| 1-2 | Stern ★ |\n");
  // The fit succeeds and the button is enabled; the name fails only when the part is encoded. The
  // dialog is then still open, so it is rejected by hand.
  EXPECT_FALSE(Import(star, [](ImportDialog& dialog) {
    Append(dialog);
    dialog.reject();
  }));
  // messages_.shown keeps growing over the whole test: the damaged file was the first message,
  // this is the second.
  ASSERT_EQ(messages_.shown.size(), 2);
  EXPECT_TRUE(messages_.shown[1].contains(QStringLiteral("(U+2605)")));

  // Cancelling the open dialog and the preview.
  EXPECT_FALSE(Import(QString(), [](ImportDialog&) {}));
  // This table is readable, so the preview opens and its own button cancels it.
  EXPECT_FALSE(Import(TableFile("a.csv", "1;a\n"), [](ImportDialog& dialog) {
    QTest::mouseClick(Control<QPushButton>(dialog, "ImportCancel"), Qt::LeftButton);
  }));
  // Still two messages: cancelling is not an error and says nothing.
  EXPECT_EQ(messages_.shown.size(), 2);
  EXPECT_EQ(CatalogueBytes(), before_);
}

TEST_F(ImportDialogTest, TheFileMenuOffersTheImport) {
  QAction* action = Control<QAction>(*shown_.window, "importTable");
  ASSERT_NE(action, nullptr);
  // The mnemonic „&“ is removed from a copy of the text, so the action itself is not changed and
  // its shortcut letter may move freely.
  EXPECT_EQ(action->text().remove(u'&'), QStringLiteral("Tabelle importieren…"));
  EXPECT_TRUE(shown_.window->FileMenu()->actions().contains(action));
}

}  // namespace
