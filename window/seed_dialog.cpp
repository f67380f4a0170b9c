// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/seed_dialog.h"

#include <limits>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "search/random_source.h"
#include "search/seed_text.h"
#include "window/memory_guard.h"

// Shows the seed of the shared random source in a dialog and lets the user type another one for
// it. Each change of the text runs CheckNewSeed(), which switches the apply button and fills or
// clears the hint. The check and accept() both parse the field through NewSeed(), so the button
// and the closing agree on what a seed is. Only accept() writes to the random source, and
// cancelling leaves it alone. The seed in use is read once, while the dialog is built.
SeedDialog::SeedDialog(QWidget* parent, toolkit::MessageBox* messages)
    : QDialog(parent),
      inUse_(new QLineEdit(mArea::SeedText(mArea::RandomSourceSeed()), this)),
      newSeed_(new QLineEdit(this)),
      hint_(new QLabel(this)),
      buttons_(new QDialogButtonBox(this)),
      ownMessages_(this),
      messages_(messages != nullptr ? messages : &ownMessages_) {
  setObjectName(QStringLiteral("SeedDialog"));
  setWindowTitle(QStringLiteral("Startwert"));

  auto* intro = new QLabel(
      QStringLiteral("Die W\u00FCrfel folgen einem Startwert. Mit demselben Startwert ergeben "
                     "dieselben Eingaben dieselben W\u00FCrfe."),
      this);
  intro->setWordWrap(true);

  // Read-only but selectable, so that the seed can be copied and noted.
  inUse_->setObjectName(QStringLiteral("SeedInUse"));
  inUse_->setReadOnly(true);
  newSeed_->setObjectName(QStringLiteral("NewSeed"));
  newSeed_->setPlaceholderText(QStringLiteral("0 bis ") +
                               mArea::SeedText(std::numeric_limits<std::uint64_t>::max()));
  hint_->setObjectName(QStringLiteral("SeedHint"));
  hint_->setWordWrap(true);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Startwert in Gebrauch:"), inUse_);
  fields->addRow(QStringLiteral("Neuer Startwert:"), newSeed_);

  // Must exist before CheckNewSeed() runs, which uses the pointer without a check.
  apply_ = buttons_->addButton(QStringLiteral("\u00DCbernehmen"), QDialogButtonBox::AcceptRole);
  apply_->setObjectName(QStringLiteral("ApplySeed"));
  buttons_->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("CancelSeed"));
  // Running out of memory in a handler of the dialog is a message, as in the main window.
  connect(buttons_, &QDialogButtonBox::accepted, this,
          window::Guarded(*messages_, [this] { accept(); }));
  connect(buttons_, &QDialogButtonBox::rejected, this,
          window::Guarded(*messages_, [this] { reject(); }));
  connect(newSeed_, &QLineEdit::textChanged, this,
          window::Guarded(*messages_, [this] { CheckNewSeed(); }));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(fields);
  layout->addWidget(hint_);
  layout->addWidget(buttons_);
  // Multiplied before it is halved, since 3 / 2 alone would be 1 in whole numbers: a rule 200
  // pixels wide gives a minimum of 300.
  setMinimumWidth(fontMetrics().horizontalAdvance(mArea::SeedRule()) * 3 / 2);

  // The empty field has sent no textChanged yet, so the button would start enabled without this
  // call.
  CheckNewSeed();
  newSeed_->setFocus();
}

std::optional<std::uint64_t> SeedDialog::NewSeed() const {
  return mArea::ParseSeed(newSeed_->text());
}

void SeedDialog::accept() {
  const std::optional<std::uint64_t> seed = NewSeed();
  // Reachable although the button is disabled then, since accept() can be called directly; the
  // dialog stays open.
  if (!seed) return;
  // Closed first: should that run out of memory, the dice keep their seed.
  QDialog::accept();
  mArea::SeedRandomSource(*seed);
}

void SeedDialog::CheckNewSeed() {
  const bool valid = NewSeed().has_value();
  apply_->setEnabled(valid);
  // Blanks alone count as nothing typed: "  " disables the button without a hint, while "-1"
  // disables it and shows one.
  const bool typed = !newSeed_->text().trimmed().isEmpty();
  hint_->setText(valid || !typed ? QString()
                                 : QStringLiteral("Der Startwert muss ") + mArea::SeedRule() +
                                       QStringLiteral(" sein."));
}

namespace window {

bool ShowSeedDialog(QWidget* parent) {
  SeedDialog dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace window
