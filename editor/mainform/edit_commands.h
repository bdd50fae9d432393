#pragma once
#include <QObject>

#include "editor/core/json_values.h"

namespace qz::editor {

class TMainForm;
class TMObject;

// The main window's shortcuts, the copying, cutting, pasting and deleting of page objects, the
// picture paste from the system clipboard, and the object and page context menus.
class EditCommands final : public QObject {
  Q_OBJECT

 public:
  explicit EditCommands(TMainForm& form);

  // A key pressed while the window is active; the key then goes on to its widget as usual.
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);

  void CtrlZ();
  void CtrlShiftZ();
  void CtrlC();
  void CtrlX();
  void VKDel();
  void CtrlV();
  // Inserts the clipboard's picture into the current page and empties the clipboard; false when
  // the clipboard held no picture.
  bool PastePicture();

  // A right mouse-down on a page object or on a page in design mode.
  void SSRightProc(TMObject* object);
  void BkgSSRightProc(QObject* page);

  [[nodiscard]] const Json& CopiedObject() const { return FCopyObj; }

 private:
  TMainForm& form_;
  Json FCopyObj;
};

}  // namespace qz::editor
