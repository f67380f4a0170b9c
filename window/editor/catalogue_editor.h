// SPDX-License-Identifier: GPL-3.0-or-later
// CatalogueEditor: the window „Katalog bearbeiten“ over one catalogue file, beside the main window.
//
// The text with line numbers and colours by the loader's rules (code_edit.h,
// catalogue_highlighter.h); the check's findings and the odds of the area at the cursor, both
// brought up to date a moment after the last keystroke (catalogue_analysis.h); the outline of
// areas and types. Saving keeps the file's encoding and line ends (editor_file.h) and asks
// before anything would be lost; unsaved changes are asked about before closing, and a change of
// the file on disk is offered for reloading.
#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "window/editor/catalogue_analysis.h"
#include "window/editor/editor_file.h"
#include "window/toolkit.h"

class CodeEdit;
class CatalogueHighlighter;
class FindBar;
class OddsPane;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace window {

// Asks `text` over `parent` with `buttons`; returns the index of the one pressed, -1 for none.
using EditorQuestion =
    std::function<int(QWidget* parent, const QString& text, const QStringList& buttons)>;

// Makes `question` the way the editor asks; an empty one brings back the message box.
void SetEditorQuestion(EditorQuestion question);

}  // namespace window

class CatalogueEditor : public QMainWindow {
 public:
  // Opens the editor over the catalogue `path` whose bytes are `bytes`, beside `owner` (whose
  // closing asks about unsaved changes too); messages go to `messages`, and `saved` runs after
  // each save.
  CatalogueEditor(const QString& path, const QByteArray& bytes, QWidget* owner,
                  toolkit::MessageBox& messages, std::function<void()> saved);
  ~CatalogueEditor() override;

  // Returns the file's path.
  const QString& Path() const { return path_; }
  // Returns the text edit.
  CodeEdit& Edit() const { return *edit_; }
  // Returns whether the text differs from the file as last read or saved.
  bool Modified() const;
  // Returns the text as it would be saved, every line end a line feed.
  QString Text() const;

  // Saves the text (Ctrl+S); returns whether the file now holds it.
  bool Save();
  // Brings the findings, the odds and the outline up to date now.
  void Analyse();
  // Moves the cursor to the start of the 1-based `line` and shows it.
  void GoToLine(int line);
  // Applies the suggestion of the finding on the cursor's line, or of the chosen one in the
  // list, as one undo step; returns whether there was one.
  bool ApplySuggestion();
  // Asks about unsaved changes; returns whether the window may go (saved or discarded).
  bool MayClose();
  // Reads the file anew when it changed on disk, asking first; called by the file watcher.
  void FileChangedOnDisk();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildFindings();
  void LoadText(const QByteArray& bytes);
  void ShowFindings();
  void ShowOutline();
  void ShowOdds();
  void AskGoToLine();
  void Watch();
  int Ask(const QString& text, const QStringList& buttons);
  void UpdateTitle();

  QString path_;
  toolkit::MessageBox& messages_;
  std::function<void()> saved_;
  QWidget* owner_;
  window::FileForm form_;
  QByteArray diskBytes_;  // the file as last read or saved
  CodeEdit* edit_;
  CatalogueHighlighter* highlighter_;
  FindBar* findBar_ = nullptr;
  QLabel* counts_ = nullptr;
  QListWidget* findings_ = nullptr;
  QPushButton* apply_ = nullptr;
  OddsPane* odds_ = nullptr;
  QTreeWidget* outline_ = nullptr;
  QTimer analyse_;
  QTimer oddsTimer_;
  QFileSystemWatcher watcher_;
  std::unique_ptr<window::CatalogueAnalysis> analysis_;
  int oddsLine_ = -2;  // the line the odds were last shown for
};

namespace window {

// Opens the editor over the catalogue `path` beside `owner`, or raises the one already open over
// it; says in `messages` when the file cannot be read. `saved` runs after each save.
CatalogueEditor* OpenCatalogueEditor(const QString& path, QWidget* owner,
                                     toolkit::MessageBox& messages, std::function<void()> saved);

}  // namespace window
