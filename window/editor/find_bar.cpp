// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/editor/find_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// Returns a new button with `text`, named `name` and, for screen readers, `accessibleName`.
QPushButton* NewButton(const QString& text, const char* name, const QString& accessibleName) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(accessibleName);
  return button;
}

}  // namespace

// Keeps a plain pointer to `edit`, which the bar does not own and which must live as long as the
// bar is used. The bar starts hidden and is shown by Open.
FindBar::FindBar(QPlainTextEdit* edit, std::function<void(const QString&)> say, QWidget* parent)
    : QWidget(parent),
      edit_(edit),
      say_(std::move(say)),
      findText_(new QLineEdit),
      replaceText_(new QLineEdit) {
  setObjectName(QStringLiteral("findBar"));
  findText_->setObjectName(QStringLiteral("findText"));
  findText_->setAccessibleName(QStringLiteral("Suchen nach"));
  replaceText_->setObjectName(QStringLiteral("replaceText"));
  replaceText_->setAccessibleName(QStringLiteral("Ersetzen durch"));
  auto* findLabel = new QLabel(QStringLiteral("&Suchen:"));
  findLabel->setBuddy(findText_);
  auto* replaceLabel = new QLabel(QStringLiteral("Erse&tzen:"));
  replaceLabel->setBuddy(replaceText_);
  QPushButton* next =
      NewButton(QStringLiteral("&Weitersuchen"), "findNext", QStringLiteral("Weitersuchen"));
  QPushButton* one = NewButton(QStringLiteral("E&rsetzen"), "replaceOne", QStringLiteral("Ersetzen"));
  QPushButton* all =
      NewButton(QStringLiteral("&Alle ersetzen"), "replaceAll", QStringLiteral("Alle ersetzen"));
  QPushButton* hide = NewButton(QStringLiteral("Schlie\u00DFen"), "closeFindBar",
                                QStringLiteral("Suchleiste schlie\u00DFen"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  const QList<QWidget*> parts = {findLabel, findText_, next, replaceLabel, replaceText_,
                                 one,       all,       hide};
  // The layout is installed on the bar, so adding a widget also makes the bar its parent and
  // owner; until here they have none.
  for (QWidget* part : parts) layout->addWidget(part);

  connect(findText_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(replaceText_, &QLineEdit::returnPressed, this, &FindBar::ReplaceOne);
  connect(one, &QPushButton::clicked, this, &FindBar::ReplaceOne);
  connect(all, &QPushButton::clicked, this, &FindBar::ReplaceAll);
  connect(hide, &QPushButton::clicked, this, [this] {
    // The class name is needed because the local button `hide` covers the member function of that
    // name.
    QWidget::hide();
    edit_->setFocus();
  });
  auto* escape = new QAction(this);
  escape->setShortcut(QKeySequence(Qt::Key_Escape));
  // Escape closes the bar just while the focus is in it or one of its children; elsewhere the key
  // keeps its own meaning.
  escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QAction::triggered, hide, &QPushButton::click);
  addAction(escape);
  QWidget::hide();
}

void FindBar::Open(bool replacing) {
  show();
  const QString chosen = edit_->textCursor().selectedText();
  // selectedText() gives a line break as a paragraph separator. A choice across lines cannot match
  // in this one-line search, so the former search text stays.
  if (!chosen.isEmpty() && !chosen.contains(QChar::ParagraphSeparator)) findText_->setText(chosen);
  QLineEdit* focus = replacing ? replaceText_ : findText_;
  focus->setFocus();
  focus->selectAll();
}

bool FindBar::FindNext() {
  const QString wanted = findText_->text();
  if (wanted.isEmpty()) return false;
  if (edit_->find(wanted)) return true;
  // Kept before the jump to the start, because a second miss would otherwise leave the user there
  // with the selection gone.
  const QTextCursor kept = edit_->textCursor();
  edit_->moveCursor(QTextCursor::Start);
  if (edit_->find(wanted)) {
    say_(QStringLiteral("Suche vom Anfang an fortgesetzt"));
    return true;
  }
  edit_->setTextCursor(kept);
  say_(QStringLiteral("\u201E%1\u201C nicht gefunden").arg(wanted));
  return false;
}

void FindBar::ReplaceOne() {
  // Replaces just what is chosen and equals the search text. With anything else chosen, the first
  // press merely finds a match and the next one replaces it.
  QTextCursor cursor = edit_->textCursor();
  // QTextDocument::find, as FindNext uses it, ignores case; so does the match replaced.
  if (cursor.hasSelection() &&
      cursor.selectedText().compare(findText_->text(), Qt::CaseInsensitive) == 0) {
    cursor.insertText(replaceText_->text());
  }
  // The edit's own cursor moves along with the inserted text, so the search goes on behind the
  // replacement.
  FindNext();
}

void FindBar::ReplaceAll() {
  const QString wanted = findText_->text();
  if (wanted.isEmpty()) return;
  QTextDocument* doc = edit_->document();
  // The edit block belongs to the document, not to this cursor, so the insertions made through
  // `found` fall into it too.
  QTextCursor step(doc);
  step.beginEditBlock();
  int count = 0;
  // Starts at the top of the document, wherever the user's cursor stands.
  QTextCursor found = doc->find(wanted, 0);
  while (!found.isNull()) {
    found.insertText(replaceText_->text());
    ++count;
    // Goes on behind the inserted text, so a replacement is not searched itself. Replacing "a" by
    // "aa" in "aba" gives "aabaa" with a count of 2; searching from the old start would never end.
    found = doc->find(wanted, found.position());
  }
  step.endEditBlock();
  say_(count == 1 ? QStringLiteral("1 Stelle ersetzt")
                  : QStringLiteral("%1 Stellen ersetzt").arg(count));
}
