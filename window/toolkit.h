// SPDX-License-Identifier: GPL-3.0-or-later
// The window toolkit operations that the window's procedures are written against.
//
// Geometry is in twips (1/1440 inch; 15 twips make one pixel) as single-precision
// numbers, relative to the top left corner of the window's inner area. A value
// read back is the control's actual value, which may differ from the value
// written. Writing a negative width or height fails and leaves the control as
// it was; a negative left or top is applied. Two implementations exist: the Qt
// widgets (window/qt_controls.h) and a plain in-memory stand-in for tests
// (window/testing/stand_in_controls.h).
#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "files/line_ends.h"

namespace toolkit {

inline constexpr float kTwipsPerPixel = 15.0f;

// Any control: its place and size in twips.
class Control {
 public:
  virtual ~Control() = default;
  // Returns the left edge in twips.
  virtual float Left() const = 0;
  // Returns the top edge in twips.
  virtual float Top() const = 0;
  // Returns the width in twips.
  virtual float Width() const = 0;
  // Returns the height in twips.
  virtual float Height() const = 0;
  // Moves the left edge to `twips` (negative values applied).
  virtual void SetLeft(float twips) = 0;
  // Moves the top edge to `twips` (negative values applied).
  virtual void SetTop(float twips) = 0;
  // Sets the width; a negative width is not applied. Returns whether it was applied.
  virtual bool SetWidth(float twips) = 0;
  // Sets the height; a negative height is not applied. Returns whether it was applied.
  virtual bool SetHeight(float twips) = 0;
};

// A list box with single or extended multiple selection; entries never sorted.
class ListBox : public Control {
 public:
  // Returns the number of entries.
  virtual int Count() const = 0;
  // Returns the text of entry `i`, or the empty text outside the list.
  virtual QString Text(int i) const = 0;
  // Appends one entry at the end.
  virtual void Append(const QString& text) = 0;
  // Appends entries at the end in one step, keeping the selection of the existing entries.
  virtual void AppendAll(const QStringList& texts) = 0;
  // Removes all entries.
  virtual void Clear() = 0;
  // Returns whether entry `i` is selected.
  virtual bool Selected(int i) const = 0;
  // Selects entry `i` (adds it to the selection).
  virtual void Select(int i) = 0;
  // Selects all entries in `indices` in one step (adds them to the selection).
  virtual void SelectAll(const QList<int>& indices) = 0;
  // Returns the current index, -1 when no entry is current.
  virtual int CurrentIndex() const = 0;
  // Makes entry `i` current and selected; raises the list's Click before returning.
  virtual void SetCurrentIndex(int i) = 0;
  // Scrolls the list so that its last entry is visible; selection and current entry stay.
  virtual void ShowLastEntry() = 0;
};

// A text box (single or multi-line).
class TextBox : public Control {
 public:
  // Returns the text.
  virtual QString Text() const = 0;
  // Replaces the text.
  virtual void SetText(const QString& text) = 0;
  // Replaces the text by `parts` joined with nothing between them; a box may lay out each part
  // as one unit (the roll log: one part per attempt). Reads back exactly as SetText of the join.
  virtual void SetTextInParts(const QStringList& parts) { SetText(parts.join(QString())); }
  // Returns the text with every line break written as CR LF (files/line_ends.h).
  virtual QString TextWithCrLf() const { return mString::WithCrLf(Text()); }
  // Returns the length of the text in characters, as the caret counts them.
  virtual int Length() const = 0;
  // Sets the caret (selection start) to `position`; at the end this scrolls there.
  virtual void SetCaret(int position) = 0;
};

// A label.
class Label : public Control {
 public:
  // Returns the caption.
  virtual QString Caption() const = 0;
  // Sets the caption.
  virtual void SetCaption(const QString& caption) = 0;
};

// A push button.
class Button : public Control {};

// The window: the size of its inner area.
class Window {
 public:
  virtual ~Window() = default;
  // Returns the inner width in twips (0 while minimised).
  virtual float InnerWidth() const = 0;
  // Returns the inner height in twips (0 while minimised).
  virtual float InnerHeight() const = 0;
};

// A button of a message box beside OK, and what pressing it does.
struct MessageAction {
  QString label;
  std::function<void()> run;
};

// The message box: a text, an OK button only, no icon, the caption "Fundwurf".
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Shows `text` application-modal and returns when the user has closed it.
  virtual void Show(const QString& text) = 0;
  // Shows `text` with a button for each of `actions` before OK; runs the one pressed, if any.
  virtual void ShowOffering(const QString& text, const QList<MessageAction>& actions) {
    (void)actions;
    Show(text);
  }
};

}  // namespace toolkit
