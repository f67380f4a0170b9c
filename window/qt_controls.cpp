// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QTextCursor>
#include <QTextDocument>

namespace toolkit {

bool TwipsToPixels(float twips, int& pixels) {
  if (std::isnan(twips)) return false;
  // Qt cannot place or size a widget beyond QWIDGETSIZE_MAX pixels anyway.
  const double limit = QWIDGETSIZE_MAX;
  const double rounded = std::round(static_cast<double>(twips) / kTwipsPerPixel);
  pixels = static_cast<int>(std::clamp(rounded, -limit, limit));
  return true;
}

// Turns the chosen Qt signal of a list widget into one Click per change, and keeps the
// program's own changes of entries and selection from raising it.
class ClickRelay : public QObject {
 public:
  explicit ClickRelay(QListWidget* list) : list_(list) { list_->installEventFilter(this); }

  // Runs `hook` before every Click, ahead of the handler.
  void SetBeforeRaise(std::function<void()> hook) { beforeRaise_ = std::move(hook); }

  // Connects `signal` of the list to the handler.
  void Connect(ClickSignal signal, std::function<void()> handler) {
    handler_ = std::move(handler);
    switch (signal) {
      case ClickSignal::kCurrentRow:
        connect(list_, &QListWidget::currentRowChanged, this, &ClickRelay::RaiseOnChange);
        break;
      case ClickSignal::kSelection:
        connect(list_, &QListWidget::itemSelectionChanged, this, &ClickRelay::Raise);
        break;
      case ClickSignal::kCurrentRowOrPress:
        connect(list_, &QListWidget::currentRowChanged, this, &ClickRelay::RaiseOnChange);
        connect(list_, &QListWidget::itemPressed, this, &ClickRelay::RaiseOnPress);
        list_->viewport()->installEventFilter(this);
        break;
    }
  }

  // Runs the handler unless the program itself is changing the list.
  void Raise() {
    if (suppressed_ > 0) return;
    ++raised_;
    if (beforeRaise_) beforeRaise_();
    if (handler_) handler_();
  }

  // Returns how many Clicks were raised so far.
  int raised() const { return raised_; }

  // While one of these lives, the list raises no Click.
  class Suppress {
   public:
    explicit Suppress(ClickRelay& relay) : relay_(relay) { ++relay_.suppressed_; }
    ~Suppress() { --relay_.suppressed_; }
    Suppress(const Suppress&) = delete;
    Suppress& operator=(const Suppress&) = delete;

   private:
    ClickRelay& relay_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == list_ && event->type() == QEvent::FocusIn) {
      // Gaining the focus without a current entry, a Qt list makes its first entry current
      // (not selected). That is no user's change: do it here, quietly, so Qt has nothing to do.
      const auto* focus = static_cast<QFocusEvent*>(event);
      if (focus->reason() != Qt::MouseFocusReason && list_->currentRow() < 0 &&
          list_->count() > 0) {
        Suppress quiet(*this);
        list_->selectionModel()->setCurrentIndex(list_->model()->index(0, 0),
                                                 QItemSelectionModel::NoUpdate);
      }
    } else if (event->type() == QEvent::MouseButtonPress) {
      // A press first moves the current entry (raising Click) and then reports itemPressed;
      // remembering the count here tells the two apart.
      raisedAtPress_ = raised_;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void RaiseOnChange(int) { Raise(); }
  void RaiseOnPress(QListWidgetItem*) {
    if (raised_ == raisedAtPress_) Raise();
  }

  QListWidget* list_;
  std::function<void()> handler_;
  std::function<void()> beforeRaise_;
  int raised_ = 0;
  int raisedAtPress_ = -1;
  int suppressed_ = 0;
};

QtListBox::QtListBox(QListWidget* list)
    : QtControl(list), list_(list), relay_(std::make_unique<ClickRelay>(list)) {
  list_->setUniformItemSizes(true);
  list_->setSortingEnabled(false);
  // Any change of the selection or of the rows makes the read flags stale. QListWidget reports
  // a selection change (and so raises Click) before later listeners of the selection model
  // hear of it, so the flags are also dropped before every Click.
  const auto invalidate = [this] { flagsValid_ = false; };
  relay_->SetBeforeRaise(invalidate);
  QAbstractItemModel* model = list_->model();
  QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, relay_.get(),
                   invalidate);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, relay_.get(), invalidate);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, relay_.get(), invalidate);
  QObject::connect(model, &QAbstractItemModel::rowsMoved, relay_.get(), invalidate);
  QObject::connect(model, &QAbstractItemModel::modelReset, relay_.get(), invalidate);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, relay_.get(), invalidate);
}

const std::vector<bool>& QtListBox::SelectedFlags() const {
  if (!flagsValid_) {
    selectedFlags_.assign(static_cast<std::size_t>(list_->count()), false);
    const QItemSelection selection = list_->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
      if (!range.isValid()) continue;
      for (int row = std::max(range.top(), 0);
           row <= range.bottom() && row < static_cast<int>(selectedFlags_.size()); ++row) {
        selectedFlags_[row] = true;
      }
    }
    flagsValid_ = true;
  }
  return selectedFlags_;
}

QtListBox::~QtListBox() = default;

void QtListBox::SetClickHandler(ClickSignal signal, std::function<void()> handler) {
  relay_->Connect(signal, std::move(handler));
}

int QtListBox::Count() const { return list_->count(); }

QString QtListBox::Text(int i) const {
  const QListWidgetItem* item = list_->item(i);
  return item != nullptr ? item->text() : QString();
}

void QtListBox::Append(const QString& text) {
  ClickRelay::Suppress quiet(*relay_);
  list_->addItem(text);
}

void QtListBox::AppendAll(const QStringList& texts) {
  ClickRelay::Suppress quiet(*relay_);
  list_->addItems(texts);
}

void QtListBox::Clear() {
  ClickRelay::Suppress quiet(*relay_);
  list_->clear();
}

bool QtListBox::Selected(int i) const {
  const std::vector<bool>& flags = SelectedFlags();
  return i >= 0 && i < static_cast<int>(flags.size()) && flags[i];
}

void QtListBox::Select(int i) {
  if (i < 0 || i >= list_->count()) return;
  ClickRelay::Suppress quiet(*relay_);
  list_->selectionModel()->select(list_->model()->index(i, 0), QItemSelectionModel::Select);
}

void QtListBox::SelectAll(const QList<int>& indices) {
  QList<int> rows = indices;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // One range per run of neighbouring rows, applied with a single select: selecting rows one
  // by one makes Qt merge each into the selection so far, which is quadratic.
  const int count = list_->count();
  const QAbstractItemModel* model = list_->model();
  QItemSelection selection;
  int k = 0;
  while (k < rows.size()) {
    if (rows[k] < 0 || rows[k] >= count) {
      ++k;
      continue;
    }
    const int first = rows[k];
    int last = first;
    while (k + 1 < rows.size() && rows[k + 1] == last + 1 && rows[k + 1] < count) {
      ++k;
      ++last;
    }
    ++k;
    selection.append(QItemSelectionRange(model->index(first, 0), model->index(last, 0)));
  }
  if (selection.isEmpty()) return;
  ClickRelay::Suppress quiet(*relay_);
  list_->selectionModel()->select(selection, QItemSelectionModel::Select);
}

int QtListBox::CurrentIndex() const { return list_->currentRow(); }

void QtListBox::SetCurrentIndex(int i) {
  if (i < 0 || i >= list_->count()) return;
  const int before = relay_->raised();
  list_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
  // Qt reports nothing when the entry was already current and alone selected; the Click is
  // still owed to the caller.
  if (relay_->raised() == before) relay_->Raise();
}

void QtListBox::ShowLastEntry() {
  if (list_->count() > 0) list_->scrollToItem(list_->item(list_->count() - 1));
}

QString QtMultiLineTextBox::Text() const { return edit_->toPlainText(); }

QString QtMultiLineTextBox::TextWithCrLf() const {
  return mString::DocumentTextWithCrLf(edit_->document()->toRawText());
}

void QtMultiLineTextBox::SetText(const QString& text) { edit_->setPlainText(text); }

// A QPlainTextEdit spends nearly all of its time and memory on text blocks, one per line end
// given to setPlainText: half a million for a long roll log. Inside a part every CR LF becomes a
// line separator (U+2028), which breaks the line just the same without starting a block; only a
// part's closing CR LF ends its block. toPlainText and the clipboard give a line separator back
// as LF, so the text reads back as after SetText (window_roll_bench: about 0.05 of the time).
void QtMultiLineTextBox::SetTextInParts(const QStringList& parts) {
  static const QString kCrLf = QStringLiteral("\r\n");
  qsizetype length = 0;
  for (const QString& part : parts) length += part.size();
  QString text;
  text.reserve(length);
  for (const QString& part : parts) {
    const bool closed = part.endsWith(kCrLf);
    const qsizetype inner = closed ? part.size() - kCrLf.size() : part.size();
    qsizetype from = 0;
    for (qsizetype at = part.indexOf(kCrLf); at >= 0 && at < inner;
         at = part.indexOf(kCrLf, from)) {
      text.append(QStringView(part).mid(from, at - from)).append(QChar::LineSeparator);
      from = at + kCrLf.size();
    }
    text.append(QStringView(part).mid(from, inner - from));
    if (closed) text.append(u'\n');
  }
  edit_->setPlainText(text);
}

int QtMultiLineTextBox::Length() const { return edit_->document()->characterCount() - 1; }

void QtMultiLineTextBox::SetCaret(int position) {
  QTextCursor cursor = edit_->textCursor();
  cursor.setPosition(std::clamp(position, 0, Length()));
  edit_->setTextCursor(cursor);
  edit_->ensureCursorVisible();
}

QString QtLineTextBox::Text() const { return edit_->text(); }

void QtLineTextBox::SetText(const QString& text) { edit_->setText(text); }

int QtLineTextBox::Length() const { return static_cast<int>(edit_->text().size()); }

void QtLineTextBox::SetCaret(int position) {
  edit_->setCursorPosition(std::clamp(position, 0, Length()));
}

QtLabel::QtLabel(QLabel* label) : QtControl(label), label_(label) {
  // Area and type names are shown as they are, never read as markup.
  label_->setTextFormat(Qt::PlainText);
}

QString QtLabel::Caption() const { return label_->text(); }

void QtLabel::SetCaption(const QString& caption) { label_->setText(caption); }

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

BusyCursor::~BusyCursor() { End(); }

void BusyCursor::End() {
  if (shown_) QApplication::restoreOverrideCursor();
  shown_ = false;
}

// The form may be the central widget of a main window, and only a top-level is minimised.
float QtWindow::InnerWidth() const {
  return window_->window()->isMinimized() ? 0.0f : window_->width() * kTwipsPerPixel;
}

float QtWindow::InnerHeight() const {
  return window_->window()->isMinimized() ? 0.0f : window_->height() * kTwipsPerPixel;
}

}  // namespace toolkit
