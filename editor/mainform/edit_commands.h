#pragma once
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/json_values.h"
#include "editor/objects/mobject.h"

class QAction;
class QMenu;

namespace qz::editor {

class TMainForm;

// The main window's shortcuts, the copying, cutting, pasting and deleting of page objects, the
// picture paste from the system clipboard, and the object and page context menus.
//
// While it lives, an application-wide event filter sees every key pressed in the window (in any
// of its widgets), runs the key table and lets the key go on to its widget: no key is eaten.
// Cut, delete and paste leave no undo record; the copy is kept and can be pasted again.
class EditCommands final : public QObject {
  Q_OBJECT

 public:
  explicit EditCommands(TMainForm& form);
  ~EditCommands() override;

  // A key pressed while the window is active; the key then goes on to its widget as usual.
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);

  // Undo (redo) on the current page; nothing without one.
  void CtrlZ();
  void CtrlShiftZ();
  // Copy, cut, delete the selected object and paste the copy (or the clipboard's picture) on the
  // current page. Each does nothing without a current page or while a text is being edited.
  void CtrlC();
  void CtrlX();
  void VKDel();
  void CtrlV();
  // Inserts the clipboard's picture into the current page and empties the clipboard; false when
  // the clipboard held no picture.
  bool PastePicture();

  // A right mouse-down on a page object or on a page in design mode: the object menu pops up, the
  // page menu only when there is something to paste.
  void SSRightProc(TMObject* object);
  void BkgSSRightProc(QObject* page);

  [[nodiscard]] const Json& CopiedObject() const { return FCopyObj; }
  // Appends the working-folder files the copy names, so a save keeps them for the next paste.
  void AddHeldFiles(std::vector<std::string>& names) const;
  [[nodiscard]] QMenu* ObjectMenu() const { return PopupMenu1; }
  [[nodiscard]] QMenu* PageMenu() const { return pop_background; }
  // The object whose menu was opened last, until it is cut or deleted.
  [[nodiscard]] TMObject* CurrentPop() const { return FCurrentPop; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  // A current page and no text being edited (the font panel is hidden).
  [[nodiscard]] bool CanEditObjects() const;
  // The selected object when it lies on the current page.
  [[nodiscard]] TMObject* SelectedObject() const;
  // Takes the object's id out of its page's fly-in order and takes it off the page.
  void RemoveObject(TMObject* object);
  // The copy as a new object on the current page, centred on the last mouse-down point but kept
  // inside the page, with a new id; null when there is no page or no copy.
  TMObject* PasteCopiedObject(bool showGrips);
  void AfterHistoryStep();
  void BringToFront(TMObject* object);
  void SendToBack(TMObject* object);

  TMainForm& form_;
  Json FCopyObj;  // null until something is copied
  bool FCtrlPress = false;
  bool FShiftPress = false;
  QPointer<TMObject> FCurrentPop;
  QMenu* PopupMenu1;      // child of the window
  QMenu* pop_background;  // child of the window
  // Where a clipboard picture is written as a JPEG file on its way into the page; private to
  // this process, made at the first picture paste.
  std::unique_ptr<QTemporaryDir> pictureFolder_;
  // The key press seen last and the widget it went to: a press its widget ignores travels on to
  // the widget's parents and must not run the key table again.
  const QEvent* lastPress_ = nullptr;
  QPointer<QWidget> lastReceiver_;
};

}  // namespace qz::editor
