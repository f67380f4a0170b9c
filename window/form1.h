// SPDX-License-Identifier: GPL-3.0-or-later
// Form1, the one window of Fundwurf.
//
// Pipeline: the constructor creates the thirteen controls at their design
// places (window/form_design.h) and runs Load: seed the random source, read the
// catalogue "suche.ini" (files/program_files.h), fill the area list, whose
// first entry is chosen and so fills the type list and the status line. When
// the window is shown and whenever its inner size changes (minimising and
// restoring included) the resize procedure (window/form_layout.h) places the
// controls. Clicks in the area and type lists drive window/area_lists.h. A caption too wide
// for its control gets a smaller font (window/caption_fit.h); texts too wide for their control
// show whole as tooltips (window/wide_text_tool_tips.h).
//
// The handlers are written against the toolkit layer: `List1` … `Label4` are
// the toolkit views of the controls (window/qt_controls.h). The roll, clear,
// delete and print commands and the attempt list's Click, KeyDown and KeyPress
// (window/form1_attempts.cpp) work on the attempt register
// (attempts/attempt_register.h), whose view is the attempt list `List3`: after
// every command it holds one entry per record, showing its caption, in order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "attempts/attempt_history.h"
#include "attempts/attempt_register.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_check.h"
#include "catalogue/loader.h"
#include "files/program_files.h"
#include "window/qt_controls.h"
#include "window/toolkit.h"

class QKeyEvent;

// The main window.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  // What a roll would search now: the area, the types and the number of attempts.
  struct SearchChoice {
    int area = -1;          // the position chosen in `List1`, -1 for none
    QList<int> types;       // the types searched, all when none is picked, in list order
    int attempts = 1;       // the count as the roll reads it from `Text2`
  };

  // Creates the window on the program's files `files` and runs Load; messages go to
  // `messageBox` (not owned), or to a QMessageBox when none is given. The dice start from
  // `seed` when one is given, else from the clock.
  explicit Form1(const mString::ProgramFiles& files, toolkit::MessageBox* messageBox = nullptr,
                 QWidget* parent = nullptr, std::optional<std::uint64_t> seed = std::nullopt);
  // Creates the window with the catalogue, the template and the report in `programDirectory`.
  explicit Form1(const QString& programDirectory, toolkit::MessageBox* messageBox = nullptr,
                 QWidget* parent = nullptr, std::optional<std::uint64_t> seed = std::nullopt);
  ~Form1() override;

  // Returns the full path where the catalogue file is looked for.
  QString CatalogueFile() const { return files_.Catalogue; }

  // Returns the paths of the catalogue, the template and the report of this window.
  const mString::ProgramFiles& Files() const { return files_; }

  // Returns what a roll would search now; ChoiceChanged tells when it may have changed.
  SearchChoice Choice() const;
  // Returns why the area chosen in the list is none to search (its types had no room in the
  // type list), or an empty text when it is.
  QString UnsearchedAreaReason() const;

  // Returns the catalogue read at start.
  const mArea::Catalogue& Catalogue() const { return *catalogue_; }
  // Returns the catalogue read at start or at the last reload, shared: a reload puts a new one
  // in its place and leaves this one whole for whoever still reads it (the odds' thread).
  std::shared_ptr<const mArea::Catalogue> SharedCatalogue() const { return catalogue_; }

  // Returns the findings of the check of the catalogue file, made in the same pass as its load
  // at start or at the last reload, and whether the file could be read then.
  const QList<mArea::Finding>& CatalogueFindings() const { return catalogueFindings_; }
  bool CatalogueReadable() const { return catalogueReadable_; }


  // Makes the catalogue one of the user's own before it is edited: in a read-only program folder
  // the shipped catalogue is copied into the user's folder, which then holds the catalogue read
  // by this window; returns false, with the German `*reason`, when that fails.
  bool MakeCatalogueEditable(QString* reason);

  // Returns the attempt register behind the attempt list.
  const AttemptRegister& Register() const { return register_; }

  // Returns the text of the roll log `Text1` as it stands, every line break as CR LF.
  QString RollLogText() const;

  // Calls `hook` after every roll, clearing and deletion that changed the register, with what
  // it changed (the records that stayed in the register are not in it) and, after a roll, the
  // new attempts' roll logs.
  void OnAttemptsChanged(std::function<void(attempts::AttemptChange, const QStringList&)> hook) {
    attemptsChanged_ = std::move(hook);
  }
  // Runs `edit` on the register's records (undo, redo, opening a session), then shows them in
  // the attempt list, none selected; calls no hook.
  void EditAttempts(const std::function<void(QList<mArea::tAttempt>&)>& edit);
  // Replaces the roll log `Text1` by the parts of `log` (CR LF line ends), its caret at the end.
  void SetRollLog(const QStringList& log);

  // Returns where messages are shown.
  toolkit::MessageBox& Messages() { return *messages_; }

  // Reads the catalogue file again into a fresh catalogue and refills the area list; the chosen
  // area stays chosen by name (else the first) and the types as a click in `List1` keeps them.
  // The attempts, the roll log and the attempt list stay as they are (window/form1_catalogue.cpp).
  // When memory runs out, the catalogue read before stays too, and a message says so.
  void ReloadCatalogue();

 Q_SIGNALS:
  // Emitted when the chosen area, the chosen types or the text of the count may have changed,
  // the catalogue's reloading included; several times for one switch of the area.
  void ChoiceChanged();

 protected:
  // Load: seeds the random source, reads the catalogue and fills the area list.
  void Load();
  // Resize: places the controls for the current inner size.
  void FormResize();

  // Click of the area list: refills the type list, keeping types by name, then the status line;
  // when the area's types have no room in the list, it stays empty and the status line says so.
  virtual void List1Click();
  // Click of the type list: rewrites the status line.
  virtual void List2Click();

  // Click of the attempt list (an entry clicked, or the current entry moved): shows the current
  // attempt's detail line in the status line.
  virtual void List3Click();
  // KeyDown of the attempt list with the Qt key code; the Delete key, with any modifiers,
  // deletes the selected attempts. The list still gets the key.
  virtual void List3KeyDown(int key, Qt::KeyboardModifiers modifiers);
  // KeyPress of the attempt list, once per character typed; a full stop deletes the selected
  // attempts. The event goes on.
  virtual void List3KeyPress(QChar character);
  // Click of "Auswürfeln:": rolls the number of attempts typed in `Text2` into the register,
  // shows their roll logs in `Text1` and appends their captions to the attempt list. Refused with
  // a message while the chosen area's types have no room in the type list.
  virtual void Command1Click();
  // Click of "Leeren": empties the register and the attempt list.
  virtual void Command2Click();
  // Click of "Löschen": deletes the selected attempts.
  virtual void Command3Click();
  // Click of "Druckansicht": writes the report "output.html" (`Files().Report`) and
  // opens it with the desktop's application for it, or says that saving failed.
  virtual void Command4Click();

  // Runs the resize procedure after every change of the inner size, the first show included.
  void resizeEvent(QResizeEvent* event) override;
  // Runs the resize procedure when the window is minimised or restored.
  void changeEvent(QEvent* event) override;
  // Passes the attempt list's key presses to List3KeyDown and List3KeyPress.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The toolkit views of the thirteen controls, in tab order; the widgets are children of this
  // window with the same object names.
  toolkit::QtListBox List1;
  toolkit::QtListBox List2;
  toolkit::QtLabel Label1;
  toolkit::QtMultiLineTextBox Text1;
  toolkit::QtButton Command1;
  toolkit::QtLineTextBox Text2;
  toolkit::QtLabel Label2;
  toolkit::QtListBox List3;
  toolkit::QtButton Command2;
  toolkit::QtButton Command3;
  toolkit::QtButton Command4;
  toolkit::QtLabel Label3;
  toolkit::QtLabel Label4;
  toolkit::QtWindow Window;

  std::shared_ptr<const mArea::Catalogue> catalogue_ = std::make_shared<mArea::Catalogue>();

 private:
  QList<QMetaObject::Connection> choiceConnections_;  // the controls' changes that ChoiceChanged tells

  // `Attempts` and `AttemptCount`; `List3` is its view. Changed only by the attempt commands.
  AttemptRegister register_;

  // Shows, in the status line, that no areas were found and why: the catalogue is missing from
  // where it was expected, cannot be read, or names no area.
  void ShowNoCatalogue();
  // Handles a key pressed in the attempt list.
  void List3Key(const QKeyEvent& event);
  // Drops the attempts whose entries are selected and refills the attempt list, none selected.
  void DeleteSelected();
  // Puts the attempt list back in step with the register after a command ran out of memory:
  // refills it where its entries differ in number, then selects the entries `selected`.
  void RefillList3(const QList<int>& selected);
  // Returns the positions of the selected entries of `list`, ascending.
  static QList<int> SelectedRows(const toolkit::QtListBox& list);

  mString::ProgramFiles files_;
  // How reading the catalogue at start ended, and what its check found.
  mArea::LoadResult catalogueLoad_;
  QList<mArea::Finding> catalogueFindings_;
  bool catalogueReadable_ = false;
  std::unique_ptr<toolkit::MessageBox> ownMessages_;
  toolkit::MessageBox* messages_;
  std::optional<std::uint64_t> startSeed_;  // the dice's seed at Load; none: the clock's
  std::function<void(attempts::AttemptChange, const QStringList&)> attemptsChanged_;
  int typesOfArea_ = -1;  // the area chosen at the last Click of the area list
  bool typesUnlisted_ = false;  // whether its types had no room in the type list
};
