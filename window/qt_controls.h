// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit operations over Qt Widgets.
//
// Each class wraps a widget that its parent owns; the wrapper owns nothing but
// its own bookkeeping. Geometry: Qt's logical pixels are the pixels, 15 twips
// make one pixel. A place or size written is rounded to the nearest whole
// pixel (halves away from zero), so a value read back is the widget's pixels
// times 15. Widths and heights below zero are not applied, nor is any value
// that is not a number.
//
// Click of a list box: QtListBox raises its handler for the Qt signal chosen
// with SetClickHandler (user changes by mouse or keyboard) and from
// SetCurrentIndex, exactly once per call; the program's own Append, Clear,
// Select and SelectAll raise nothing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "window/toolkit.h"

namespace toolkit {

// Returns `twips` as whole pixels, rounded to the nearest; false when it is not a number.
bool TwipsToPixels(float twips, int& pixels);

// The geometry of any widget, in twips, relative to its parent's inner area.
template <typename Interface>
class QtControl : public Interface {
 public:
  explicit QtControl(QWidget* widget) : widget_(widget) {}

  float Left() const override { return widget_->x() * kTwipsPerPixel; }
  float Top() const override { return widget_->y() * kTwipsPerPixel; }
  float Width() const override { return widget_->width() * kTwipsPerPixel; }
  float Height() const override { return widget_->height() * kTwipsPerPixel; }

  void SetLeft(float twips) override {
    int x = 0;
    if (TwipsToPixels(twips, x)) widget_->move(x, widget_->y());
  }
  void SetTop(float twips) override {
    int y = 0;
    if (TwipsToPixels(twips, y)) widget_->move(widget_->x(), y);
  }
  bool SetWidth(float twips) override {
    int w = 0;
    if (!(twips >= 0.0f) || !TwipsToPixels(twips, w)) return false;
    widget_->resize(w, widget_->height());
    return true;
  }
  bool SetHeight(float twips) override {
    int h = 0;
    if (!(twips >= 0.0f) || !TwipsToPixels(twips, h)) return false;
    widget_->resize(widget_->width(), h);
    return true;
  }

  // Returns the wrapped widget.
  QWidget* widget() const { return widget_; }

 private:
  QWidget* widget_;
};

// Which Qt signal stands for the Click of a list box.
enum class ClickSignal {
  kCurrentRow,         // the current entry changed (single selection lists)
  kSelection,          // the set of selected entries changed
  kCurrentRowOrPress,  // the current entry changed, or a mouse press on an entry left it current
};

class ClickRelay;

// A list box over a QListWidget; entries are never sorted, items have uniform sizes.
class QtListBox : public QtControl<ListBox> {
 public:
  explicit QtListBox(QListWidget* list);
  ~QtListBox() override;

  int Count() const override;
  QString Text(int i) const override;
  void Append(const QString& text) override;
  void AppendAll(const QStringList& texts) override;
  void Clear() override;
  bool Selected(int i) const override;
  void Select(int i) override;
  void SelectAll(const QList<int>& indices) override;
  int CurrentIndex() const override;
  void SetCurrentIndex(int i) override;
  void ShowLastEntry() override;

  // Raises `handler` as the list's Click whenever `signal` reports a change; call once.
  void SetClickHandler(ClickSignal signal, std::function<void()> handler);

  // Returns the wrapped list widget.
  QListWidget* list() const { return list_; }

 private:
  // Qt answers "is row i selected" by a pass over all selected ranges; reading every row of a
  // list with many ranges that way is quadratic. The flags are read once per change instead.
  const std::vector<bool>& SelectedFlags() const;

  QListWidget* list_;
  std::unique_ptr<ClickRelay> relay_;
  mutable std::vector<bool> selectedFlags_;
  mutable bool flagsValid_ = false;
};

// A multi-line text box over a QPlainTextEdit. Line ends read back as LF; the caret counts a
// line end as one position. SetTextInParts makes one text block of each part.
class QtMultiLineTextBox : public QtControl<TextBox> {
 public:
  explicit QtMultiLineTextBox(QPlainTextEdit* edit) : QtControl(edit), edit_(edit) {}
  // Returns the wrapped text edit.
  QPlainTextEdit* edit() const { return edit_; }
  QString Text() const override;
  // Reads the document once, without the copy toPlainText makes (window_roll_log_save_bench).
  QString TextWithCrLf() const override;
  void SetText(const QString& text) override;
  void SetTextInParts(const QStringList& parts) override;
  int Length() const override;
  void SetCaret(int position) override;

 private:
  QPlainTextEdit* edit_;
};

// A single-line text box over a QLineEdit.
class QtLineTextBox : public QtControl<TextBox> {
 public:
  explicit QtLineTextBox(QLineEdit* edit) : QtControl(edit), edit_(edit) {}
  // Returns the wrapped line edit.
  QLineEdit* edit() const { return edit_; }
  QString Text() const override;
  void SetText(const QString& text) override;
  int Length() const override;
  void SetCaret(int position) override;

 private:
  QLineEdit* edit_;
};

// A label over a QLabel showing plain text.
class QtLabel : public QtControl<Label> {
 public:
  explicit QtLabel(QLabel* label);
  // Returns the wrapped label.
  QLabel* label() const { return label_; }
  QString Caption() const override;
  void SetCaption(const QString& caption) override;

 private:
  QLabel* label_;
};

// A push button over a QPushButton (its Click is the button's clicked signal).
class QtButton : public QtControl<Button> {
 public:
  explicit QtButton(QPushButton* button) : QtControl(button), button_(button) {}
  // Returns the wrapped button.
  QPushButton* button() const { return button_; }

 private:
  QPushButton* button_;
};

// The busy cursor over every window of the program, from construction until End or destruction.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  // Gives the cursor back now.
  void End();

 private:
  bool shown_ = true;
};

// The inner area of a top-level widget; 0 × 0 while the widget is minimised.
class QtWindow : public Window {
 public:
  explicit QtWindow(QWidget* window) : window_(window) {}
  float InnerWidth() const override;
  float InnerHeight() const override;

 private:
  QWidget* window_;
};

}  // namespace toolkit
