// The design surface's two context menus: the object menu (z-order, copy, cut, delete) and the
// page menu (paste).
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QMimeData>

#include "editor/document/page.h"
#include "editor/mainform/edit_commands.h"
#include "editor/mainform/main_form.h"
#include "editor/objects/mobject.h"

namespace qz::editor {

namespace {

bool ClipboardHoldsPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasImage();
}

}  // namespace

void EditCommands::BuildMenus() {
  PopupMenu1 = new QMenu(&form_);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  const auto onPop = [this](const QString& text, auto command) {
    QObject::connect(PopupMenu1->addAction(text), &QAction::triggered, this, [this, command] {
      if (FCurrentPop != nullptr) command(FCurrentPop.data());
    });
  };
  onPop(QStringLiteral("置于最上层(&F)"), [this](TMObject* object) { BringToFront(object); });
  onPop(QStringLiteral("置于最下层(&B)"), [this](TMObject* object) { SendToBack(object); });
  onPop(QStringLiteral("复制(&C)"), [this](TMObject* object) { FCopyObj = TMObject::SaveAObjectToJson(object); });
  onPop(QStringLiteral("剪切(&T)"), [this](TMObject* object) {
    if (form_.CurrentPage() == nullptr) return;
    FCopyObj = TMObject::SaveAObjectToJson(object);
    RemoveObject(object);
  });
  onPop(QStringLiteral("删除(&D)"), [this](TMObject* object) {
    if (form_.CurrentPage() != nullptr) RemoveObject(object);
  });

  pop_background = new QMenu(&form_);
  pop_background->setObjectName(QStringLiteral("pop_background"));
  QObject::connect(pop_background->addAction(QStringLiteral("粘贴(&V)")), &QAction::triggered, this, [this] {
    if (form_.CurrentPage() != nullptr && !PastePicture()) PasteCopiedObject(false);
  });
}

void EditCommands::SSRightProc(TMObject* object) {
  FCurrentPop = object;
  PopupMenu1->popup(QCursor::pos());
}

void EditCommands::BkgSSRightProc(QObject*) {
  if (ClipboardHoldsPicture() || !FCopyObj.is_null()) pop_background->popup(QCursor::pos());
}

void EditCommands::BringToFront(TMObject* object) {
  if (auto* page = dynamic_cast<TMPage*>(object->parentItem())) {
    // Each object that lay in front of it moves behind it, in their order.
    for (TMObject* other : page->Objects()) {
      if (other != object) other->stackBefore(object);
    }
  }
  form_.RepaintWindow();
}

void EditCommands::SendToBack(TMObject* object) {
  if (auto* page = dynamic_cast<TMPage*>(object->parentItem())) {
    // The background picture lies on a lower layer than every object, so it stays the lowest.
    const auto objects = page->Objects();
    if (!objects.empty() && objects.front() != object) object->stackBefore(objects.front());
  }
  form_.RepaintWindow();
}

}  // namespace qz::editor
