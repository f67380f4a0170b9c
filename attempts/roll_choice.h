// SPDX-License-Identifier: GPL-3.0-or-later
// A roll of a choice made by name: what a press of "Auswürfeln:" does with that choice.
#pragma once

#include <QString>

#include "attempts/attempt_register.h"
#include "attempts/choice_by_name.h"
#include "catalogue/catalogue.h"

namespace attempts {

// Rolls `count` attempts of `choice` (a valid one) into `reg`, its types selected in the type
// list of its area, and returns their roll log as the window's roll log then holds it. Rolls
// nothing when the register refuses the count or runs out of memory, and then puts its German
// message into `*refusal` when given.
QString RollChoice(AttemptRegister& reg, const mArea::Catalogue& catalogue,
                   const ChoiceByName& choice, int count, QString* refusal = nullptr);

}  // namespace attempts
