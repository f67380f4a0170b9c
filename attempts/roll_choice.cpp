// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/roll_choice.h"

#include "search/area_search.h"

namespace attempts {

namespace {

// The type list of an area as the window would show it, with the chosen entries selected.
class ChosenTypeList : public mArea::TypeList {
 public:
  ChosenTypeList(const mArea::tArea& area, const QList<int>& chosen)
      : area_(area), chosen_(chosen) {}
  int Count() const override { return area_.TypeCount; }
  QString Text(int i) const override { return area_.Types.at(i).Name; }
  bool Selected(int i) const override { return chosen_.contains(i); }

 private:
  const mArea::tArea& area_;
  const QList<int>& chosen_;
};

}  // namespace

QString RollChoice(AttemptRegister& reg, const mArea::Catalogue& catalogue,
                   const ChoiceByName& choice, int count, QString* refusal) {
  if (choice.Area < 0 || choice.Area >= catalogue.AreaCount) return QString();
  const ChosenTypeList types(catalogue.Areas.at(choice.Area), choice.Types);
  const RollResult rolled = reg.Roll(catalogue, choice.Area, types, count);
  if (refusal != nullptr) *refusal = rolled.refusal;
  return rolled.Log();
}

}  // namespace attempts
