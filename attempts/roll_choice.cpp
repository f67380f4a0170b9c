// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/roll_choice.h"

#include "search/area_search.h"

namespace attempts {

namespace {

}  // namespace

// Resolves a choice made by name to its area's type list and hands the roll to the register; an
// area index outside the catalogue ends in an empty log first.
QString RollChoice(AttemptRegister& reg, const mArea::Catalogue& catalogue,
                   const ChoiceByName& choice, int count, QString* refusal) {
  if (choice.Area < 0 || choice.Area >= catalogue.AreaCount) return QString();
  const ChosenTypeList types(catalogue.Areas.at(choice.Area), choice.Types);
  const RollResult rolled = reg.Roll(catalogue, choice.Area, types, count);
  // Assigned after a successful roll too, so whatever the caller had there is overwritten.
  if (refusal != nullptr) *refusal = rolled.refusal;
  return rolled.Log();
}

}  // namespace attempts
