/*
 * Turns key presses in the main window into undo, redo, copy, cut, delete, paste and file commands
 * for the current page. The application-wide event filter hands each new press to KeyDown, which
 * runs a command at once or, for those that open windows, from the event loop. The object commands
 * share one order: check CanEditObjects, end text editing, then act. Copy and cut fill FCopyObj
 * with the object as JSON, and paste reads it without emptying it. A picture on the system
 * clipboard is pasted ahead of that held object.
 */
#include "editor/mainform/edit_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "editor/core/dialog_service.h"
#include "editor/core/editor_context.h"
#include "editor/document/page.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/font_panel.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/object_insertion.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/panel_placement.h"
#include "editor/objects/mobject.h"

namespace qz::editor {

namespace {

// The name the clipboard's picture is written under, inside the private folder.
constexpr const char* kClipboardPicture = "tmpcopybmp.jpg";

// The picture as an opaque bitmap: transparent parts become white rather than the black a JPEG
// would give them.
QImage Opaque(const QImage& image) {
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, image);
  return flat;
}

// Takes an object off its page: no longer shown, saved, counted or found by the page, yet still
// owned by the page (as a QObject child), so nothing that kept a pointer to it dangles.
void Detach(TMObject* object) {
  // Read first: after setParentItem(nullptr) the object no longer knows its page.
  QGraphicsObject* page = object->parentObject();
  object->OnChange = nullptr;
  object->hide();
  object->setParentItem(nullptr);
  // Without a parent item the object would stay in the scene as a top-level item. removeItem also
  // gives up the scene's ownership, which the page takes over in the next line.
  if (object->scene() != nullptr) object->scene()->removeItem(object);
  object->setParent(page);
}

}  // namespace

EditCommands::EditCommands(TMainForm& form) : form_(form) {
  BuildMenus();
  QObject::connect(form_.btn_Undo, &QToolButton::pressed, this, &EditCommands::CtrlZ);
  QObject::connect(form_.btn_Redo, &QToolButton::pressed, this, &EditCommands::CtrlShiftZ);
  qApp->installEventFilter(this);
}

EditCommands::~EditCommands() { qApp->removeEventFilter(this); }

bool EditCommands::eventFilter(QObject* watched, QEvent* event) {
  // A release, or the ShortcutOverride sent ahead of a press, ends the remembered press. Only its
  // address is kept, and a later event may lie at the same address yet must count as new.
  if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) lastPress_ = nullptr;
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // A press also passes through the QWindow, which is no widget, and dialogs are windows of their
  // own: neither may run the table.
  if (widget == nullptr || widget->window() != form_.window()) return false;
  if (event == lastPress_ && lastReceiver_ != nullptr && widget->isAncestorOf(lastReceiver_)) return false;
  lastPress_ = event;
  lastReceiver_ = widget;
  const auto* key = static_cast<const QKeyEvent*>(event);
  KeyDown(key->key(), key->modifiers());
  return false;  // the widget gets its key all the same
}

void EditCommands::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  FCtrlPress = modifiers.testFlag(Qt::ControlModifier);
  FShiftPress = modifiers.testFlag(Qt::ShiftModifier);
  // Opening, saving and presenting run dialogs and windows of their own and may rebuild widgets:
  // they start once the key has reached its widget.
  const auto later = [this](std::function<void()> command) { QTimer::singleShot(0, &form_, std::move(command)); };
  switch (key) {
    case Qt::Key_Delete: VKDel(); return;
    case Qt::Key_F5: later([this] { form_.ShowAllPages(); }); return;
    default: break;
  }
  // Delete and F5 above work with any modifiers; the letters below need Ctrl.
  if (!FCtrlPress) return;
  switch (key) {
    case Qt::Key_C: CtrlC(); break;
    case Qt::Key_O: later([this] { form_.Open(); }); break;
    case Qt::Key_S: later([this] { form_.Save(); }); break;
    case Qt::Key_V: CtrlV(); break;
    case Qt::Key_X: CtrlX(); break;
    case Qt::Key_Z: FShiftPress ? CtrlShiftZ() : CtrlZ(); break;
    default: break;
  }
}

void EditCommands::CtrlZ() {
  if (form_.CurrentPage() == nullptr) return;
  form_.Document().Undo();
  AfterHistoryStep();
}

void EditCommands::CtrlShiftZ() {
  if (form_.CurrentPage() == nullptr) return;
  form_.Document().Redo();
  AfterHistoryStep();
}

void EditCommands::AfterHistoryStep() {
  // The page rebuilt its objects from the snapshot: the old ones, the selected one among them,
  // are gone.
  form_.ClearSelection();
  form_.Animations().Refresh();
  form_.RepaintWindow();
}

bool EditCommands::CanEditObjects() const {
  // isHidden rather than isVisible: a font panel left open in a window that is itself not visible
  // still counts as open.
  return form_.CurrentPage() != nullptr && form_.Fonts().Frame()->isHidden();
}

TMObject* EditCommands::SelectedObject() const {
  TMObject* selected = form_.CurrentSelected();
  if (selected == nullptr || form_.CurrentPage() == nullptr) return nullptr;
  const auto objects = form_.CurrentPage()->Objects();
  // A selection that is not among the current page's objects counts as none, so copy, cut and
  // delete cannot reach an object on another page.
  return std::find(objects.begin(), objects.end(), selected) != objects.end() ? selected : nullptr;
}

void EditCommands::CtrlC() {
  if (!CanEditObjects()) return;
  form_.EndEditAllObjects();
  // With nothing selected the earlier copy is kept.
  if (const TMObject* object = SelectedObject()) FCopyObj = TMObject::SaveAObjectToJson(object);
}

void EditCommands::CtrlX() {
  if (!CanEditObjects()) return;
  form_.EndEditAllObjects();
  if (TMObject* object = SelectedObject()) {
    FCopyObj = TMObject::SaveAObjectToJson(object);
    RemoveObject(object);
  }
}

void EditCommands::VKDel() {
  if (!CanEditObjects()) return;
  form_.EndEditAllObjects();
  if (TMObject* object = SelectedObject()) RemoveObject(object);
}

void EditCommands::RemoveObject(TMObject* object) {
  // The fly-in order is updated while the object still has its parent item, which Detach clears.
  if (auto* page = dynamic_cast<TMPage*>(object->parentItem())) page->DeleteAnimation(object->Id());
  Detach(object);
  if (form_.CurrentSelected() == object) form_.ClearSelection();
  // The object lives on as a child of the page, so the QPointer would not become null by itself
  // and the object menu could still act on it.
  if (FCurrentPop == object) FCurrentPop = nullptr;
  form_.Animations().Refresh();
  form_.RepaintWindow();
}

void EditCommands::CtrlV() {
  if (!CanEditObjects()) return;
  form_.EndEditAllObjects();
  if (PastePicture()) return;
  PasteCopiedObject(true);
}

TMObject* EditCommands::PasteCopiedObject(bool showGrips) {
  TMPage* page = form_.CurrentPage();
  if (page == nullptr || FCopyObj.is_null()) return nullptr;
  TMObject* object = nullptr;
  try {
    object = TMObject::CreateAObjectFromJson(FCopyObj, page, [page] { page->AddRecord(); });
  } catch (const std::exception& error) {
    DialogService::Current().Inform(QString::fromUtf8(error.what()), QStringLiteral("提示"));
  }
  if (object == nullptr) return nullptr;
  if (showGrips) {
    object->SetHandleDraw(true);
    object->SetDashRtDraw(true);
  }
  const QPointF centre = EditorContext::Instance().LastMouseDownPoint;
  // The mouse-down point is the centre and the rectangle wants its top left corner: a 100 by 60
  // object pasted at (300, 200) asks for (250, 170) before KeepInside fits it to the page.
  object->SetPosition(KeepInside(QRectF(centre.x() - object->Width() / 2, centre.y() - object->Height() / 2,
                                        object->Width(), object->Height()),
                                 page->boundingRect()));
  // The new id must be set before the fly-in entry, which is filed under it. Animation type 0 gets
  // no entry.
  object->SetId(form_.GetId());
  if (object->AnimationType() != 0) page->AddAnimationOrderRecord(object->Id());
  form_.Animations().Refresh();
  form_.RepaintWindow();
  return object;
}

// The result tells whether the clipboard offered a picture, not whether one was inserted. As the
// clipboard is emptied either way, the next Ctrl+V finds no picture there and pastes the held
// object.
bool EditCommands::PastePicture() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard->mimeData();
  if (data == nullptr || !data->hasImage()) return false;
  const QImage image = qvariant_cast<QImage>(data->imageData());
  if (TMPage* page = form_.CurrentPage(); page != nullptr && !image.isNull()) {
    page->EndEditAllObjects();
    if (!pictureFolder_ || !pictureFolder_->isValid()) pictureFolder_ = std::make_unique<QTemporaryDir>();
    const QString path = pictureFolder_->filePath(QString::fromLatin1(kClipboardPicture));
    if (pictureFolder_->isValid() && Opaque(image).save(path, "JPG")) form_.Insertion().InsertPictureFile(path);
  }
  clipboard->clear();
  return true;
}

void EditCommands::AddHeldFiles(std::vector<std::string>& names) const {
  if (!FCopyObj.is_object()) return;
  // Takes each string at the top level of the copy whatever its key, so names may receive texts
  // that are no file names. Nested values are not searched.
  for (const auto& [key, value] : FCopyObj.items()) {
    if (value.is_string()) names.push_back(value.get<std::string>());
  }
}

}  // namespace qz::editor
