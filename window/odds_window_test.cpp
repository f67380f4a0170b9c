// SPDX-License-Identifier: GPL-3.0-or-later
// The odds window beside a real main window over a small catalogue: it follows the area, the
// types and the count, sorts by a clicked header and copies rows with Ctrl+C.
#include "window/odds_window.h"

#include <algorithm>
#include <memory>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QDeadlineTimer>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include "catalogue/loader.h"
#include "search/odds.h"
#include "search/odds_table.h"
#include "search/testing/print_qstring.h"
#include "window/form1.h"
#include "window/odds_window_model.h"
#include "window/testing/form_fixture.h"
#include "window/testing/stand_in_controls.h"

using window::ShowOddsWindow;

namespace {

// Handles the window's events until its computation has ended (a minute at most).
void WaitForOdds(const OddsWindow& odds) {
  const QDeadlineTimer deadline(60000);
  while (odds.Busy() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  QCoreApplication::processEvents();
}

// Areas, sorted: Heide (Kräuter), Küste (Steine, Treibgut), Leer (no types).
const char kCatalogue[] =
    "GEBIET=Küste\n"
    "TYP=Steine\nVORKOMMEN=Häufig\nSEHR HÄUFIG=Kiesel, Sandstein\nHÄUFIG=Feuerstein\n"
    "GELEGENTLICH=Achat, Jaspis\nSEHR SELTEN=Bernstein\n"
    "TYP=Treibgut\nVORKOMMEN=Sehr selten\nSELTEN=Planke, Tauende\n"
    "GEBIET=Heide\nTYP=Kräuter\nVORKOMMEN=Sehr selten\nSEHR HÄUFIG=Heidekraut\n"
    "GEBIET=Leer\n";

class OddsWindowTest : public WindowTest<Form1> {
 protected:
  void SetUp() override {
    dir_.Write(QString::fromUtf8(kCatalogue));
    ASSERT_TRUE(shown_.Open());
    list1_ = Control<QListWidget>(*form_, "List1");
    list2_ = Control<QListWidget>(*form_, "List2");
    text2_ = Control<QLineEdit>(*form_, "Text2");
    odds_ = ShowOddsWindow(*form_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(odds_));
    WaitForOdds(*odds_);
    table_ = odds_->Table();
  }

  // Lets the window's scheduled refresh run and waits for its odds.
  void Settle() const {
    QCoreApplication::processEvents();
    WaitForOdds(*odds_);
  }

  // Returns column `c` of the table as shown, top to bottom.
  QStringList Column(int c) const {
    QStringList texts;
    const QAbstractItemModel* model = table_->model();
    for (int r = 0; r < model->rowCount(); ++r) texts.append(model->index(r, c).data().toString());
    return texts;
  }

  QString Header(int c) const {
    return table_->model()->headerData(c, Qt::Horizontal).toString();
  }

  // Returns the texts of column `c` of the rows the core gives for area `a` with the entries
  // `selected` of its type list.
  QStringList CoreColumn(int a, QList<int> selected, int attempts, int c,
                         double target = mArea::kDefaultTargetPercent) const {
    mArea::Catalogue catalogue;
    mArea::LoadCatalogue(catalogue, dir_.Path() + QStringLiteral("/suche.ini"));
    struct List : mArea::TypeList {
      const mArea::tArea* area;
      QList<int> chosen;
      int Count() const override { return area->TypeCount; }
      QString Text(int i) const override { return area->Types.at(i).Name; }
      bool Selected(int i) const override { return chosen.contains(i); }
    } list;
    list.area = &catalogue.Areas.at(a);
    list.chosen = selected;
    // Read while the catalogue lives: the rows view its items' texts.
    QStringList texts;
    const mArea::AreaOdds odds = mArea::ComputeAreaOdds(catalogue, a, list, true);
    for (const mArea::OddsRow& row : mArea::OddsRows(odds, attempts, target)) {
      texts.append(mArea::OddsCell(row, c));
    }
    return texts;
  }

  // Types `text` into the count box, replacing what it held.
  void TypeCount(const QString& text) {
    text2_->selectAll();
    QTest::keyClick(text2_, Qt::Key_Backspace);
    QTest::keyClicks(text2_, text);
  }

  std::unique_ptr<Form1>& form_ = shown_.window;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QLineEdit* text2_ = nullptr;
  OddsWindow* odds_ = nullptr;
  QTableView* table_ = nullptr;
};

TEST_F(OddsWindowTest, OpensBesideTheMainWindowWithTheOddsOfItsChoice) {
  EXPECT_EQ(odds_->windowTitle(), QStringLiteral("Wahrscheinlichkeiten – Fundwurf"));
  EXPECT_TRUE(odds_->isWindow());
  // Beside the main window, on the screen, covering none of it.
  const QRect room = odds_->screen()->availableGeometry();
  EXPECT_TRUE(room.contains(odds_->frameGeometry()));
  EXPECT_FALSE(odds_->frameGeometry().intersects(form_->window()->frameGeometry()));
  EXPECT_EQ(Header(mArea::kOddsType), QStringLiteral("Typ"));
  EXPECT_EQ(Header(mArea::kOddsInAttempts), QStringLiteral("Chance in 5 Versuchen"));
  // Heide, the first area, with its one type.
  EXPECT_EQ(Column(mArea::kOddsItem),
            QStringList({QStringLiteral("Heidekraut"), QStringLiteral("(nichts)")}));
  EXPECT_EQ(Column(mArea::kOddsPerAttempt),
            QStringList({QStringLiteral("75,0 %"), QStringLiteral("25,0 %")}));
  EXPECT_EQ(Control<QLabel>(*odds_, "OddsTitle")->text(), QStringLiteral("Heide (Kräuter)"));
  EXPECT_TRUE(Control<QPlainTextEdit>(*odds_, "OddsSummary")
                  ->toPlainText()
                  .contains(QStringLiteral("Kein Fund im ganzen Versuch: 25,0 %")));
  // Opening again raises the same window.
  EXPECT_EQ(ShowOddsWindow(*form_), odds_);
}

TEST_F(OddsWindowTest, FollowsTheAreaTheTypesAndTheCount) {
  ClickEntry(list1_, 1);  // Küste: Steine and Treibgut
  Settle();
  EXPECT_EQ(Column(mArea::kOddsItem), CoreColumn(1, {}, 5, mArea::kOddsItem));
  EXPECT_EQ(Column(mArea::kOddsInAttempts),
            CoreColumn(1, {}, 5, mArea::kOddsInAttempts));
  EXPECT_EQ(Column(mArea::kOddsPerAttempt).at(0), QStringLiteral("35,4 %"));  // Kiesel

  ClickEntry(list2_, 1);  // Treibgut alone
  Settle();
  EXPECT_EQ(Column(mArea::kOddsItem),
            QStringList({QStringLiteral("Planke"), QStringLiteral("Tauende"),
                         QStringLiteral("(nichts)")}));
  EXPECT_EQ(Control<QLabel>(*odds_, "OddsTitle")->text(), QStringLiteral("Küste (Treibgut)"));

  TypeCount(QStringLiteral("12"));
  Settle();
  EXPECT_EQ(Header(mArea::kOddsInAttempts), QStringLiteral("Chance in 12 Versuchen"));
  EXPECT_EQ(Column(mArea::kOddsInAttempts),
            CoreColumn(1, {1}, 12, mArea::kOddsInAttempts));
  // A count the roll cannot read rolls one attempt.
  TypeCount(QStringLiteral("viele"));
  Settle();
  EXPECT_EQ(Header(mArea::kOddsInAttempts), QStringLiteral("Chance in 1 Versuch"));
  EXPECT_EQ(Column(mArea::kOddsInAttempts), Column(mArea::kOddsPerAttempt));

  ClickEntry(list1_, 2);  // Leer: no types, no rows
  Settle();
  EXPECT_EQ(table_->model()->rowCount(), 0);
  EXPECT_EQ(Control<QLabel>(*odds_, "OddsTitle")->text(), QStringLiteral("Leer ()"));
}

TEST_F(OddsWindowTest, CountsTheAttemptsForTheTargetTypedIntoZiel) {
  QDoubleSpinBox* target = odds_->Target();
  EXPECT_EQ(target->value(), 90);
  EXPECT_EQ(target->text(), QStringLiteral("90,0 %"));
  // Heide: Heidekraut 75 % per attempt, nothing 25 %; 1 − 0,25² ≥ 0,9 and 0,75⁸ > 0,1 ≥ 0,75⁹.
  EXPECT_EQ(Header(mArea::kOddsForTarget), QStringLiteral("Versuche für 90 %"));
  EXPECT_EQ(Column(mArea::kOddsForTarget), QStringList({QStringLiteral("2"), QStringLiteral("9")}));

  target->setFocus();
  target->selectAll();
  QTest::keyClicks(target, QStringLiteral("99,9"));
  QTest::keyClick(target, Qt::Key_Enter);
  Settle();
  EXPECT_EQ(target->value(), 99.9);
  EXPECT_EQ(Header(mArea::kOddsForTarget), QStringLiteral("Versuche für 99,9 %"));
  EXPECT_EQ(Column(mArea::kOddsForTarget),
            CoreColumn(0, {}, 5, mArea::kOddsForTarget, 99.9));
  EXPECT_EQ(Column(mArea::kOddsForTarget).at(0), QStringLiteral("5"));

  // The target stays when the choice changes; the range ends at 1 and 99,9.
  ClickEntry(list1_, 1);
  TypeCount(QStringLiteral("3"));
  Settle();
  EXPECT_EQ(Header(mArea::kOddsInAttempts), QStringLiteral("Chance in 3 Versuchen"));
  EXPECT_EQ(Column(mArea::kOddsForTarget),
            CoreColumn(1, {}, 3, mArea::kOddsForTarget, 99.9));
  target->setValue(150);
  EXPECT_EQ(target->value(), 99.9);
  target->setValue(0);
  EXPECT_EQ(target->value(), 1);
  Settle();
  EXPECT_EQ(Header(mArea::kOddsForTarget), QStringLiteral("Versuche für 1 %"));
}

TEST(OddsTableModelTest, SortsTheAttemptsByNumberThenBeyondThenNever) {
  using mArea::NeededAttempts;
  std::vector<mArea::OddsRow> rows(4);
  rows[0].ForTarget = {NeededAttempts::kNever, 0};
  rows[1].ForTarget = {NeededAttempts::kAttempts, 2147483647};
  rows[2].ForTarget = {NeededAttempts::kBeyond, 0};
  rows[3].ForTarget = {NeededAttempts::kAttempts, 12};
  OddsTableModel model;
  model.SetRows(rows, mArea::OddsHeaders(5));
  QSortFilterProxyModel sorted;
  sorted.setSourceModel(&model);
  sorted.setSortRole(OddsTableModel::kSortRole);
  sorted.sort(mArea::kOddsForTarget);
  QStringList texts;
  for (int r = 0; r < sorted.rowCount(); ++r) {
    texts.append(sorted.index(r, mArea::kOddsForTarget).data().toString());
  }
  EXPECT_EQ(texts, QStringList({QStringLiteral("12"), QStringLiteral("2.147.483.647"),
                                QStringLiteral("mehr als 2.147.483.647"), QStringLiteral("nie")}));
}

// Rows with ties in every column, texts that differ in case and by umlauts, and nothing rows.
std::vector<mArea::OddsRow> TiedRows() {
  using mArea::NeededAttempts;
  struct Given {
    const char* type;
    const char* item;
    int firstClass;
    double chance;
    NeededAttempts forTarget;
  };
  const Given given[] = {
      {"Steine", "Kiesel", 0, 0.25, {NeededAttempts::kAttempts, 8}},
      {"steine", "äpfel", 2, 0.5, {NeededAttempts::kAttempts, 3}},
      {"Steine", "Apfel", 0, 0.25, {NeededAttempts::kBeyond, 0}},
      {"Äste", "(nichts)", mArea::kClassCount, 0.125, {NeededAttempts::kNever, 0}},
      {"Steine", "kiesel", 5, 0.5, {NeededAttempts::kAttempts, 3}},
      {"Äste", "Zweig", 2, 0.125, {NeededAttempts::kAttempts, 8}},
      {"Asche", "(nichts)", mArea::kClassCount, 0.25, {NeededAttempts::kNever, 0}},
      {"Asche", "Kiesel", 0, 0.5, {NeededAttempts::kBeyond, 0}},
  };
  // The rows view their texts, which live here as the odds' and the catalogue's would.
  const auto texts = [&given](const char* Given::*text) {
    QStringList made;
    for (const Given& g : given) made.append(QString::fromUtf8(g.*text));
    return made;
  };
  static const QStringList types = texts(&Given::type);
  static const QStringList items = texts(&Given::item);
  std::vector<mArea::OddsRow> rows;
  for (const Given& g : given) {
    mArea::OddsRow row;
    row.Type = types.at(static_cast<qsizetype>(rows.size()));
    row.Item = items.at(static_cast<qsizetype>(rows.size()));
    row.FirstClass = g.firstClass;
    row.Nothing = g.firstClass == mArea::kClassCount;
    row.PerAttempt = g.chance;
    row.Expected = g.chance * 2;
    row.InAttempts = 1 - g.chance;
    row.ForTarget = g.forTarget;
    rows.push_back(row);
  }
  return rows;
}

// The window sorts off its thread as its former proxy model sorted on it: every column both
// ways, rows alike kept in the order shown before, and a second click sorting the order the
// first one left.
TEST(OddsSortedOrderTest, SortsEveryColumnBothWaysAsTheProxyModelDid) {
  using Sorting = OddsTableModel::Sorting;
  const std::vector<mArea::OddsRow> rows = TiedRows();
  std::vector<std::vector<Sorting>> cases;
  for (int c = 0; c < mArea::kOddsColumnCount; ++c) {
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      cases.push_back({{c, order}});
      cases.push_back({{(c + 3) % mArea::kOddsColumnCount, Qt::DescendingOrder}, {c, order}});
    }
  }
  cases.push_back({{mArea::kOddsItem, Qt::AscendingOrder}, {mArea::kOddsItem, Qt::DescendingOrder}});
  cases.push_back({{-1, Qt::AscendingOrder}});
  for (const std::vector<Sorting>& sortings : cases) {
    OddsTableModel model;
    model.SetRows(rows, mArea::OddsHeaders(5));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSortRole(OddsTableModel::kSortRole);
    proxy.setSortLocaleAware(true);
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> order = CatalogueOrder(rows.size());
    QString named;
    for (const Sorting& sorting : sortings) {
      proxy.sort(sorting.column, sorting.order);
      order = SortedOrder(rows, std::move(order), sorting);
      named += QStringLiteral(" %1%2").arg(sorting.column).arg(sorting.order == Qt::AscendingOrder ? u'+' : u'-');
    }
    std::vector<int> expected;
    for (int r = 0; r < proxy.rowCount(); ++r) expected.push_back(proxy.mapToSource(proxy.index(r, 0)).row());
    EXPECT_EQ(order, expected) << "sorted by" << named.toStdString();
  }
}

TEST(OddsTableModelTest, ShowsTheRowsInTheOrderGivenAndKeepsTheSelectionOnItsRows) {
  OddsTableModel model;
  model.SetRows(TiedRows(), mArea::OddsHeaders(5));
  QItemSelectionModel selection(&model);
  selection.select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  selection.setCurrentIndex(model.index(5, mArea::kOddsItem), QItemSelectionModel::NoUpdate);
  model.SetOrder({7, 6, 5, 4, 3, 2, 1, 0});
  EXPECT_EQ(model.index(0, mArea::kOddsItem).data().toString(), QStringLiteral("Kiesel"));
  EXPECT_EQ(model.index(0, mArea::kOddsType).data().toString(), QStringLiteral("Asche"));
  ASSERT_EQ(selection.selectedRows().size(), 1);
  EXPECT_EQ(selection.selectedRows().front().row(), 6);
  EXPECT_EQ(selection.currentIndex(), model.index(2, mArea::kOddsItem));
  // New rows come in their own order and with nothing selected.
  model.SetRows(std::make_shared<const std::vector<mArea::OddsRow>>(TiedRows()), {3, 0}, {});
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(0, mArea::kOddsType).data().toString(), QStringLiteral("Äste"));
  EXPECT_TRUE(selection.selectedRows().isEmpty());
}

TEST(OddsTableModelTest, ShowsNewRowsAStepAtATime) {
  OddsTableModel model(nullptr, 3);
  QList<int> inserted;
  QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex&, int first, int last) { inserted << first << last; });
  model.SetRows(std::make_shared<const std::vector<mArea::OddsRow>>(TiedRows()), {7, 6, 5, 4, 3, 2, 1, 0}, {});
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_TRUE(model.Filling());
  model.ShowMoreRows();
  model.ShowMoreRows();
  EXPECT_FALSE(model.Filling());
  model.ShowMoreRows();
  EXPECT_EQ(inserted, QList<int>({3, 5, 6, 7}));
  EXPECT_EQ(model.rowCount(), 8);
  EXPECT_EQ(model.index(7, mArea::kOddsItem).data().toString(), QStringLiteral("Kiesel"));
  // Rows handed over whole are shown whole.
  model.SetRows(TiedRows(), mArea::OddsHeaders(5));
  EXPECT_EQ(model.rowCount(), 8);
  EXPECT_FALSE(model.Filling());
}

TEST_F(OddsWindowTest, SortsByTheClickedHeaderAndBackInTheOtherDirection) {
  ClickEntry(list1_, 1);
  Settle();
  QHeaderView* header = table_->horizontalHeader();
  const auto clickHeader = [&](int section) {
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    Settle();  // the rows are sorted off the window's thread
  };
  const auto chances = [&] {
    QList<double> values;
    const QAbstractItemModel* model = table_->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      values.append(model->index(r, mArea::kOddsPerAttempt).data(OddsTableModel::kSortRole).toDouble());
    }
    return values;
  };
  clickHeader(mArea::kOddsPerAttempt);
  QList<double> first = chances();
  ASSERT_EQ(first.size(), 10);
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end()) ||
              std::is_sorted(first.rbegin(), first.rend()));
  EXPECT_NE(first.front(), first.back());
  clickHeader(mArea::kOddsPerAttempt);
  QList<double> second = chances();
  std::reverse(second.begin(), second.end());
  EXPECT_EQ(first, second);
  // The shown text follows the sorted value: Treibgut's nothing row is the likeliest.
  const QList<double> now = chances();
  const QString top = std::is_sorted(now.rbegin(), now.rend())
                          ? Column(mArea::kOddsPerAttempt).front()
                          : Column(mArea::kOddsPerAttempt).back();
  EXPECT_EQ(top, QStringLiteral("70,0 %"));

  clickHeader(mArea::kOddsClasses);
  const QStringList classes = Column(mArea::kOddsClasses);
  const bool up = classes.front() == QStringLiteral("Sehr häufig");
  EXPECT_EQ(up ? classes.back() : classes.front(), QString());  // the nothing rows
}

TEST_F(OddsWindowTest, CopiesTheSelectedRowsAsTabSeparatedLines) {
  ClickEntry(list1_, 1);
  Settle();
  const auto rowCenter = [&](int row) {
    return table_->visualRect(table_->model()->index(row, mArea::kOddsItem)).center();
  };
  QTest::mouseClick(table_->viewport(), Qt::LeftButton, {}, rowCenter(0));
  QTest::mouseClick(table_->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCenter(1));
  QTest::mouseClick(table_->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCenter(6));
  QApplication::clipboard()->clear();
  QTest::keyClick(table_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Steine\tKiesel\tSehr häufig\t35,4 %\t0,420\t88,7 %\t6\n"
                           "Steine\tSandstein\tSehr häufig\t35,4 %\t0,420\t88,7 %\t6\n"
                           "Steine\t(nichts)\t\t13,9 %\t0,139\t52,6 %\t16\n"));
}

TEST_F(OddsWindowTest, DrawsEachChanceAsABarBesideItsNumber) {
  // Heide: Heidekraut 75 %, nothing 25 %. The bar is the run of highlight-coloured pixels
  // across the middle of the cell.
  const QImage shot = table_->viewport()->grab().toImage();
  const QColor bar = table_->palette().color(QPalette::Highlight);
  const auto barLength = [&](int row, int column) {
    const QRect cell = table_->visualRect(table_->model()->index(row, column));
    int length = 0;
    for (int x = cell.left(); x <= cell.right(); ++x) {
      if (shot.pixelColor(x, cell.center().y()) == bar) ++length;
    }
    return length;
  };
  const int likely = barLength(0, mArea::kOddsPerAttempt);
  const int rare = barLength(1, mArea::kOddsPerAttempt);
  EXPECT_GT(rare, 0);
  EXPECT_NEAR(likely, 3 * rare, 3);
  EXPECT_EQ(barLength(0, mArea::kOddsItem), 0);  // no bar beside a name
}

// The catalogue is asked for anew at every refresh: after a reload it is another object.
TEST(OddsWindowCatalogueTest, ReadsTheCatalogueAnewWhenTheAreaListIsRefilled) {
  ProgramDir dir;
  dir.Write(QString::fromUtf8(kCatalogue));
  toolkit::StandInMessageBox messages;
  Form1 form(dir.Path(), &messages);
  auto current = std::make_shared<mArea::Catalogue>();
  mArea::LoadCatalogueText(*current, QStringLiteral("GEBIET=Alt\nTYP=T\nSEHR HÄUFIG=alt\n"));
  OddsWindow odds(form, [&]() -> std::shared_ptr<const mArea::Catalogue> { return current; });
  WaitForOdds(odds);
  EXPECT_EQ(odds.Table()->model()->index(0, mArea::kOddsItem).data().toString(),
            QStringLiteral("alt"));

  current = std::make_shared<mArea::Catalogue>();
  mArea::LoadCatalogueText(*current, QStringLiteral("GEBIET=Neu\nTYP=T\nSEHR HÄUFIG=neu\n"));
  QListWidget* list1 = Control<QListWidget>(form, "List1");
  list1->clear();
  list1->addItem(QStringLiteral("Neu"));
  list1->setCurrentRow(0);
  QCoreApplication::processEvents();
  WaitForOdds(odds);
  EXPECT_EQ(odds.Table()->model()->index(0, mArea::kOddsItem).data().toString(),
            QStringLiteral("neu"));
}

// A catalogue whose first area takes the odds a while: one type of many items, and a small one.
// An area of so many types that the names in its title would be wider than any screen.
class OddsWindowManyTypesTest : public WindowTest<Form1> {
 protected:
  void SetUp() override {
    QString text = QStringLiteral("GEBIET=Viele\n");
    for (int t = 0; t < 3000; ++t) {
      text += QStringLiteral("TYP=Typ mit einem langen Namen %1\nSEHR HÄUFIG=Fund\n").arg(t);
    }
    dir_.Write(text);
    ASSERT_TRUE(shown_.Open());
  }
  std::unique_ptr<Form1>& form_ = shown_.window;
};

TEST_F(OddsWindowManyTypesTest, CutsALongTitleAndKeepsItsWidth) {
  OddsWindow* odds = ShowOddsWindow(*form_);
  WaitForOdds(*odds);
  const QString title = Control<QLabel>(*odds, "OddsTitle")->text();
  EXPECT_EQ(title.size(), 1000);
  EXPECT_TRUE(title.startsWith(QStringLiteral("Viele (Typ mit einem langen Namen 0, ")));
  EXPECT_TRUE(title.endsWith(QStringLiteral("\u2026")));
  EXPECT_EQ(odds->Table()->model()->rowCount(), 6000);
  EXPECT_LE(odds->minimumSizeHint().width(), odds->screen()->availableGeometry().width());
  EXPECT_LE(odds->width(), odds->screen()->availableGeometry().width());
  odds->close();
}

QString SlowCatalogue(const QString& item) {
  QStringList items;
  for (int i = 0; i < 300000; ++i) items.append(QStringLiteral("%1 %2").arg(item).arg(i));
  return QStringLiteral("GEBIET=Groß\nTYP=Viel\nSEHR HÄUFIG=") + items.join(u',') +
         QStringLiteral("\nGEBIET=Klein\nTYP=Wenig\nSEHR HÄUFIG=") + item +
         QStringLiteral("\n");
}

class OddsWindowComputationTest : public WindowTest<Form1> {
 protected:
  void SetUp() override {
    dir_.Write(SlowCatalogue(QStringLiteral("alt")));
    ASSERT_TRUE(shown_.Open());
    list1_ = Control<QListWidget>(*form_, "List1");
    odds_ = ShowOddsWindow(*form_);  // Groß, the first area
  }

  void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }

  QString FirstItem() const { return odds_->Table()->model()->index(0, mArea::kOddsItem).data().toString(); }

  std::unique_ptr<Form1>& form_ = shown_.window;
  QListWidget* list1_ = nullptr;
  QPointer<OddsWindow> odds_;
};

TEST_F(OddsWindowComputationTest, ShowsTheOddsOfTheNewestChoiceWhenItChangesDuringAComputation) {
  EXPECT_TRUE(odds_->Busy());
  EXPECT_TRUE(Control<QLabel>(*odds_, "OddsBusy")->isVisibleTo(odds_));
  ClickEntry(list1_, 1);  // Klein, while Groß is computed
  odds_->Refresh();
  ClickEntry(list1_, 0);  // Groß again, and at once Klein
  odds_->Refresh();
  ClickEntry(list1_, 1);
  odds_->Refresh();
  WaitForOdds(*odds_);
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  EXPECT_EQ(FirstItem(), QStringLiteral("alt"));
  EXPECT_EQ(odds_->Table()->model()->rowCount(), 2);
  EXPECT_EQ(Control<QLabel>(*odds_, "OddsTitle")->text(), QStringLiteral("Klein (Wenig)"));
  EXPECT_FALSE(Control<QLabel>(*odds_, "OddsBusy")->isVisibleTo(odds_));
}

// A header clicked while the rows are computed sorts them once they come; the sorting under
// way counts as busy.
TEST_F(OddsWindowComputationTest, SortsTheRowsComputedWhileAHeaderWasClicked) {
  ASSERT_TRUE(odds_->Busy());
  QHeaderView* header = odds_->Table()->horizontalHeader();
  header->setSortIndicator(mArea::kOddsItem, Qt::DescendingOrder);
  WaitForOdds(*odds_);
  EXPECT_EQ(odds_->Table()->model()->rowCount(), 300001);
  EXPECT_EQ(FirstItem(), QStringLiteral("alt 99999"));
  // Sorted again by the next click, in the other direction.
  header->setSortIndicator(mArea::kOddsItem, Qt::AscendingOrder);
  EXPECT_TRUE(odds_->Busy());
  EXPECT_TRUE(Control<QLabel>(*odds_, "OddsBusy")->isVisibleTo(odds_));
  WaitForOdds(*odds_);
  const QAbstractItemModel* model = odds_->Table()->model();
  EXPECT_EQ(model->index(model->rowCount() - 1, mArea::kOddsItem).data().toString(), QStringLiteral("alt 99999"));
  EXPECT_FALSE(Control<QLabel>(*odds_, "OddsBusy")->isVisibleTo(odds_));
}

TEST_F(OddsWindowComputationTest, ComputesOnWhileTheCatalogueIsLoadedAgain) {
  ASSERT_TRUE(odds_->Busy());
  dir_.Write(SlowCatalogue(QStringLiteral("neu")));
  form_->ReloadCatalogue();  // the computation under way reads its own copy of the old one
  ClickEntry(list1_, 1);
  QCoreApplication::processEvents();
  WaitForOdds(*odds_);
  EXPECT_EQ(FirstItem(), QStringLiteral("neu"));
}

TEST_F(OddsWindowComputationTest, ClosesDuringAComputation) {
  ASSERT_TRUE(odds_->Busy());
  odds_->close();  // deleted on close
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(odds_.isNull());
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  ClickEntry(list1_, 1);  // the main window goes on
  EXPECT_EQ(list1_->currentRow(), 1);
}

}  // namespace
