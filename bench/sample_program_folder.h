// The build's program folder (build/bin), which holds the sample catalogue, as the window
// benchmarks read it.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>

// The folder next to the benchmarks' own (build/bench), for OpenWindow.
struct SampleProgramFolder {
  // Returns the folder's path.
  QString Path() const {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
  }
  // Returns whether the sample catalogue is there.
  bool HasCatalogue() const { return QFile::exists(Path() + QStringLiteral("/suche.ini")); }
};
