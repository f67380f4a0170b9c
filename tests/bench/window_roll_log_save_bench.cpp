// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the roll log: the text of „Protokoll speichern…“ after a press of N attempts.
//
// BM_RollLogText/N: the window on the sample catalogue (build/bin/suche.ini), its largest area,
// N attempts rolled; each iteration takes Form1::RollLogText(), the roll log with CR LF line
// ends as it is saved. BM_RollLogReplace/N, the way it was done before: the same text from the
// roll log, its breaks turned into CR LF by two QString::replace calls (quadratic in the number
// of lines). BM_RollLogPlain/N, the floor: the roll log's text alone, without new line ends.
//
// Runs offscreen unless a platform is set.

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "benchmark/benchmark.h"
#include "tests/bench/sample_program_folder.h"
#include "window/form1.h"
#include "window/testing/open_window.h"

namespace {

// The window with N attempts of the sample's largest area rolled; false when it cannot open.
class RolledWindow {
 public:
  bool Open(benchmark::State& state, int count) {
    if (!opened_.folder.HasCatalogue() || !opened_.Open()) {
      state.SkipWithError("no sample window");
      return false;
    }
    form = opened_.window.get();
    form->findChild<QListWidget*>(QStringLiteral("List1"))
        ->setCurrentRow(LargestArea(form->Catalogue()));
    form->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QString::number(count));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    log = form->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    return true;
  }

  Form1* form = nullptr;
  QPlainTextEdit* log = nullptr;

 private:
  OpenWindow<Form1, SampleProgramFolder> opened_;
};

void BM_RollLogText(benchmark::State& state) {
  RolledWindow w;
  if (!w.Open(state, static_cast<int>(state.range(0)))) return;
  qsizetype length = 0;
  for (auto _ : state) {
    const QString text = w.form->RollLogText();
    length = text.size();
    benchmark::DoNotOptimize(text.constData());
  }
  state.counters["chars"] = static_cast<double>(length);
}

void BM_RollLogReplace(benchmark::State& state) {
  RolledWindow w;
  if (!w.Open(state, static_cast<int>(state.range(0)))) return;
  for (auto _ : state) {
    QString text = w.log->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    benchmark::DoNotOptimize(text.constData());
  }
}

void BM_RollLogPlain(benchmark::State& state) {
  RolledWindow w;
  if (!w.Open(state, static_cast<int>(state.range(0)))) return;
  for (auto _ : state) {
    const QString text = w.log->toPlainText();
    benchmark::DoNotOptimize(text.constData());
  }
}

void BM_RollLogRaw(benchmark::State& state) {
  RolledWindow w;
  if (!w.Open(state, static_cast<int>(state.range(0)))) return;
  for (auto _ : state) {
    const QString text = w.log->document()->toRawText();
    benchmark::DoNotOptimize(text.constData());
  }
}

}  // namespace

BENCHMARK(BM_RollLogRaw)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RollLogText)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RollLogReplace)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RollLogPlain)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(3);
