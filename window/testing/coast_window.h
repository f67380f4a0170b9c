// SPDX-License-Identifier: GPL-3.0-or-later
// Test support for the attempt commands: the window over the coast catalogue of
// search/testing/sample_coast.h, read from its own program directory, with helpers that roll,
// pick areas and types and read the attempt list the way a user does it.
#pragma once

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "search/testing/print_qstring.h"
#include "search/testing/sample_coast.h"
#include "search/testing/scripted_random_source.h"
#include "window/form1.h"
#include "window/testing/form_fixture.h"
#include "window/testing/pressing.h"
#include "window/testing/stand_in_controls.h"

// The catalogue of mArea::SampleCoast() as a catalogue file: Küste (Muscheln, Steine, Treibgut)
// and Leer (no types) as there; Heide's one type Kräuter has an item Heidekraut, since a file
// cannot give a type one empty item.
inline const char kCoastCatalogue[] =
    "GEBIET=Heide\nTYP=Kräuter\nVORKOMMEN=Sehr selten\nSEHR HÄUFIG=Heidekraut\n"
    "GEBIET=Küste\n"
    "TYP=Muscheln\nVORKOMMEN=Weitere\nSEHR HÄUFIG=Miesmuschel, Herzmuschel\n"
    "TYP=Steine\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Kiesel, Sandstein\nHÄUFIG=Feuerstein\n"
    "GELEGENTLICH=Achat, Jaspis\nSEHR SELTEN=Bernstein\n"
    "TYP=Treibgut\nVORKOMMEN=Sehr selten\nSELTEN=Planke, Tauende\n"
    "GEBIET=Leer\n";

// Returns `text` as the roll log shows it: every CR LF one line break.
inline QString Shown(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The draws of one attempt over Steine alone that finds item `k` (1 to 5) of the pool
// "Sehr häufig bis Gelegentlich": Kiesel, Sandstein, Feuerstein, Achat, Jaspis.
inline std::vector<float> SteineFinds(int k) {
  using S = mArea::ScriptedRandomSource;
  return {S::Face(3, 6), S::Face(8, 20), S::Face(k, 5)};
}

// A shown, active window over a catalogue in a temporary program directory. Every die roll is
// scripted: a draw beyond the script fails the test.
class CoastWindowTest : public WindowTest<Form1> {
 protected:
  // Opens the window over `catalogue` (the coast catalogue unless given).
  void Open(const char* catalogue = kCoastCatalogue) {
    dir_.Write(QString::fromUtf8(catalogue));
    ASSERT_TRUE(shown_.Open(Shown::kActive));
    list1_ = Control<QListWidget>(*form_, "List1");
    list2_ = Control<QListWidget>(*form_, "List2");
    list3_ = Control<QListWidget>(*form_, "List3");
    text1_ = Control<QPlainTextEdit>(*form_, "Text1");
    text2_ = Control<QLineEdit>(*form_, "Text2");
    label1_ = Control<QLabel>(*form_, "Label1");
  }

  // Clicks area `area` and then the types `types` (the first plainly, the others with Ctrl).
  void Choose(int area, std::initializer_list<int> types = {}) { ChooseOn(*form_, area, types); }

  // Clicks the button named `name`.
  void Press(const char* name) {
    QTest::mouseClick(Control<QPushButton>(*form_, name), Qt::LeftButton);
  }

  // Types `count` into the count box and clicks "Auswürfeln:".
  void Roll(const QString& count) { RollOn(*form_, count); }

  // Returns the findings of every record, each joined with " / ".
  QStringList Findings() const {
    QStringList all;
    for (const mArea::tAttempt& a : form_->Register().Attempts) {
      all.append(a.Findings.ToString(QStringLiteral(" / ")));
    }
    return all;
  }

  mArea::ScriptedRandomSource random_;
  std::unique_ptr<Form1>& form_ = shown_.window;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QListWidget* list3_ = nullptr;
  QPlainTextEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QLabel* label1_ = nullptr;
};
