// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QUrl>

#include "attempts/sample_catalogue.h"
#include "catalogue/finding_format.h"
#include "files/german_number.h"
#include "window/about_box.h"
#include "window/catalogue_export_actions.h"
#include "window/check_dialog.h"
#include "window/confirmation.h"
#include "window/editor/catalogue_editor.h"
#include "window/export_actions.h"
#include "window/form1.h"
#include "window/help_window.h"
#include "window/import_dialog.h"
#include "window/memory_guard.h"
#include "window/odds_window.h"
#include "window/open_saved_file.h"
#include "window/qt_message_box.h"
#include "window/report_print.h"
#include "window/seed_dialog.h"
#include "window/session_actions.h"
#include "window/window_icon.h"

namespace {

// The entry „Katalog prüfen…“, with the number of findings of the loaded catalogue, if any.
QString CheckEntryText(const QList<mArea::Finding>& findings) {
  // Every file earns a Hinweis on its encoding; the entry names only what asks for a change.
  QList<mArea::Finding> serious;
  for (const mArea::Finding& finding : findings) {
    // Notes are dropped here, so a catalogue with two warnings and one note leaves two findings
    // and the entry ends in „(2 Warnungen)“; with the note alone nothing is left and the entry
    // carries no brackets.
    if (finding.severity != mArea::Severity::kNote) serious.append(finding);
  }
  const QString counts = mArea::FindingCounts(serious);
  QString text = QStringLiteral("Katalog &pr\u00FCfen\u2026");
  if (!counts.isEmpty()) text += QStringLiteral(" (") + counts + QLatin1Char(')');
  return text;
}

}  // namespace

// Turns the directory into a ProgramFiles and delegates, so the setup exists once, in the
// constructor below.
MainWindow::MainWindow(const QString& programDirectory, toolkit::MessageBox* messageBox,
                       QWidget* parent, std::optional<std::uint64_t> seed)
    : MainWindow(mString::ProgramFiles::InFolder(programDirectory), messageBox, parent, seed) {}

// The order of the steps matters. The message box comes before the form and the guarded entries
// that use it, „Beenden“ and its separator before the first AddFileAction, „Hilfe“ before the
// first AddExtrasAction, and the check of the loaded catalogue comes last.
MainWindow::MainWindow(const mString::ProgramFiles& files, toolkit::MessageBox* messageBox,
                       QWidget* parent, std::optional<std::uint64_t> seed)
    : QMainWindow(parent), messages_(messageBox) {
  // A caller's box is only borrowed. Without one the window makes its own and keeps it in
  // ownMessages_, while messages_ points to the box in use in both cases, so the rest of the class
  // need not tell them apart.
  if (messages_ == nullptr) {
    ownMessages_ = std::make_unique<toolkit::QtMessageBox>(this);
    messages_ = ownMessages_.get();
  }
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Fundwurf"));
  setWindowIcon(window::FundwurfIcon());
  // Created with its parent, so that the focus it gives its area list is this window's.
  form_ = new Form1(files, messages_, this, seed);
  setCentralWidget(form_);

  fileMenu_ = menuBar()->addMenu(QStringLiteral("&Datei"));
  fileMenu_->setObjectName(QStringLiteral("fileMenu"));
  NewAction(fileMenu_, "editCatalogue", QStringLiteral("Katalog b&earbeiten\u2026"),
            [this] { EditCatalogue(); }, QKeySequence(Qt::CTRL | Qt::Key_E));
  NewAction(fileMenu_, "reloadCatalogue", QStringLiteral("Katalog &neu laden"),
            [this] { ReloadCatalogue(); }, QKeySequence(Qt::Key_F5));
  // Nothing has been checked yet, so the entry starts without a count; CheckLoadedCatalogue fills
  // it in at the end of the constructor, through the pointer kept here.
  checkAction_ = NewAction(fileMenu_, "checkCatalogue", CheckEntryText({}),
                           [this] { ShowCheck(); }, QKeySequence());
  // This separator is the fixed mark for later entries: AddFileAction inserts directly before it,
  // which keeps „Beenden“ last.
  quitSeparator_ = fileMenu_->addSeparator();
  NewAction(fileMenu_, "quit", QStringLiteral("&Beenden"), [this] { close(); },
            QKeySequence(Qt::CTRL | Qt::Key_Q));

  helpMenu_ = menuBar()->addMenu(QStringLiteral("&Hilfe"));
  helpMenu_->setObjectName(QStringLiteral("helpMenu"));
  NewAction(helpMenu_, "manual", QStringLiteral("&Handbuch"),
            [this] { ShowCatalogueFormat(); }, QKeySequence(Qt::Key_F1));
  NewAction(helpMenu_, "about", QStringLiteral("\u00DC&ber Fundwurf"), [this] { ShowAbout(); },
            QKeySequence());

  // Closes the group of catalogue entries. Each insertion goes directly before quitSeparator_, so
  // the entries below appear in the menu in the order of these calls.
  fileMenu_->insertSeparator(quitSeparator_);
  AddFileAction(QStringLiteral("Versuche e&xportieren\u2026"),
                [this] { window::ExportAttempts(*form_); })
      ->setObjectName(QStringLiteral("exportAttempts"));
  AddFileAction(QStringLiteral("Protokoll &speichern\u2026"),
                [this] { window::SaveRollLog(*form_); })
      ->setObjectName(QStringLiteral("saveRollLog"));
  AddFileAction(QStringLiteral("Katalog expor&tieren\u2026"),
                [this] { window::ExportCatalogue(*form_); })
      ->setObjectName(QStringLiteral("exportCatalogue"));
  AddFileAction(QStringLiteral("Tabelle &importieren\u2026"), [this] { window::ImportTable(*this); })
      ->setObjectName(QStringLiteral("importTable"));
  fileMenu_->insertSeparator(quitSeparator_);
  AddFileAction(QStringLiteral("&Drucken\u2026"), [this] { window::PrintReport(*form_); },
                QKeySequence(Qt::CTRL | Qt::Key_P))
      ->setObjectName(QStringLiteral("printReport"));
  AddFileAction(QStringLiteral("Als &PDF speichern\u2026"),
                [this] { window::SaveReportPdf(*form_); })
      ->setObjectName(QStringLiteral("saveReportPdf"));
  // The first call of AddExtrasAction also creates the menu „Extras“, so helpMenu_ must already be
  // set.
  AddExtrasAction(QStringLiteral("&Wahrscheinlichkeiten\u2026"),
                  [this] { window::ShowOddsWindow(*form_); })
      ->setObjectName(QStringLiteral("odds"));
  AddExtrasAction(QStringLiteral("&Startwert\u2026"), [this] { window::ShowSeedDialog(this); })
      ->setObjectName(QStringLiteral("seed"));

  // Built after the print entries, which puts the session entries below them in „Datei“ and above
  // „Beenden“.
  session_ = new window::SessionActions(*this, *messages_);

  // Confirmations of what worked, below the form (window/confirmation.h).
  statusBar()->setObjectName(QStringLiteral("statusBar"));
  statusBar()->setAccessibleName(QStringLiteral("Meldungen"));
  statusBar()->setSizeGripEnabled(false);

  // The form's inner area keeps its start size; the window grows by the menu and status bars.
  resize(form_->width(),
         form_->height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
  CheckLoadedCatalogue();
}

MainWindow::~MainWindow() = default;

QMenu* MainWindow::ExtrasMenu() {
  if (extrasMenu_ == nullptr) {
    // The menu bar does not take ownership of an inserted menu, so the window is its parent and
    // deletes it.
    extrasMenu_ = new QMenu(QStringLiteral("E&xtras"), this);
    extrasMenu_->setObjectName(QStringLiteral("extrasMenu"));
    menuBar()->insertMenu(helpMenu_->menuAction(), extrasMenu_);
  }
  return extrasMenu_;
}

QAction* MainWindow::AddFileAction(const QString& text, std::function<void()> handler,
                                   const QKeySequence& shortcut) {
  // A null menu keeps NewAction from appending the entry below „Beenden“. The object name stays
  // empty; a caller that wants the entry found by name sets it on the returned action.
  QAction* action = NewAction(nullptr, "", text, std::move(handler), shortcut);
  fileMenu_->insertAction(quitSeparator_, action);
  return action;
}

QAction* MainWindow::AddExtrasAction(const QString& text, std::function<void()> handler,
                                     const QKeySequence& shortcut) {
  return NewAction(ExtrasMenu(), "", text, std::move(handler), shortcut);
}

// The window is the parent of the action, so the entry lives as long as the window whichever menu
// shows it. With a null `menu` the caller has to place the action itself; messages_ must be set
// before the first call, because the guard is bound to it here.
QAction* MainWindow::NewAction(QMenu* menu, const char* name, const QString& text,
                               std::function<void()> handler, const QKeySequence& shortcut) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  // Every menu entry runs guarded: running out of memory is a message, not the end.
  connect(action, &QAction::triggered, this, window::Guarded(*messages_, std::move(handler)));
  if (menu != nullptr) menu->addAction(action);
  return action;
}

void MainWindow::EditCatalogue() {
  QString reason;
  // This step comes before the path is read, since making the catalogue editable can change which
  // file the form uses. On failure the editor stays closed and `reason` goes into the message.
  if (!form_->MakeCatalogueEditable(&reason)) {
    // Both values go in through one call of arg, so a „%1“ inside a folder name is not taken for a
    // placeholder.
    messages_->Show(QStringLiteral("Der Katalog kann nicht in Ihren Ordner kopiert werden: %1\n%2")
                        .arg(form_->Files().Folder, reason));
    return;
  }
  const QString path = form_->CatalogueFile();
  bool written = false;
  // `written` becomes true only when the sample had to be created. An existing catalogue therefore
  // opens without a reload and without its confirmation in the status bar.
  if (!mArea::EnsureCatalogueFile(path, &written, &reason)) {
    messages_->Show(QStringLiteral("Der Beispielkatalog kann nicht angelegt werden: %1\n%2")
                        .arg(path, reason));
    return;
  }
  // The window shows what the file now holds, as the editor does.
  if (written) ReloadCatalogue();
  // The editor receives the reload as a callback, so form, menu entry and open check window are
  // renewed together when it calls back.
  window::OpenCatalogueEditor(path, this, *messages_, [this] { ReloadCatalogue(); });
}

// The form reads first, because the findings and the number of areas below are taken from what it
// has just loaded.
void MainWindow::ReloadCatalogue() {
  form_->ReloadCatalogue();
  CheckLoadedCatalogue();
  const int areas = form_->Catalogue().AreaCount;
  // One area gives „1 Gebiet“, while 0 or 2 give „0 Gebiete“ and „2 Gebiete“.
  window::Confirm(this, QStringLiteral("Katalog neu geladen: %1 aus %2")
                            .arg(areas == 1 ? QStringLiteral("1 Gebiet")
                                            : mString::GermanNumber(areas) +
                                                  QStringLiteral(" Gebiete"),
                                 QDir::toNativeSeparators(form_->CatalogueFile())));
}

void MainWindow::CheckLoadedCatalogue() {
  loadedFindings_ = form_->CatalogueFindings();
  // The entry is rewritten even without findings, which removes a count left from the catalogue
  // before.
  checkAction_->setText(CheckEntryText(loadedFindings_));
  // An open check window shows the catalogue just read.
  if (!checkDialog_.isNull() && checkDialog_->isVisible()) {
    checkDialog_->ShowFindings(form_->CatalogueFile(), loadedFindings_,
                               form_->CatalogueReadable());
  }
}

// Reads the file from disk and leaves loadedFindings_ and the menu entry alone. After a change
// outside the program the dialog can thus show other findings than the entry counts, until the
// next reload.
void MainWindow::ShowCheck() {
  const QString path = form_->CatalogueFile();
  bool readable = false;
  const QList<mArea::Finding> findings = mArea::CheckCatalogueFile(path, &readable);
  // The dialog is made once and then reused. The QPointer turns null if the dialog is deleted, and
  // the next call makes a new one.
  if (checkDialog_.isNull()) checkDialog_ = new CheckDialog(this);
  checkDialog_->ShowFindings(path, findings, readable);
  checkDialog_->show();
  // A dialog that is already open may lie behind other windows, where show alone would change
  // nothing visible.
  checkDialog_->raise();
  checkDialog_->activateWindow();
}

void MainWindow::ShowCatalogueFormat() {
  if (helpWindow_.isNull()) helpWindow_ = new HelpWindow(this);
  helpWindow_->show();
  helpWindow_->raise();
  helpWindow_->activateWindow();
}

void MainWindow::ShowAbout() {
  window::ShowAboutBox(this, QDir::toNativeSeparators(form_->Files().Folder));
}

void MainWindow::changeEvent(QEvent* event) {
  // The base class handles the event first; sendEvent then delivers the same event at once and
  // leaves its ownership with the caller.
  QMainWindow::changeEvent(event);
  // Only the top-level window hears of minimising and restoring; the form lays itself out
  // for them as it would as a window of its own.
  if (event->type() == QEvent::WindowStateChange) QCoreApplication::sendEvent(form_, event);
}
