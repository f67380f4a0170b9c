// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/choice_by_name.h"

#include "lists/clist.h"

namespace attempts {

namespace {

// Returns `name` in German quotation marks.
QString Quoted(const QString& name) {
  return QStringLiteral("\u201E") + name + QStringLiteral("\u201C");
}

// Returns the names quoted and joined by ", ", each once, in their order.
QString QuotedList(const cList& names) {
  // Two areas of one name, such as „Küste“ twice, thus appear once in the message.
  cList unique;
  unique.concatUnique(names);
  QStringList quoted;
  for (const QString& name : unique.Items()) quoted.append(Quoted(name));
  return quoted.join(QStringLiteral(", "));
}

// Returns the message for an area that the catalogue does not hold.
QString UnknownArea(const mArea::Catalogue& catalogue, const QString& name) {
  const QString unknown = QStringLiteral("Unbekanntes Gebiet ") + Quoted(name) + QLatin1Char('.');
  // With no names to list, the message ends in a sentence of its own instead of an empty list.
  if (catalogue.AreaCount == 0) {
    return unknown + QStringLiteral(" Der Katalog enth\u00E4lt keine Gebiete.");
  }
  cList names;
  for (const mArea::tArea& area : catalogue.Areas) names.add(area.Name);
  return unknown + QStringLiteral(" Bekannte Gebiete: ") + QuotedList(names);
}

// Returns the message for types that area `a` does not hold.
QString UnknownTypes(const mArea::tArea& area, const cList& unknown) {
  QString message = unknown.Length() == 1 ? QStringLiteral("Unbekannter Typ ")
                                          : QStringLiteral("Unbekannte Typen ");
  message +=
      QuotedList(unknown) + QStringLiteral(" im Gebiet ") + Quoted(area.Name) + QLatin1Char('.');
  if (area.TypeCount == 0) return message + QStringLiteral(" Das Gebiet hat keine Typen.");
  cList names;
  for (const mArea::tType& type : area.Types) names.add(type.Name);
  return message + QStringLiteral(" Bekannte Typen: ") + QuotedList(names);
}

}  // namespace

QStringList SplitTypeNames(const QString& value) {
  QStringList names;
  // Only the comma splits: "Krause Glucke;Moos" stays one name.
  for (const QString& piece : value.split(QLatin1Char(','))) {
    const QString name = piece.trimmed();
    // " ,Steine,, " splits into a blank, "Steine", an empty piece and a blank; only "Steine" is
    // left.
    if (!name.isEmpty()) names.append(name);
  }
  return names;
}

ChoiceByName ChooseByName(const mArea::Catalogue& catalogue, const QString& areaName,
                          const QStringList& typeNames) {
  ChoiceByName choice;
  const QString wanted = areaName.trimmed();
  // The scan stops at the first match, so a later area of the same name cannot be chosen. Reaching
  // AreaCount means no match, which an empty catalogue gives at once.
  int a = 0;
  while (a < catalogue.AreaCount && catalogue.Areas.at(a).Name != wanted) ++a;
  if (a == catalogue.AreaCount) {
    choice.Error = UnknownArea(catalogue, wanted);
    return choice;
  }

  const mArea::tArea& area = catalogue.Areas.at(a);
  cList chosen;
  for (const QString& name : typeNames) chosen.add(name.trimmed());
  cList unknown;
  // Every name is checked before the choice fails, so that one message can list all the unknown
  // ones.
  for (const QString& name : chosen.Items()) {
    bool known = false;
    for (const mArea::tType& type : area.Types) known = known || type.Name == name;
    if (!known) unknown.add(name);
  }
  if (unknown.Length() > 0) {
    choice.Error = UnknownTypes(area, unknown);
    return choice;
  }
  // Set only now that all names are known; the failing returns above leave Area at -1.
  choice.Area = a;
  // Walking the area's types, not the given names, yields ascending positions, each once, as the
  // binary search in ChosenTypeList needs. "Pilze", "Beeren", "Pilze" in an area holding Beeren,
  // Pilze, Beeren gives 0, 1, 2. Without names Types stays empty, which means all types.
  for (int t = 0; t < area.TypeCount; ++t) {
    if (chosen.InList(area.Types.at(t).Name)) choice.Types.append(t);
  }
  return choice;
}

}  // namespace attempts
