// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/editor/catalogue_editor.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHash>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QStatusBar>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalogue/check_suggestion.h"
#include "catalogue/loader.h"
#include "files/read_text_file.h"
#include "files/write_text_file.h"
#include "window/editor/catalogue_highlighter.h"
#include "window/editor/code_edit.h"
#include "window/editor/find_bar.h"
#include "window/editor/odds_pane.h"
#include "window/open_saved_file.h"
#include "window/window_icon.h"

namespace window {
namespace {

// Opens one editor window per catalogue file and carries its text from bytes on disk to edited
// text and back. LoadText turns bytes into editor text and sets the form, disk bytes and analysis
// that the rest relies on; Save reverses this and commits the form only after a successful write.
// Edits and cursor moves restart two short timers, whose slots are Analyse and ShowOdds, and
// Analyse must fill analysis_ before the panes are drawn from it. Questions run through Ask, so a
// function set by SetEditorQuestion answers in place of the message box.
EditorQuestion& Question() {
  static EditorQuestion question;
  return question;
}

// The editors open, by the path of their file.
QHash<QString, QPointer<CatalogueEditor>>& OpenEditors() {
  // The QPointer turns null when its window is deleted, so a closed editor needs no removal here;
  // its entry stays and is filled again at the next opening.
  static QHash<QString, QPointer<CatalogueEditor>> editors;
  return editors;
}

// Asks through a message box with one button per answer.
int AskInBox(QWidget* parent, const QString& text, const QStringList& buttons) {
  // The returned index follows the order of `buttons`, whatever order the platform lays them out
  // in.
  QMessageBox box(QMessageBox::Question, QStringLiteral("Fundwurf"), text, QMessageBox::NoButton,
                  parent);
  QList<QAbstractButton*> pressed;
  for (int i = 0; i < buttons.size(); ++i) {
    // With several buttons the last one gets the reject role, so Escape counts as pressing it: of
    // three, 0 and 1 accept and 2 rejects. A lone button keeps the accept role.
    pressed.append(box.addButton(buttons.at(i), i + 1 == buttons.size() && buttons.size() > 1
                                                    ? QMessageBox::RejectRole
                                                    : QMessageBox::AcceptRole));
  }
  // The first answer is the one Enter gives, so callers put the main action first.
  if (!pressed.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton*>(pressed.first()));
  box.exec();
  // indexOf gives -1 when the clicked button is null, which callers have to treat like a refusal.
  return int(pressed.indexOf(box.clickedButton()));
}

// Returns "1 Warnung" or "2 Warnungen".
QString Count(int n, const char* one, const char* many) {
  // Only 1 takes the singular; 0 takes the plural, as in "0 Warnungen".
  return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// Adds a labelled accessible name to `widget`, and returns it.
template <typename W>
W* Named(W* widget, const char* objectName, const QString& accessibleName) {
  // Returning the widget in its own type lets a member be set and named in one expression, as the
  // constructor does with edit_.
  widget->setObjectName(QString::fromLatin1(objectName));
  widget->setAccessibleName(accessibleName);
  return widget;
}

}  // namespace

// The question is shared by the whole process, so it also changes how editors already open ask,
// from their next question on.
void SetEditorQuestion(EditorQuestion question) { Question() = std::move(question); }

// Returns null only when a new editor is needed and the file cannot be read. If one is already
// open for the path, that window comes forward with its text untouched, and the `owner` and
// `saved` of this call are not used.
CatalogueEditor* OpenCatalogueEditor(const QString& path, QWidget* owner,
                                     toolkit::MessageBox& messages, std::function<void()> saved) {
  // Cleaning makes spellings such as "a/./b" and "a/b" share one key, so they lead to the same
  // window.
  const QString key = QDir::cleanPath(path);
  // The lookup inserts a null entry for a new path, and the reference lets the new editor be
  // stored straight into the table below.
  QPointer<CatalogueEditor>& open = OpenEditors()[key];
  if (open.isNull()) {
    QByteArray bytes;
    QString reason;
    const mString::ReadStatus status =
        mString::ReadRegularFile(path, mArea::kMaxCatalogueBytes, bytes, &reason);
    if (status != mString::ReadStatus::kRead) {
      // Both values go into one arg call, which replaces them in a single pass; a path that itself
      // contains "%2" is therefore not filled with the reason.
      messages.Show(QStringLiteral("Der Katalog kann nicht ge\u00F6ffnet werden: %1\n%2")
                        .arg(QDir::toNativeSeparators(path), reason));
      return nullptr;
    }
    open = new CatalogueEditor(path, bytes, owner, messages, std::move(saved));
  }
  open->show();
  open->raise();
  open->activateWindow();
  return open.data();
}

}  // namespace window

// The member order in the class matters here: edit_ is declared before highlighter_, so the text
// edit exists when the highlighter takes its document. As a child of `owner` with the Window flag,
// the editor is a window of its own yet is deleted with its owner.
CatalogueEditor::CatalogueEditor(const QString& path, const QByteArray& bytes, QWidget* owner,
                                 toolkit::MessageBox& messages, std::function<void()> saved)
    : QMainWindow(owner, Qt::Window),
      path_(path),
      messages_(messages),
      saved_(std::move(saved)),
      owner_(owner),
      edit_(window::Named(new CodeEdit, "text", QStringLiteral("Katalogtext"))),
      highlighter_(new CatalogueHighlighter(edit_->document())) {
  setObjectName(QStringLiteral("CatalogueEditor"));
  // Closing deletes the window, which is what empties its QPointer in the table of open editors.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(window::FundwurfIcon());
  // The filter lets the editor see the owner's close event before the owner does; see eventFilter.
  if (owner_ != nullptr) owner_->installEventFilter(this);

  auto* textColumn = new QWidget;
  auto* textLayout = new QVBoxLayout(textColumn);
  textLayout->setContentsMargins(0, 0, 0, 0);
  textLayout->addWidget(edit_, 1);
  findBar_ = new FindBar(edit_, [this](const QString& text) { statusBar()->showMessage(text); });
  textLayout->addWidget(findBar_);

  auto* middle = new QSplitter(Qt::Vertical);
  middle->addWidget(textColumn);
  middle->addWidget(BuildFindings());
  middle->setStretchFactor(0, 4);
  middle->setStretchFactor(1, 1);

  outline_ = window::Named(new QTreeWidget, "outline", QStringLiteral("Gliederung"));
  outline_->setHeaderLabel(QStringLiteral("Gebiete und Typen"));
  // Items store 0-based lines while GoToLine counts from 1, hence the + 1. Activation covers the
  // keyboard, the click signal the mouse.
  connect(outline_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { GoToLine(item->data(0, Qt::UserRole).toInt() + 1); });
  connect(outline_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { GoToLine(item->data(0, Qt::UserRole).toInt() + 1); });

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(outline_);
  splitter->addWidget(middle);
  // When the pane calls back, the cursor may still be on the same line, and ShowOdds would return
  // early; -2 matches no line and so forces a redraw.
  odds_ = new OddsPane([this] {
    oddsLine_ = -2;
    ShowOdds();
  });
  splitter->addWidget(odds_);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 4);
  splitter->setStretchFactor(2, 2);
  splitter->setSizes({170, 560, 550});
  setCentralWidget(splitter);
  // The view menu takes the pointers of the outline, the findings list and the odds table, so all
  // three must be built before this call.
  BuildMenus();
  statusBar()->setObjectName(QStringLiteral("editorStatus"));
  statusBar()->setAccessibleName(QStringLiteral("Meldungen"));

  // The check and the odds run a moment after the last keystroke, never on the keystroke itself.
  analyse_.setSingleShot(true);
  // Each start begins the wait afresh: changes at 0, 60 and 120 ms lead to one analysis at about
  // 220 ms, not three.
  analyse_.setInterval(100);
  connect(&analyse_, &QTimer::timeout, this, &CatalogueEditor::Analyse);
  oddsTimer_.setSingleShot(true);
  // Shorter than the analysis delay, as a cursor move only looks up a place in the analysis
  // already made. Holding an arrow key keeps restarting it, so lines passed quickly are skipped.
  oddsTimer_.setInterval(50);
  connect(&oddsTimer_, &QTimer::timeout, this, &CatalogueEditor::ShowOdds);
  connect(edit_->document(), &QTextDocument::contentsChanged, this, [this] { analyse_.start(); });
  connect(edit_, &QPlainTextEdit::cursorPositionChanged, this, [this] { oddsTimer_.start(); });
  connect(edit_->document(), &QTextDocument::modificationChanged, this,
          &CatalogueEditor::UpdateTitle);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this,
          &CatalogueEditor::FileChangedOnDisk);

  // Loading comes after the connections and the building of the widgets, because it fills the
  // title, findings, outline and odds at once.
  LoadText(bytes);
  Watch();
  resize(1280, 760);
}

CatalogueEditor::~CatalogueEditor() {
  // By now owner_ may be in the middle of deleting its children, this window among them; removing
  // a filter needs only its QObject part, which still exists then.
  if (owner_ != nullptr) owner_->removeEventFilter(this);
}

void CatalogueEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
  // Actions belong to the window, and their object names give them a fixed handle apart from the
  // German text. An empty key sequence means no shortcut.
  auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                    std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, std::move(run));
    menu->addAction(action);
    return action;
  };
  add(file, "save", QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S),
      [this] { Save(); });
  add(file, "openElsewhere", QStringLiteral("Mit &anderem Programm \u00F6ffnen\u2026"), {},
      [this] {
        // The other program reads the file, not this window: what is unsaved is asked about.
        if (Modified()) {
          const int answer =
              Ask(QStringLiteral("Der Katalog %1 hat ungespeicherte \u00C4nderungen; das andere "
                                 "Programm sieht nur, was gespeichert ist.")
                      .arg(QDir::toNativeSeparators(path_)),
                  {QStringLiteral("Speichern und \u00F6ffnen"),
                   QStringLiteral("Ohne Speichern \u00F6ffnen"), QStringLiteral("Abbrechen")});
          // Cancel (2) and a dismissed box (-1) both end here; only 0 and 1 go on.
          if (answer != 0 && answer != 1) return;
          // A save that fails or is called off also stops the opening, since the other program
          // would otherwise show the old content.
          if (answer == 0 && !Save()) return;
        }
        window::OpenSavedFile(
            path_,
            {QStringLiteral("Der Katalog kann nicht ge\u00F6ffnet werden"),
             QStringLiteral("\u00D6ffnen Sie die Datei selbst mit einem Texteditor."),
             {}},
            messages_, this);
      });
  file->addSeparator();
  add(file, "closeEditor", QStringLiteral("S&chlie\u00DFen"), QKeySequence(Qt::CTRL | Qt::Key_W),
      [this] { close(); });

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
  QAction* undo = add(edit, "undo", QStringLiteral("&R\u00FCckg\u00E4ngig"), QKeySequence::Undo,
                      [this] { edit_->undo(); });
  QAction* redo = add(edit, "redo", QStringLiteral("&Wiederholen"), QKeySequence::Redo,
                      [this] { edit_->redo(); });
  // The availability signals report changes only, so the starting state, with nothing to undo or
  // redo, has to be set by hand.
  undo->setEnabled(false);
  redo->setEnabled(false);
  connect(edit_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
  connect(edit_, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
  edit->addSeparator();
  add(edit, "find", QStringLiteral("&Suchen\u2026"), QKeySequence(Qt::CTRL | Qt::Key_F),
      [this] { findBar_->Open(false); });
  add(edit, "replace", QStringLiteral("&Ersetzen\u2026"), QKeySequence(Qt::CTRL | Qt::Key_H),
      [this] { findBar_->Open(true); });
  add(edit, "goToLine", QStringLiteral("&Gehe zu Zeile\u2026"), QKeySequence(Qt::CTRL | Qt::Key_G),
      [this] { AskGoToLine(); });
  edit->addSeparator();
  add(edit, "applySuggestion", QStringLiteral("&Vorschlag \u00FCbernehmen"),
      QKeySequence(Qt::CTRL | Qt::Key_Period), [this] { ApplySuggestion(); });

  // Each part of the window by a key of its own, for those who do not use the mouse.
  QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
  const struct {
    const char* name;
    const char* text;
    Qt::Key key;
    QWidget* part;
  } parts[] = {{"toOutline", "&Gliederung", Qt::Key_1, outline_},
               {"toText", "&Text", Qt::Key_2, edit_},
               {"toFindings", "&Befunde", Qt::Key_3, findings_},
               {"toOdds", "&Wahrscheinlichkeiten", Qt::Key_4, odds_->Table()}};
  for (const auto& part : parts) {
    // The widget pointer is copied for the lambda, because the array and its loop variable are
    // gone by the time the action runs.
    QWidget* widget = part.part;
    add(view, part.name, QString::fromUtf8(part.text), QKeySequence(Qt::CTRL | part.key),
        [widget] { widget->setFocus(Qt::ShortcutFocusReason); });
  }
}

// Sets counts_, apply_ and findings_ and returns their box without a parent; the splitter that
// receives it takes ownership.
QWidget* CatalogueEditor::BuildFindings() {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  // Labels that show a state keep their text as their name, which a screen reader reads.
  counts_ = new QLabel;
  counts_->setObjectName(QStringLiteral("counts"));
  apply_ = window::Named(new QPushButton(QStringLiteral("&Vorschlag \u00FCbernehmen")), "apply",
                 QStringLiteral("Vorschlag \u00FCbernehmen"));
  apply_->setEnabled(false);
  connect(apply_, &QPushButton::clicked, this, [this] { ApplySuggestion(); });
  row->addWidget(counts_, 1);
  row->addWidget(apply_);
  layout->addLayout(row);
  findings_ = window::Named(new QListWidget, "findings", QStringLiteral("Befunde der Pr\u00FCfung"));
  findings_->setWordWrap(true);
  auto jump = [this](QListWidgetItem* item) {
    const int line = item->data(Qt::UserRole).toInt();
    if (line > 0) GoToLine(line);
  };
  connect(findings_, &QListWidget::itemClicked, this, jump);
  connect(findings_, &QListWidget::itemActivated, this, jump);
  connect(findings_, &QListWidget::currentRowChanged, this, [this](int row) {
    const QListWidgetItem* item = findings_->item(row);
    // Role UserRole holds the finding's line and UserRole + 1 its suggested key, empty for none.
    // The item is null when the list has no current row (-1).
    apply_->setEnabled(item != nullptr && !item->data(Qt::UserRole + 1).toString().isEmpty());
  });
  layout->addWidget(findings_, 1);
  return box;
}

// Used for the first load and for reloading. The form must be detected first, as both the decoding
// of the bytes and the encoding given to the analysis depend on it. Replacing the text also clears
// the undo history.
void CatalogueEditor::LoadText(const QByteArray& bytes) {
  form_ = window::DetectFileForm(bytes);
  diskBytes_ = bytes;
  edit_->setPlainText(window::EditorText(bytes, form_));
  // Marks the loaded text as the unmodified state that Modified compares with.
  edit_->document()->setModified(false);
  // modificationChanged fires only when the flag flips, so the title is set here for a load that
  // leaves it as it was.
  UpdateTitle();
  // Runs at once rather than after the delay, and stops the timer that setting the text has just
  // started.
  Analyse();
}

bool CatalogueEditor::Modified() const { return edit_->document()->isModified(); }

QString CatalogueEditor::Text() const {
  // The raw text, since the plain one turns a no-break space into a blank.
  QString text = edit_->document()->toRawText();
  // Raw text separates blocks with U+2029 and breaks inside a block with U+2028; both become line
  // feeds, the form the analysis and FileBytes are given.
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

void CatalogueEditor::UpdateTitle() {
  setWindowTitle(QStringLiteral("%1%2 \u2013 Katalog bearbeiten \u2013 Fundwurf")
                     .arg(Modified() ? QStringLiteral("*") : QString(),
                          QDir::toNativeSeparators(path_)));
}

int CatalogueEditor::Ask(const QString& text, const QStringList& buttons) {
  const window::EditorQuestion& question = window::Question();
  // An empty function tests false, which selects the message box.
  return question ? question(this, text, buttons) : window::AskInBox(this, text, buttons);
}

// Asks its questions first, then writes, then updates the state. Any return of false leaves form_,
// diskBytes_ and the modified flag as they were, so the user can correct the text and save again.
bool CatalogueEditor::Save() {
  const QString text = Text();
  // A copy, so that an agreed change of encoding or line ends does not stick if a later question
  // is refused or the write fails.
  window::FileForm form = form_;
  if (form.encoding == mString::FileEncoding::kAnsi) {
    const window::Unencodable lost = window::FirstUnencodable(text);
    if (lost.line != 0) {
      const int answer = Ask(
          QStringLiteral("Zeile %1 enth\u00E4lt \u201E%2\u201C (U+%3), das Windows-1252 nicht "
                         "darstellen kann. Soll der Katalog als UTF-8 gespeichert werden?")
              .arg(lost.line)
              .arg(lost.character)
              .arg(QString::number(lost.character.toUcs4().value(0), 16).toUpper(), 4,
                   QLatin1Char('0')),
          {QStringLiteral("Als UTF-8 speichern"), QStringLiteral("Zur\u00FCck")});
      if (answer != 0) {
        // Anything but the first answer shows the user the character in question and leaves the
        // file untouched.
        GoToLine(lost.line);
        return false;
      }
      form.encoding = mString::FileEncoding::kUtf8;
    }
  }
  if (form.mixedLineEnds) {
    const int answer = Ask(
        QStringLiteral("Die Zeilen der Datei enden nicht alle gleich. Beim Speichern enden alle "
                       "Zeilen wie die erste, mit %1.")
            .arg(form.lineEnd == window::LineEnd::kCrLf ? QStringLiteral("CR LF")
                 : form.lineEnd == window::LineEnd::kLf ? QStringLiteral("LF")
                                                        : QStringLiteral("CR")),
        {QStringLiteral("Speichern"), QStringLiteral("Zur\u00FCck")});
    if (answer != 0) return false;
    // From now on the ends are uniform, so the next save does not ask again.
    form.mixedLineEnds = false;
  }
  const QByteArray bytes = window::FileBytes(text, form);
  QString reason;
  if (!mString::WriteBytesFile(path_, bytes, &reason)) {
    messages_.Show(QStringLiteral("Der Katalog kann nicht gespeichert werden: %1\n%2")
                       .arg(QDir::toNativeSeparators(path_), reason));
    return false;
  }
  // The write has succeeded, so the agreed form becomes the file's form; a catalogue switched to
  // UTF-8 is then analysed and saved as UTF-8.
  form_ = form;
  // With the written bytes remembered, the watcher's notice of this very save finds equal content
  // in FileChangedOnDisk and asks nothing.
  diskBytes_ = bytes;
  edit_->document()->setModified(false);
  Watch();
  statusBar()->showMessage(
      QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(path_)));
  // Runs last, when the file and the editor's state already agree.
  if (saved_) saved_();
  return true;
}

void CatalogueEditor::Watch() {
  // A file replaced on saving is a new file: the watcher is told of it again.
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  watcher_.addPath(path_);
}

void CatalogueEditor::FileChangedOnDisk() {
  QByteArray bytes;
  const mString::ReadStatus status =
      mString::ReadRegularFile(path_, mArea::kMaxCatalogueBytes, bytes);
  // Renewed before the early return, so that watching goes on even when nothing is asked.
  Watch();
  // A file that cannot be read at this moment, for instance while being replaced, is passed over
  // and diskBytes_ stays, so a later notice can still detect the change.
  if (status != mString::ReadStatus::kRead || bytes == diskBytes_) return;
  diskBytes_ = bytes;  // asked once for each change
  const QString path = QDir::toNativeSeparators(path_);
  const bool own = Modified();
  const QString text =
      own ? QStringLiteral("Die Datei %1 wurde au\u00DFerhalb des Editors ge\u00E4ndert. Neu laden "
                           "und Ihre ungespeicherten \u00C4nderungen verwerfen?")
                .arg(path)
          : QStringLiteral("Die Datei %1 wurde au\u00DFerhalb des Editors ge\u00E4ndert. Neu "
                           "laden?")
                .arg(path);
  const int answer = Ask(text, {QStringLiteral("Neu laden"),
                                own ? QStringLiteral("Eigene \u00C4nderungen behalten")
                                    : QStringLiteral("Nicht laden")});
  if (answer == 0) {
    const int line = edit_->textCursor().blockNumber() + 1;
    LoadText(bytes);
    GoToLine(qMin(line, edit_->blockCount()));
    statusBar()->showMessage(QStringLiteral("Neu geladen: %1").arg(path));
  } else {
    // The text in the editor now differs from the file, whether it did before or not.
    edit_->document()->setModified(true);
  }
}

bool CatalogueEditor::MayClose() {
  if (!Modified()) return true;
  const int answer = Ask(QStringLiteral("Der Katalog %1 hat ungespeicherte \u00C4nderungen.")
                             .arg(QDir::toNativeSeparators(path_)),
                         {QStringLiteral("Speichern"), QStringLiteral("Verwerfen"),
                          QStringLiteral("Abbrechen")});
  // Choosing to save lets the window go only if the save succeeds; a failed or refused one keeps
  // it open with its text.
  if (answer == 0) return Save();
  // Only the discard answer allows closing; cancel (2) and no answer (-1) keep the window.
  return answer == 1;
}

void CatalogueEditor::closeEvent(QCloseEvent* event) {
  if (MayClose()) {
    edit_->document()->setModified(false);  // not asked again when the owner goes
    event->accept();
  } else {
    event->ignore();
  }
}

bool CatalogueEditor::eventFilter(QObject* watched, QEvent* event) {
  // MayClose comes last in the condition, so the user is asked only for a close of the owner and
  // not for its other events. Returning true withholds the event from the owner, and ignoring it
  // tells Qt that the close was refused, so both windows stay.
  if (watched == owner_ && event->type() == QEvent::Close && !MayClose()) {
    event->ignore();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void CatalogueEditor::Analyse() {
  // A pending run would only repeat the work, as this one already reads the current text.
  analyse_.stop();
  // Replacing the pointer destroys the previous analysis, so references into its lists must not be
  // kept across this call.
  analysis_ = window::AnalyseCatalogueText(Text(), form_.encoding);
  ShowFindings();
  ShowOutline();
  // The odds may have changed although the cursor's line has not, so the remembered line is
  // dropped.
  oddsLine_ = -2;
  ShowOdds();
}

void CatalogueEditor::ShowFindings() {
  const QList<mArea::Finding>& findings = analysis_->findings;
  edit_->ShowFindings(findings);
  const mArea::SeverityCounts counts = mArea::CountSeverities(findings);
  counts_->setText(QStringLiteral("%1, %2, %3")
                       .arg(window::Count(counts.errors, "Fehler", "Fehler"),
                            window::Count(counts.warnings, "Warnung", "Warnungen"),
                            window::Count(counts.notes, "Hinweis", "Hinweise")));
  // The choice is kept by row number, not by finding: after a fix removes row 2, the finding that
  // moves up into row 2 is chosen.
  const int current = findings_->currentRow();
  findings_->clear();
  for (const mArea::Finding& finding : findings) {
    const QString where = finding.line > 0 ? QStringLiteral("Zeile %1").arg(finding.line)
                                           : QStringLiteral("Datei");
    auto* item = new QListWidgetItem(QStringLiteral("%1: %2: %3").arg(
        where, mArea::SeverityLabel(finding.severity), finding.message));
    item->setData(Qt::UserRole, finding.line);
    item->setData(Qt::UserRole + 1, mArea::SuggestedKey(finding));
    item->setForeground(CodeEdit::SeverityColour(finding.severity));
    item->setToolTip(finding.message);
    findings_->addItem(item);
  }
  if (current >= 0 && current < findings_->count()) findings_->setCurrentRow(current);
  // The button is enabled for the same two sources that ApplySuggestion uses: a finding on the
  // cursor's line, or the chosen item in the list.
  bool any = false;
  const int line = edit_->textCursor().blockNumber() + 1;
  for (const mArea::Finding& finding : findings) {
    if (finding.line == line && !mArea::SuggestedKey(finding).isEmpty()) any = true;
  }
  const QListWidgetItem* chosen = findings_->currentItem();
  apply_->setEnabled(any ||
                     (chosen != nullptr && !chosen->data(Qt::UserRole + 1).toString().isEmpty()));
}

void CatalogueEditor::ShowOutline() {
  const std::vector<window::OutlineEntry>& outline = analysis_->outline;
  // The same areas and types as before keep their items, expanded or not; only lines move.
  std::vector<QTreeWidgetItem*> items;
  // Flattens the tree to area, its types, next area and so on, the order of the outline's entries,
  // so the two can be compared index by index.
  for (int a = 0; a < outline_->topLevelItemCount(); ++a) {
    QTreeWidgetItem* area = outline_->topLevelItem(a);
    items.push_back(area);
    for (int t = 0; t < area->childCount(); ++t) items.push_back(area->child(t));
  }
  bool same = items.size() == outline.size();
  for (std::size_t i = 0; same && i < items.size(); ++i) {
    // An item without a parent is an area. Comparing the level as well as the name notices when an
    // area becomes a type of the same name.
    same = items[i]->text(0) == outline[i].name &&
           (items[i]->parent() == nullptr) == outline[i].area;
  }
  if (same) {
    // New lines above an area shift its number without changing the tree, so only the jump targets
    // are refreshed.
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->setData(0, Qt::UserRole, outline[i].line);
    return;
  }
  // This deletes the old items, so the pointers gathered above must not be used from here on.
  outline_->clear();
  QList<QTreeWidgetItem*> areas;
  QTreeWidgetItem* area = nullptr;
  for (const window::OutlineEntry& entry : outline) {
    if (!entry.area && area == nullptr) continue;  // a type before any area belongs to none
    auto* item = new QTreeWidgetItem(QStringList{entry.name});
    item->setData(0, Qt::UserRole, entry.line);
    if (entry.area) {
      area = item;
      areas.append(item);
    } else {
      area->addChild(item);
    }
  }
  // Added in one go after the children are attached; the tree widget takes ownership of the areas
  // and, through them, of their types.
  outline_->addTopLevelItems(areas);
}

void CatalogueEditor::ShowOdds() {
  oddsTimer_.stop();
  if (analysis_ == nullptr) return;
  const int line = edit_->textCursor().blockNumber();
  // Moving within a line changes nothing shown here, so the lookup and the odds are skipped.
  if (line == oddsLine_) return;
  oddsLine_ = line;
  const window::CataloguePlace place = window::PlaceOfLine(*analysis_, line);
  const mArea::AreaOdds odds = window::OddsAtPlace(analysis_->catalogue, place);
  // The second argument tells the pane whether the line lies in an area at all.
  odds_->Show(odds, place.area >= 0);
  // The findings of the cursor's line below, for those who do not hover with the mouse.
  const QString here = edit_->MessagesOfLine(line + 1);
  if (!here.isEmpty()) {
    // `line` counts from 0 here, while findings and messages to the user count from 1. With no
    // finding on the line, the previous status message stays.
    statusBar()->showMessage(QStringLiteral("Zeile %1: %2").arg(line + 1).arg(here));
  }
  // The suggestion button follows the cursor's line too.
  bool any = false;
  for (const mArea::Finding& finding : analysis_->findings) {
    if (finding.line == line + 1 && !mArea::SuggestedKey(finding).isEmpty()) any = true;
  }
  const QListWidgetItem* chosen = findings_->currentItem();
  apply_->setEnabled(any ||
                     (chosen != nullptr && !chosen->data(Qt::UserRole + 1).toString().isEmpty()));
}

void CatalogueEditor::GoToLine(int line) {
  const QTextBlock block = edit_->document()->findBlockByNumber(qMax(0, line - 1));
  if (!block.isValid()) return;
  edit_->setTextCursor(QTextCursor(block));
  edit_->centerCursor();
  edit_->setFocus();
}

void CatalogueEditor::AskGoToLine() {
  bool ok = false;
  const int line = QInputDialog::getInt(this, QStringLiteral("Gehe zu Zeile"),
                                        QStringLiteral("Zeile:"),
                                        edit_->textCursor().blockNumber() + 1, 1,
                                        edit_->blockCount(), 1, &ok);
  if (ok) GoToLine(line);
}

bool CatalogueEditor::ApplySuggestion() {
  if (analysis_ == nullptr) return false;
  // While the timer runs, the findings describe an older text and their lines may be off;
  // replacing a line by them could hit the wrong one.
  if (analyse_.isActive()) Analyse();  // the findings of the text as it is now
  int line = edit_->textCursor().blockNumber() + 1;
  QString key;
  for (const mArea::Finding& finding : analysis_->findings) {
    // Findings without a suggestion yield an empty key and the search goes on, so the first usable
    // suggestion on the line wins.
    if (finding.line == line) key = mArea::SuggestedKey(finding);
    if (!key.isEmpty()) break;
  }
  // Read only after the possible Analyse above, which rebuilds the list and deletes its former
  // items.
  const QListWidgetItem* chosen = findings_->currentItem();
  if (key.isEmpty() && chosen != nullptr) {
    key = chosen->data(Qt::UserRole + 1).toString();
    // The target moves to the chosen finding's line, which may be far from the cursor.
    line = chosen->data(Qt::UserRole).toInt();
  }
  if (key.isEmpty()) return false;
  const QTextBlock block = edit_->document()->findBlockByNumber(line - 1);
  // Covers a chosen finding without a line: 0 becomes block -1, which does not exist.
  if (!block.isValid()) return false;
  QTextCursor cursor(block);
  // The selection runs from the start of the line to its end without the line break, so the
  // insertion replaces this line alone. The edit restarts the analysis timer, which then refreshes
  // the findings.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.beginEditBlock();
  cursor.insertText(mArea::WithKey(block.text(), key));
  cursor.endEditBlock();
  edit_->setTextCursor(QTextCursor(edit_->document()->findBlockByNumber(line - 1)));
  statusBar()->showMessage(QStringLiteral("Zeile %1: \u201E%2\u201C \u00FCbernommen").arg(line).arg(key));
  return true;
}
