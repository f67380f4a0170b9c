// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/odds_command.h"

#include <optional>
#include <set>

#include "attempts/attempt_count.h"
#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "files/program_files.h"
#include "files/user_locale.h"
#include "search/area_search.h"
#include "search/odds.h"
#include "search/odds_table.h"

namespace commandline {

namespace {

constexpr int kUsageError = 2;

// The options of one call.
struct OddsOptions {
  QString area;
  std::optional<QString> types;
  QString attempts = QStringLiteral("5");
  bool csv = false;
};

// The type list of an area with the entries of the given names selected.
class NamedTypeList : public mArea::TypeList {
 public:
  NamedTypeList(const mArea::tArea& area, std::set<QString> names)
      : area_(area), names_(std::move(names)) {}
  int Count() const override { return area_.TypeCount; }
  QString Text(int i) const override { return area_.Types.at(i).Name; }
  bool Selected(int i) const override { return names_.count(Text(i)) > 0; }

 private:
  const mArea::tArea& area_;
  std::set<QString> names_;
};

// Returns the names joined for a message: „Heide“, „Küste“.
QString Quoted(const QStringList& names) {
  QStringList quoted;
  for (const QString& name : names) quoted.append(u'\u201E' + name + u'\u201C');
  return quoted.join(QStringLiteral(", "));
}

// Reads `arguments` into `options`; returns the German message of the first fault, or "".
QString ParseOptions(const QStringList& arguments, OddsOptions& options) {
  bool haveArea = false;
  for (int i = 0; i < arguments.size(); ++i) {
    QString name = arguments.at(i);
    std::optional<QString> value;
    const qsizetype equals = name.indexOf(u'=');
    if (name.startsWith(QStringLiteral("--")) && equals > 0) {
      value = name.mid(equals + 1);
      name = name.left(equals);
    }
    if (name == QStringLiteral("--csv")) {
      if (value) return QStringLiteral("Die Option --csv nimmt keinen Wert.");
      options.csv = true;
      continue;
    }
    if (name != QStringLiteral("--odds") && name != QStringLiteral("--types") &&
        name != QStringLiteral("--attempts")) {
      return QStringLiteral("Unbekannte Angabe: %1").arg(arguments.at(i));
    }
    if (!value) {
      if (i + 1 >= arguments.size()) return QStringLiteral("Zu %1 fehlt der Wert.").arg(name);
      value = arguments.at(++i);
    }
    if (name == QStringLiteral("--odds")) {
      options.area = *value;
      haveArea = true;
    } else if (name == QStringLiteral("--types")) {
      options.types = *value;
    } else {
      options.attempts = *value;
    }
  }
  if (!haveArea) return QStringLiteral("Zu --odds fehlt der Name des Gebiets.");
  return QString();
}

// Returns the position of the first area named `name`, exactly, else ignoring case; -1 if none.
int FindArea(const mArea::Catalogue& catalogue, const QString& name) {
  for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
    for (int a = 0; a < catalogue.AreaCount; ++a) {
      if (catalogue.Areas.at(a).Name.compare(name.trimmed(), cs) == 0) return a;
    }
  }
  return -1;
}

}  // namespace

int RunOddsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& cataloguePath) {
  OddsOptions options;
  const QString fault = ParseOptions(arguments, options);
  if (!fault.isEmpty()) {
    err << "fundwurf: " << fault << '\n'
        << "Aufruf: fundwurf --odds GEBIET [--types TYP1,TYP2] [--attempts N] [--csv]\n";
    err.flush();
    return kUsageError;
  }

  mArea::Catalogue catalogue;
  mArea::LoadCatalogue(catalogue, cataloguePath);
  const int a = FindArea(catalogue, options.area);
  if (a < 0) {
    if (catalogue.AreaCount == 0) {
      err << "fundwurf: Unbekanntes Gebiet \u201E" << options.area
          << "\u201C: keine Gebiete gefunden \u2013 erwartet in: " << cataloguePath << '\n';
    } else {
      QStringList names;
      for (const mArea::tArea& area : catalogue.Areas) names.append(area.Name);
      err << "fundwurf: Unbekanntes Gebiet \u201E" << options.area
          << "\u201C. Bekannte Gebiete: " << Quoted(names) << '\n';
    }
    err.flush();
    return kUsageError;
  }

  const mArea::tArea& area = catalogue.Areas.at(a);
  std::set<QString> chosen;
  if (options.types) {
    QStringList known;
    for (const mArea::tType& type : area.Types) known.append(type.Name);
    for (const QString& piece : options.types->split(u',', Qt::SkipEmptyParts)) {
      const QString name = piece.trimmed();
      if (name.isEmpty()) continue;
      if (!known.contains(name)) {
        err << "fundwurf: Unbekannter Typ \u201E" << name << "\u201C in " << area.Name << '.'
            << (known.isEmpty() ? QStringLiteral(" Das Gebiet hat keine Typen.")
                                : QStringLiteral(" Bekannte Typen: ") + Quoted(known))
            << '\n';
        err.flush();
        return kUsageError;
      }
      chosen.insert(name);
    }
  }

  const NamedTypeList list(area, chosen);
  const mArea::AreaOdds odds = mArea::ComputeAreaOdds(catalogue, a, list, true);
  const int attempts = attempts::AttemptCountFromText(options.attempts, UserLocale());
  out << (options.csv ? mArea::OddsCsv(odds, attempts) : mArea::OddsText(odds, attempts));
  out.flush();
  return 0;
}

int RunOddsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  return RunOddsCommand(arguments, out, err, mString::ProgramFiles::AtStart().Catalogue);
}

}  // namespace commandline
