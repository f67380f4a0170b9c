// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/named_choice.h"

#include "app/program_message.h"
#include "attempts/attempt_limits.h"
#include "catalogue/loader.h"

namespace commandline {

namespace {

// Returns `names` with each name once, in the order of first occurrence.
QStringList Unique(const QStringList& names) {
  // A list rather than a set, because the messages show the names in the order in which they come.
  QStringList unique;
  for (const QString& name : names) {
    if (!unique.contains(name)) unique.append(name);
  }
  return unique;
}

}  // namespace

QString LoadNamedCatalogue(mArea::Catalogue& catalogue, const QString& path) {
  const mArea::LoadResult loaded = mArea::LoadCatalogue(catalogue, path);
  return loaded.Read() ? QString() : loaded.reason;
}

int LoadAndChoose(const QString& path, const QString& areaName, const QStringList& typeValues,
                  mArea::Catalogue& catalogue, attempts::ChoiceByName& choice, QTextStream& err) {
  // The two failures differ in their exit code: an unreadable catalogue gives kExitFailure, an
  // unknown name kExitUsage. The message is already on `err` when a code is returned, so callers
  // pass the code on without another.
  const QString error = LoadNamedCatalogue(catalogue, path);
  if (!error.isEmpty()) {
    Say(err, error);
    return kExitFailure;
  }
  choice = ChooseExactly(catalogue, areaName, TypeNames(typeValues));
  if (!choice.Error.isEmpty()) {
    Say(err, choice.Error);
    return kExitUsage;
  }
  return 0;
}

QStringList TypeNames(const QStringList& values) {
  QStringList names;
  // "Treibgut," gives one name, but "Steine, Treibgut" gives " Treibgut" with its blank, which
  // then has to match exactly.
  for (const QString& value : values) names += value.split(u',', Qt::SkipEmptyParts);
  return names;
}

attempts::ChoiceByName ChooseExactly(const mArea::Catalogue& catalogue, const QString& areaName,
                                     const QStringList& typeNames) {
  attempts::ChoiceByName choice;
  int a = 0;
  while (a < catalogue.AreaCount && catalogue.Areas.at(a).Name != areaName) ++a;
  // The search stops at the first match, so of two areas with the same name the earlier one is
  // taken; reaching AreaCount means that none matched.
  if (a == catalogue.AreaCount) {
    choice.Error = QStringLiteral("Unbekanntes Gebiet ") + Quoted(areaName) + u'.';
    if (catalogue.AreaCount == 0) {
      choice.Error += QStringLiteral(" Der Katalog enth\u00E4lt keine Gebiete.");
    } else {
      QStringList names;
      for (const mArea::tArea& area : catalogue.Areas) names.append(area.Name);
      choice.Error += QStringLiteral(" Bekannte Gebiete: ") + QuotedList(Unique(names));
    }
    return choice;
  }
  const mArea::tArea& area = catalogue.Areas.at(a);
  QStringList known;
  for (const mArea::tType& type : area.Types) known.append(type.Name);
  QStringList unknown;
  // Going through each name once keeps a wrong name typed twice from being listed twice and from
  // turning the message into the plural.
  for (const QString& name : Unique(typeNames)) {
    if (!known.contains(name)) unknown.append(name);
  }
  if (!unknown.isEmpty()) {
    choice.Error = (unknown.size() == 1 ? QStringLiteral("Unbekannter Typ ")
                                        : QStringLiteral("Unbekannte Typen ")) +
                   QuotedList(unknown) + QStringLiteral(" im Gebiet ") + Quoted(area.Name) + u'.';
    choice.Error += known.isEmpty() ? QStringLiteral(" Das Gebiet hat keine Typen.")
                                    : QStringLiteral(" Bekannte Typen: ") + QuotedList(Unique(known));
    return choice;
  }
  // The area is set only after every name has matched. The types are collected in the order of the
  // catalogue, not as typed: with Steine at 0 and Treibgut at 1, "Treibgut,Steine" gives 0, 1.
  // Types that share a name are all taken, and without names the list stays empty, which stands
  // for all types.
  choice.Area = a;
  for (int t = 0; t < area.TypeCount; ++t) {
    if (typeNames.contains(area.Types.at(t).Name)) choice.Types.append(t);
  }
  return choice;
}

std::optional<int> AttemptCountOption(const QString& value, QString& error) {
  // The digits are checked first because toInt alone would also accept a sign or blanks around the
  // number, such as "+3" or " 3".
  bool digits = !value.isEmpty();
  for (const QChar c : value) digits = digits && c >= u'0' && c <= u'9';
  bool ok = false;
  const int count = digits ? value.toInt(&ok, 10) : 0;
  // `ok` is also false for digits that overflow an int, so these get the same message as "0".
  if (!ok || count < 1) {
    error = QStringLiteral("Ung\u00FCltige Anzahl der Versuche ") + Quoted(value) +
            QStringLiteral(": erwartet wird eine ganze Zahl ab 1.");
    return std::nullopt;
  }
  // The upper limit comes from RollRefusal, whose text becomes the error; an accepted count leaves
  // `error` empty.
  error = attempts::RollRefusal(count, 0);
  if (!error.isEmpty()) return std::nullopt;
  return count;
}

}  // namespace commandline
