// SPDX-License-Identifier: GPL-3.0-or-later
// Plain in-memory stand-ins of every toolkit class, for tests without widgets.
//
// Geometry is kept exactly as written (no rounding to pixels); a negative width
// or height is refused like the real controls refuse it. A list box can be
// told to adjust heights (as a list that fits whole rows would) and raises its
// Click through a std::function when SetCurrentIndex is called.
#pragma once

#include <functional>
#include <vector>

#include <QStringList>

#include "window/toolkit.h"

namespace toolkit {

// Geometry held as written.
template <typename Interface>
class StandInControl : public Interface {
 public:
  StandInControl() = default;
  StandInControl(float left, float top, float width, float height)
      : left_(left), top_(top), width_(width), height_(height) {}

  float Left() const override { return left_; }
  float Top() const override { return top_; }
  float Width() const override { return width_; }
  float Height() const override { return height_; }
  void SetLeft(float twips) override { left_ = twips; }
  void SetTop(float twips) override { top_ = twips; }
  bool SetWidth(float twips) override {
    if (!(twips >= 0.0f)) return false;
    width_ = twips;
    return true;
  }
  bool SetHeight(float twips) override {
    if (!(twips >= 0.0f)) return false;
    height_ = AdjustHeight(twips);
    return true;
  }

 protected:
  // Returns the height that the control takes when `twips` is asked for.
  virtual float AdjustHeight(float twips) const { return twips; }

 private:
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// A list box in memory.
class StandInListBox : public StandInControl<ListBox> {
 public:
  enum class Mode { kSingle, kExtended };

  explicit StandInListBox(Mode mode = Mode::kExtended) : mode_(mode) {}
  StandInListBox(Mode mode, float left, float top, float width, float height)
      : StandInControl(left, top, width, height), mode_(mode) {}

  int Count() const override { return static_cast<int>(texts_.size()); }
  QString Text(int i) const override;
  void Append(const QString& text) override;
  void AppendAll(const QStringList& texts) override;
  void Clear() override;
  bool Selected(int i) const override;
  void Select(int i) override;
  void SelectAll(const QList<int>& indices) override;
  int CurrentIndex() const override { return current_; }
  void SetCurrentIndex(int i) override;
  void ShowLastEntry() override { ++lastEntryShown; }

  // How often ShowLastEntry was called.
  int lastEntryShown = 0;

  // Sets or clears the selected flag of entry `i` without raising Click (a user's Ctrl-click).
  void SetSelected(int i, bool selected);
  // Returns the texts of all entries, in order.
  QStringList Texts() const { return texts_; }
  // Returns the positions of the selected entries, ascending.
  QList<int> SelectedIndices() const;

  // Raised by SetCurrentIndex, before it returns.
  std::function<void()> onClick;
  // When set, maps a requested height to the height the list takes.
  std::function<float(float)> heightAdjust;

 protected:
  float AdjustHeight(float twips) const override {
    return heightAdjust ? heightAdjust(twips) : twips;
  }

 private:
  Mode mode_;
  QStringList texts_;
  std::vector<bool> selected_;
  int current_ = -1;
};

// A text box in memory; the caret is a plain position.
class StandInTextBox : public StandInControl<TextBox> {
 public:
  using StandInControl::StandInControl;
  QString Text() const override { return text_; }
  void SetText(const QString& text) override;
  int Length() const override { return static_cast<int>(text_.size()); }
  void SetCaret(int position) override;
  // Returns the caret position.
  int Caret() const { return caret_; }

 private:
  QString text_;
  int caret_ = 0;
};

// A label in memory.
class StandInLabel : public StandInControl<Label> {
 public:
  using StandInControl::StandInControl;
  QString Caption() const override { return caption_; }
  void SetCaption(const QString& caption) override { caption_ = caption; }

 private:
  QString caption_;
};

// A push button in memory.
class StandInButton : public StandInControl<Button> {
 public:
  using StandInControl::StandInControl;
};

// A window whose inner size the test sets.
class StandInWindow : public Window {
 public:
  StandInWindow(float width, float height) : width(width), height(height) {}
  float InnerWidth() const override { return width; }
  float InnerHeight() const override { return height; }
  float width;
  float height;
};

// A message box that records what it was asked to show.
class StandInMessageBox : public MessageBox {
 public:
  void Show(const QString& text) override { shown.append(text); }
  // Records the text, and the actions offered with it, to be run by the test.
  void ShowOffering(const QString& text, const QList<MessageAction>& actions) override {
    shown.append(text);
    offered = actions;
  }
  QStringList shown;
  QList<MessageAction> offered;
};

}  // namespace toolkit
