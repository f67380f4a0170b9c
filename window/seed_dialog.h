// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog „Startwert“: shows the seed the dice follow and sets a new one for the next rolls.
//
// The seed in use is the clock's from the start (or the one given with --seed) until a new one
// is set here. Setting a seed, also the one in use again, makes the following rolls those that
// a start with that seed and the same presses gives.
#pragma once

#include <cstdint>
#include <optional>

#include <QDialog>

#include "window/qt_message_box.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SeedDialog : public QDialog {
 public:
  // Creates the dialog over `parent`, showing the seed in use; its messages go to `messages`
  // (not owned), or to a QMessageBox over the dialog when none is given.
  explicit SeedDialog(QWidget* parent = nullptr, toolkit::MessageBox* messages = nullptr);

  // Returns the seed typed as the new one, or none while the field holds no seed.
  std::optional<std::uint64_t> NewSeed() const;

  // Seeds the dice with the new seed and closes the dialog; does nothing while there is none.
  void accept() override;

 private:
  // Enables „Übernehmen“ for a valid new seed and explains what a seed may be otherwise.
  void CheckNewSeed();

  QLineEdit* inUse_;
  QLineEdit* newSeed_;
  QLabel* hint_;
  QDialogButtonBox* buttons_;
  QPushButton* apply_ = nullptr;
  toolkit::QtMessageBox ownMessages_;
  toolkit::MessageBox* messages_;
};

namespace window {

// Shows the dialog over `parent` and waits for it; returns whether a new seed was set.
bool ShowSeedDialog(QWidget* parent);

}  // namespace window
