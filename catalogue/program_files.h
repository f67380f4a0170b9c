// The program's files: their names, the joining of a folder and a file name, and their paths.
#pragma once

#include <QString>
#include <QStringView>

namespace mString {

// The catalogue, read once at start.
inline constexpr QStringView kCatalogueFileName = u"suche.ini";
// The report template, read by every report.
inline constexpr QStringView kTemplateFileName = u"output.html.template";
// The report, written anew by every report.
inline constexpr QStringView kReportFileName = u"output.html";

// Returns `fileName` joined to `folder` with one native separator (the file name alone when
// `folder` is empty).
QString JoinPath(const QString& folder, QStringView fileName);

// The full paths of the catalogue, the template and the report that this run uses.
struct ProgramFiles {
  QString Catalogue;
  QString Template;
  QString Report;

  // Returns the three files in `folder`.
  static ProgramFiles InFolder(const QString& folder);
  // Returns the files of this run, decided once at start from the program directory.
  static ProgramFiles AtStart();
};

}  // namespace mString
