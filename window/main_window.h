// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindow, the top-level window: the menu bar above the form Form1, which is its central
// widget, and the windows that the menus open.
//
// The form keeps its inner area of 951 × 509 pixels at start; the window is taller by the
// menu bar. Menus: „Datei“ (edit, reload, check the catalogue; export the attempts, save the
// roll log; open, save and restore sessions; quit), „Bearbeiten“ (undo and redo of the attempt
// list: window/session_actions.h), „Extras“ (the odds window, the seed), „Hilfe“ (the catalogue format, about). „Extras“ exists
// once something has been added to it. Other features hang
// their entries in with AddFileAction and AddExtrasAction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "catalogue/catalogue_check.h"
#include "files/program_files.h"
#include "window/toolkit.h"

class CheckDialog;
class Form1;
class HelpWindow;
class QAction;
class QMenu;
namespace window {
class SessionActions;
}

class MainWindow : public QMainWindow {
 public:
  // Creates the window over the program's files `files`; messages of the form and the menus go
  // to `messageBox` (not owned), or to a QMessageBox when none is given. The dice start from
  // `seed` when one is given, else from the clock.
  explicit MainWindow(const mString::ProgramFiles& files,
                      toolkit::MessageBox* messageBox = nullptr, QWidget* parent = nullptr,
                      std::optional<std::uint64_t> seed = std::nullopt);
  // Same as above with the catalogue, the template and the report in `programDirectory`.
  explicit MainWindow(const QString& programDirectory, toolkit::MessageBox* messageBox = nullptr,
                      QWidget* parent = nullptr,
                      std::optional<std::uint64_t> seed = std::nullopt);
  ~MainWindow() override;

  // Returns the form, the central widget.
  Form1& Form() const { return *form_; }

  // Returns the menu „Datei“.
  QMenu* FileMenu() const { return fileMenu_; }
  // Returns the menu „Extras“, creating it before „Hilfe“ at the first call.
  QMenu* ExtrasMenu();
  // Returns the menu „Hilfe“.
  QMenu* HelpMenu() const { return helpMenu_; }

  // Adds an entry to „Datei“ above „Beenden“ that runs `handler`; returns it.
  QAction* AddFileAction(const QString& text, std::function<void()> handler,
                         const QKeySequence& shortcut = QKeySequence());
  // Adds an entry to „Extras“ (creating the menu) that runs `handler`; returns it.
  QAction* AddExtrasAction(const QString& text, std::function<void()> handler,
                           const QKeySequence& shortcut = QKeySequence());

  // „Katalog bearbeiten…“ (Ctrl+E): opens the catalogue in the editor (window/editor/), first
  // copying the shipped one into the user's folder when the program's folder is read-only,
  // or writing the shipped sample (and reading it) when there is none; says so when that fails.
  void EditCatalogue();
  // „Katalog neu laden“: reads the catalogue again and checks it anew.
  void ReloadCatalogue();
  // „Katalog prüfen…“: checks the catalogue file as it is now and shows the findings.
  void ShowCheck();
  // „Handbuch“: shows the German manual.
  void ShowCatalogueFormat();
  // „Über Fundwurf“: shows the version, the Qt version, the folder in use and the licence.
  void ShowAbout();

  // Returns the undo and the journal of the attempt list (window/session_actions.h).
  window::SessionActions& Session() const { return *session_; }

  // Returns the findings of the catalogue as read at start or at the last reload.
  const QList<mArea::Finding>& LoadedFindings() const { return loadedFindings_; }

 protected:
  // Hands minimising and restoring on to the form, which lays itself out for them.
  void changeEvent(QEvent* event) override;

 private:
  // Returns a new entry of `menu` named `name`, with `text` and `shortcut`, running `handler`.
  QAction* NewAction(QMenu* menu, const char* name, const QString& text,
                     std::function<void()> handler, const QKeySequence& shortcut);
  // Shows the number of findings of the catalogue as the form loaded it (checked in the same
  // pass) in the entry „Katalog prüfen…“, and the findings in the check window when it is open.
  void CheckLoadedCatalogue();

  std::unique_ptr<toolkit::MessageBox> ownMessages_;
  toolkit::MessageBox* messages_;
  Form1* form_;
  QMenu* fileMenu_;
  QMenu* extrasMenu_ = nullptr;
  QMenu* helpMenu_;
  QAction* checkAction_ = nullptr;
  QAction* quitSeparator_ = nullptr;
  QList<mArea::Finding> loadedFindings_;
  QPointer<CheckDialog> checkDialog_;
  QPointer<HelpWindow> helpWindow_;
  window::SessionActions* session_ = nullptr;
};
