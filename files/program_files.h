// SPDX-License-Identifier: GPL-3.0-or-later
// The program's files: their names, their paths, and where this run reads and writes them.
//
// The catalogue and the template are shipped in the program's data folder: the program
// directory itself, or `share/games/fundwurf` (or `share/fundwurf`) beside the program's folder
// in a system install. Where that folder can be written (a build folder, a per-user install),
// all three files lie there. Where it cannot (a system install), the user's own folder
// `~/.local/share/fundwurf` takes its place: a catalogue or template there is used when present,
// else the shipped one, and the report is written there.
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
// The name of the program's folder below the system's and the user's data folders.
inline constexpr QStringView kDataFolderName = u"fundwurf";

// Returns `fileName` joined to `folder` with one native separator (the file name alone when
// `folder` is empty).
QString JoinPath(const QString& folder, QStringView fileName);

// Returns the folder of the shipped catalogue and template for the program in
// `programDirectory`: `../share/games/fundwurf` or else `../share/fundwurf` from there when that
// folder exists, else `programDirectory` itself.
QString ProgramDataFolder(const QString& programDirectory);

// Returns the user's own folder of the program, `fundwurf` in the user's data folder
// (`~/.local/share/fundwurf` on Linux); it need not exist.
QString UserFolder();

// Returns true when `folder` is a folder that this user may write into and whose permission
// bits grant somebody write access: one that nobody may write counts as read-only even for root.
bool FolderWritable(const QString& folder);

// The full paths of the catalogue, the template and the report that this run uses.
struct ProgramFiles {
  QString Catalogue;
  QString Template;
  QString Report;
  // The folder of the user's files: where the report is written and the user's catalogue lies.
  QString Folder;

  // Returns the three files in `folder`.
  static ProgramFiles InFolder(const QString& folder);
  // Returns the files for the shipped ones in `dataFolder`: all three there when it is writable,
  // else those of `userFolder`, with the shipped catalogue and template where it has none.
  static ProgramFiles Resolve(const QString& dataFolder, const QString& userFolder);
  // Returns the files of this run, decided from the program directory and the user's folder.
  static ProgramFiles AtStart();

  // Returns the user's own catalogue: `suche.ini` in `Folder`, whether or not this run reads it.
  QString OwnCatalogue() const;

  // Creates `Folder` when it is missing (the user's folder, before its first report); returns
  // true when it is there now.
  bool MakeFolder() const;
};

}  // namespace mString
