// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue editor on a catalogue of 1 MB (some 30,000 lines): opening it, a keystroke
// drawn, the findings and odds brought up to date after it, and saving; beside a plain
// QPlainTextEdit as the baseline of opening and typing. Runs offscreen unless a platform is set.

#include <memory>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>

#include "benchmark/benchmark.h"
#include "catalogue/mstring.h"
#include "window/editor/catalogue_editor.h"
#include "window/editor/code_edit.h"
#include "window/testing/stand_in_controls.h"

namespace {

// The areas of the catalogue: the benchmark's argument, 300 (1 MB) unless given; 3000 make 10 MB.
int g_areas = 300;

// A catalogue of `g_areas` areas of 10 types each, every type with its occurrence and six item
// lines, and one key in a hundred misspelt: for 300 areas about 30,000 lines, 1 MB in
// Windows-1252 with CR LF.
QByteArray LargeCatalogue() {
  QString text;
  int line = 0;
  for (int a = 0; a < g_areas; ++a) {
    text += QStringLiteral("GEBIET=Gebiet %1\r\n").arg(a);
    for (int t = 0; t < 10; ++t) {
      text += QStringLiteral("TYP=Typ %1\r\nVORKOMMEN=H\u00E4ufig\r\n").arg(t);
      const char* keys[] = {"SEHR H\u00C4UFIG", "H\u00C4UFIG", "GELEGENTLICH", "SELTEN",
                            "SEHR SELTEN", "WEITERE"};
      for (const char* key : keys) {
        const QString written =
            ++line % 100 == 0 ? QStringLiteral("GELEGENTLCH") : QString::fromUtf8(key);
        text += written + QStringLiteral("=Fund %1 aus dem Wald, Fund %2 am Wegesrand\r\n")
                              .arg(line)
                              .arg(line + 1);
      }
      text += QStringLiteral("\r\n");
    }
  }
  return mString::EncodeAnsi(text);
}

const QByteArray& Catalogue() {
  static QByteArray bytes;
  static int made = 0;
  if (made != g_areas) {
    bytes = LargeCatalogue();
    made = g_areas;
  }
  return bytes;
}

// An editor over the large catalogue in a folder of its own, shown.
struct Shown {
  Shown() {
    path = dir.filePath(QStringLiteral("suche.ini"));
    QFile file(path);
    written = file.open(QIODevice::WriteOnly) && file.write(Catalogue()) == Catalogue().size();
    file.close();
    editor = new CatalogueEditor(path, Catalogue(), nullptr, messages, {});
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->show();
    exposed = QTest::qWaitForWindowExposed(editor);
    editor->GoToLine(15000);
    QApplication::processEvents();
  }
  ~Shown() { delete editor; }
  QTemporaryDir dir;
  QString path;
  toolkit::StandInMessageBox messages;
  CatalogueEditor* editor = nullptr;
  bool exposed = false;
  bool written = false;
};

// Types one character and draws the text at once; odd runs delete it again.
void TypeAndDraw(QPlainTextEdit& edit, bool remove) {
  QTest::keyClick(&edit, remove ? Qt::Key_Backspace : Qt::Key_X);
  edit.viewport()->repaint();
}

void BM_EditorOpen(benchmark::State& state) {
  g_areas = static_cast<int>(state.range(0));
  toolkit::StandInMessageBox messages;
  for (auto _ : state) {
    auto* editor = new CatalogueEditor(QStringLiteral("/nonexistent/suche.ini"), Catalogue(),
                                       nullptr, messages, {});
    editor->show();
    if (!QTest::qWaitForWindowExposed(editor)) state.SkipWithError("not shown");
    editor->repaint();
    state.PauseTiming();
    delete editor;
    state.ResumeTiming();
  }
  state.counters["bytes"] = double(Catalogue().size());
}
BENCHMARK(BM_EditorOpen)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlainEditOpen(benchmark::State& state) {
  g_areas = static_cast<int>(state.range(0));
  const QString text = QString::fromLatin1(Catalogue()).replace(QStringLiteral("\r\n"), "\n");
  for (auto _ : state) {
    auto* edit = new QPlainTextEdit;
    edit->resize(640, 700);
    edit->setPlainText(text);
    edit->show();
    if (!QTest::qWaitForWindowExposed(edit)) state.SkipWithError("not shown");
    edit->repaint();
    state.PauseTiming();
    delete edit;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainEditOpen)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EditorKeystroke(benchmark::State& state) {
  g_areas = static_cast<int>(state.range(0));
  Shown shown;
  if (!shown.exposed || !shown.written) state.SkipWithError("not shown");
  bool remove = false;
  for (auto _ : state) {
    TypeAndDraw(shown.editor->Edit(), remove);
    remove = !remove;
    state.PauseTiming();
    shown.editor->Analyse();  // never pending while a keystroke is timed
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorKeystroke)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_PlainEditKeystroke(benchmark::State& state) {
  g_areas = static_cast<int>(state.range(0));
  QPlainTextEdit edit;
  edit.resize(640, 700);
  edit.setPlainText(QString::fromLatin1(Catalogue()).replace(QStringLiteral("\r\n"), "\n"));
  edit.show();
  if (!QTest::qWaitForWindowExposed(&edit)) state.SkipWithError("not shown");
  edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(15000)));
  bool remove = false;
  for (auto _ : state) {
    TypeAndDraw(edit, remove);
    remove = !remove;
  }
}
BENCHMARK(BM_PlainEditKeystroke)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(40);

// The work after the pause that follows the last keystroke: check, load, odds, outline, drawn.
void BM_EditorAnalyse(benchmark::State& state) {
  g_areas = static_cast<int>(state.range(0));
  Shown shown;
  if (!shown.exposed || !shown.written) state.SkipWithError("not shown");
  bool remove = false;
  for (auto _ : state) {
    state.PauseTiming();
    TypeAndDraw(shown.editor->Edit(), remove);
    remove = !remove;
    state.ResumeTiming();
    shown.editor->Analyse();
    shown.editor->repaint();
  }
}
BENCHMARK(BM_EditorAnalyse)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EditorSave(benchmark::State& state) {
  g_areas = static_cast<int>(state.range(0));
  Shown shown;
  if (!shown.exposed || !shown.written) state.SkipWithError("not shown");
  for (auto _ : state) {
    if (!shown.editor->Save()) state.SkipWithError("not saved");
  }
}
BENCHMARK(BM_EditorSave)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
