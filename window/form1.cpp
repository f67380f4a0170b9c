// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include <iterator>
#include <new>

#include <QAbstractItemModel>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QListWidget>

#include "attempts/attempt_count.h"
#include "files/file_error.h"
#include "files/user_locale.h"
#include "catalogue/loader.h"
#include "search/random_source.h"
#include "window/area_lists.h"
#include "window/caption_fit.h"
#include "window/form_design.h"
#include "window/elided_entries.h"
#include "window/form_layout.h"
#include "window/memory_guard.h"
#include "window/list_type_list.h"
#include "window/qt_message_box.h"
#include "window/wide_text_tool_tips.h"
#include "window/window_icon.h"

namespace {

// Gives `widget` its control name and its design place and size (whole pixels).
template <typename W>
W* Designed(W* widget, const char* name, const design::Rect& r) {
  widget->setObjectName(QString::fromLatin1(name));
  const auto px = [](float twips) { return static_cast<int>(twips / toolkit::kTwipsPerPixel); };
  widget->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
  return widget;
}

QListWidget* NewList(QWidget* parent, const char* name, const design::Rect& r,
                     QAbstractItemView::SelectionMode mode) {
  auto* list = Designed(new QListWidget(parent), name, r);
  list->setSelectionMode(mode);
  return list;
}

QLabel* NewLabel(QWidget* parent, const char* name, const design::Rect& r, const QString& text) {
  auto* label = Designed(new QLabel(parent), name, r);
  label->setText(text);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const design::Rect& r,
                       const QString& caption) {
  auto* button = Designed(new QPushButton(caption, parent), name, r);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

// The roll log: multi-line, always a vertical scroll bar, lines wrapped at its width, editable.
QPlainTextEdit* NewRollLog(QWidget* parent, const char* name, const design::Rect& r) {
  auto* edit = Designed(new QPlainTextEdit(parent), name, r);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit->setReadOnly(false);
  edit->setTabChangesFocus(true);
  return edit;
}

QLineEdit* NewLineEdit(QWidget* parent, const char* name, const design::Rect& r,
                       const QString& text) {
  auto* edit = Designed(new QLineEdit(parent), name, r);
  edit->setText(text);
  return edit;
}

}  // namespace

// The controls are created in tab order, each as a child of this window.
Form1::Form1(const mString::ProgramFiles& files, toolkit::MessageBox* messageBox,
             QWidget* parent, std::optional<std::uint64_t> seed)
    : QWidget(parent),
      List1(NewList(this, "List1", design::kList1, QAbstractItemView::SingleSelection)),
      List2(NewList(this, "List2", design::kList2, QAbstractItemView::ExtendedSelection)),
      Label1(NewLabel(this, "Label1", design::kLabel1, QString())),
      Text1(NewRollLog(this, "Text1", design::kText1)),
      Command1(NewButton(this, "Command1", design::kCommand1, QStringLiteral("Auswürfeln:"))),
      Text2(NewLineEdit(this, "Text2", design::kText2, QStringLiteral("5"))),
      Label2(NewLabel(this, "Label2", design::kLabel2, QStringLiteral("Versuche"))),
      List3(NewList(this, "List3", design::kList3, QAbstractItemView::ExtendedSelection)),
      Command2(NewButton(this, "Command2", design::kCommand2, QStringLiteral("Leeren"))),
      Command3(NewButton(this, "Command3", design::kCommand3, QStringLiteral("Löschen"))),
      Command4(NewButton(this, "Command4", design::kCommand4, QStringLiteral("Druckansicht"))),
      Label3(NewLabel(this, "Label3", design::kLabel3, QStringLiteral("Gebiet:"))),
      Label4(NewLabel(this, "Label4", design::kLabel4, QStringLiteral("Typ:"))),
      Window(this),
      files_(files),
      messages_(messageBox),
      startSeed_(seed) {
  if (messages_ == nullptr) {
    ownMessages_ = std::make_unique<toolkit::QtMessageBox>(this);
    messages_ = ownMessages_.get();
  }
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Fundwurf"));
  setWindowIcon(window::FundwurfIcon());
  resize(static_cast<int>(design::kInnerWidth / toolkit::kTwipsPerPixel),
         static_cast<int>(design::kInnerHeight / toolkit::kTwipsPerPixel));

  QWidget* const tabOrder[] = {List1.list(),        List2.list(),        Text1.edit(),
                               Command1.button(),   Text2.edit(),        List3.list(),
                               Command2.button(),   Command3.button(),   Command4.button()};
  for (int i = 1; i < static_cast<int>(std::size(tabOrder)); ++i) {
    QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }

  // Names for screen readers, from the label or the role beside each control; no caption changes.
  List1.list()->setAccessibleName(QStringLiteral("Gebiet"));
  List2.list()->setAccessibleName(QStringLiteral("Typ"));
  Text1.edit()->setAccessibleName(QStringLiteral("W\u00FCrfelprotokoll"));
  Text2.edit()->setAccessibleName(QStringLiteral("Anzahl der Versuche"));
  List3.list()->setAccessibleName(QStringLiteral("Versuche"));
  // The status line's name is its text, which a screen reader reads; its role is described.
  Label1.label()->setAccessibleDescription(QStringLiteral("Statuszeile"));

  for (const toolkit::QtControl<toolkit::Button>* button : {&Command1, &Command2, &Command3, &Command4}) {
    toolkit::FitCaption(button->widget());
  }
  for (const toolkit::QtLabel* label : {&Label2, &Label3, &Label4}) toolkit::FitCaption(label->widget());
  toolkit::ShowWideCaptionAsToolTip(Label1.label());
  toolkit::ShowWideEntriesAsToolTips(List1.list());
  toolkit::ShowWideEntriesAsToolTips(List2.list());
  // Attempts of the same area and types have the same caption; their findings tell them apart.
  toolkit::ShowWideEntriesAsToolTips(List3.list(), [this](int i) { return register_.DetailLine(i); });
  toolkit::ElideWideEntries(List3.list());

  const auto changed = [this] { emit ChoiceChanged(); };
  for (QListWidget* list : {List1.list(), List2.list()}) {
    choiceConnections_ << connect(list, &QListWidget::currentRowChanged, this, changed)
                       << connect(list, &QListWidget::itemSelectionChanged, this, changed)
                       << connect(list->model(), &QAbstractItemModel::modelReset, this, changed)
                       << connect(list->model(), &QAbstractItemModel::rowsInserted, this, changed)
                       << connect(list->model(), &QAbstractItemModel::rowsRemoved, this, changed);
  }
  choiceConnections_ << connect(Text2.edit(), &QLineEdit::textChanged, this, changed);


  // Every handler of the user's input runs guarded: running out of memory is a message.
  const auto guarded = [this](void (Form1::*handler)()) {
    return window::Guarded(*messages_, [this, handler] { (this->*handler)(); });
  };
  List1.SetClickHandler(toolkit::ClickSignal::kCurrentRow, guarded(&Form1::List1Click));
  List2.SetClickHandler(toolkit::ClickSignal::kSelection, guarded(&Form1::List2Click));
  List3.SetClickHandler(toolkit::ClickSignal::kCurrentRowOrPress, guarded(&Form1::List3Click));
  List3.list()->installEventFilter(this);
  connect(Command1.button(), &QPushButton::clicked, this, guarded(&Form1::Command1Click));
  connect(Command2.button(), &QPushButton::clicked, this, guarded(&Form1::Command2Click));
  connect(Command3.button(), &QPushButton::clicked, this, guarded(&Form1::Command3Click));
  connect(Command4.button(), &QPushButton::clicked, this, guarded(&Form1::Command4Click));

  Load();
  List1.list()->setFocus();
}

Form1::Form1(const QString& programDirectory, toolkit::MessageBox* messageBox, QWidget* parent,
             std::optional<std::uint64_t> seed)
    : Form1(mString::ProgramFiles::InFolder(programDirectory), messageBox, parent, seed) {}

Form1::~Form1() {
  List3.list()->removeEventFilter(this);
  // The controls outlive this part of the window and report their emptying as they go.
  for (const QMetaObject::Connection& connection : choiceConnections_) disconnect(connection);
}

QString Form1::RollLogText() const {
  // The text edit keeps lines, not line ends: every break is written as CR LF.
  return Text1.TextWithCrLf();
}

Form1::SearchChoice Form1::Choice() const {
  SearchChoice choice;
  // An area whose types are not listed is none to search.
  if (typesUnlisted_) return choice;
  choice.area = List1.CurrentIndex();
  const mArea::ListTypeList types(List2);
  choice.types = mArea::ChosenEntries(types, true);
  choice.attempts = attempts::AttemptCountFromText(Text2.Text(), UserLocale());
  return choice;
}

QString Form1::UnsearchedAreaReason() const {
  return typesUnlisted_ ? mArea::TypesNotShownMessage(*catalogue_, typesOfArea_) : QString();
}

void Form1::Load() {
  mArea::SeedRandomSourceAtStart(startSeed_);
  auto catalogue = std::make_shared<mArea::Catalogue>();
  mArea::CheckedLoad loaded = mArea::LoadAndCheckCatalogue(*catalogue, files_.Catalogue);
  catalogue_ = std::move(catalogue);
  catalogueLoad_ = std::move(loaded.load);
  catalogueFindings_ = std::move(loaded.findings);
  catalogueReadable_ = loaded.readable;
  if (!mArea::FillAreaList(List1, *catalogue_)) {
    // A catalogue whose areas cannot be listed is one that memory did not suffice for.
    catalogueLoad_ = mArea::AreasNotShown(catalogue_->AreaCount, CatalogueFile());
    catalogue_ = std::make_shared<mArea::Catalogue>();
  }
  if (catalogue_->AreaCount == 0) ShowNoCatalogue();
}

void Form1::ShowNoCatalogue() {
  QString text = mArea::NoAreasMessage(catalogueLoad_, CatalogueFile());
  // Where the shipped catalogue stands for the user's own, say where that one would go.
  const QString own = files_.OwnCatalogue();
  if (own != CatalogueFile()) text += QStringLiteral(" (eigener Katalog: ") + own + u')';
  Label1.SetCaption(text);
}

void Form1::FormResize() {
  window::LayOutForm(Window, window::ResizedControls{List1, List2, List3, Text1, Label1,
                                                       Command2, Command3, Command4});
}

void Form1::List1Click() {
  const QList<int> chosen = SelectedRows(List2);
  const QString status = Label1.Caption();
  try {
    const int a = List1.CurrentIndex();
    const bool listed = mArea::FillTypeList(List2, *catalogue_, a, true);
    // An area whose types have no room in the list stays chosen; the status line says why.
    if (listed) {
      mArea::ShowAreaStatus(*catalogue_, a, List2, Label1);
    } else {
      Label1.SetCaption(mArea::TypesNotShownMessage(*catalogue_, a));
    }
    typesOfArea_ = a;
    typesUnlisted_ = !listed;
  } catch (const std::bad_alloc&) {
    // Back to the area chosen before, its types chosen as they were.
    {
      const QSignalBlocker quiet(List1.list());
      List1.list()->setCurrentRow(typesOfArea_);
    }
    if (typesUnlisted_ || !mArea::FillTypeList(List2, *catalogue_, typesOfArea_, false)) {
      List2.Clear();
      typesUnlisted_ = true;
      Label1.SetCaption(mArea::TypesNotShownMessage(*catalogue_, typesOfArea_));
    } else {
      List2.SelectAll(chosen);
      Label1.SetCaption(status);
    }
    throw;
  }
}

void Form1::List2Click() {
  const QString status = Label1.Caption();
  try {
    mArea::ShowAreaStatus(*catalogue_, List1.CurrentIndex(), List2, Label1);
  } catch (const std::bad_alloc&) {
    Label1.SetCaption(status);
    throw;
  }
}

void Form1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void Form1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Minimising and restoring change no widget size in Qt, yet the inner size reported to the
  // layout does (0 × 0 while minimised).
  if (event->type() == QEvent::WindowStateChange) FormResize();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List3.list() && event->type() == QEvent::KeyPress) {
    window::RunGuarded(*messages_, [this, event] { List3Key(*static_cast<QKeyEvent*>(event)); });
  }
  return QWidget::eventFilter(watched, event);
}

void Form1::List3Key(const QKeyEvent& event) {
  List3KeyDown(event.key(), event.modifiers());
  // Qt reports the Delete key with the character DEL on some platforms; nobody types that.
  for (const QChar character : event.text()) {
    if (character != QChar(0x7f)) List3KeyPress(character);
  }
}
