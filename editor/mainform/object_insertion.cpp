/*
 * Puts new boards, texts, pictures and shapes on the current page, from buttons or from a file
 * path. Each command starts with BeginInsertion, which ends open edits and yields the page, or
 * null when there is nothing to insert into. Boards and texts are created directly and given an id
 * from the form, while the two file commands check the path and hand a create and a load step to
 * AddLoaded. That function either records a filled object or removes it and shows the error.
 */
#include "editor/mainform/object_insertion.h"

#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include "editor/core/dialog_service.h"
#include "editor/core/editor_error.h"
#include "editor/core/file_dialogs.h"
#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/mainform/main_form.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"
#include "editor/objects/text_object.h"

// Resources of a static library are registered by hand, from outside any namespace.
static void InitInsertIcons() { Q_INIT_RESOURCE(insert); }

namespace qz::editor {

namespace {

constexpr const char* kNotAPicture = "文件格式错误！";

void Wire(QToolButton* button, const char* icon, const QString& hint, TMainForm& form) {
  button->setIcon(QIcon(QString::fromLatin1(icon)));
  button->setIconSize(QSize(32, 32));
  form.AddHoverHint(button, hint);
}

}  // namespace

ObjectInsertion::ObjectInsertion(TMainForm& form) : form_(form) {
  // The icons have to be registered first, since the ":/insert/" paths below resolve only against
  // registered resources.
  InitInsertIcons();
  Wire(form.btn_NewBoard, ":/insert/board.svg", QStringLiteral("插入棋盘"), form);
  Wire(form.btn_NewText, ":/insert/text.svg", QStringLiteral("插入文字"), form);
  Wire(form.btn_NewImage, ":/insert/image.svg", QStringLiteral("插入图片"), form);
  Wire(form.btn_Shape, ":/insert/shape.svg", QStringLiteral("插入形状"), form);
  connect(form.btn_NewBoard, &QToolButton::clicked, this, &ObjectInsertion::NewBoard);
  connect(form.btn_NewText, &QToolButton::clicked, this, &ObjectInsertion::NewText);
  connect(form.btn_NewImage, &QToolButton::clicked, this, &ObjectInsertion::NewImage);
}

TMPage* ObjectInsertion::BeginInsertion() {
  TMPage* page = form_.CurrentPage();
  if (page) page->EndEditAllObjects();
  return page;
}

void ObjectInsertion::NewBoard() {
  if (!BeginInsertion()) return;
  // The page records the new board itself.
  if (TMBoardObject* board = form_.Document().AddBoard()) board->SetId(form_.GetId());
  form_.RepaintWindow();
}

void ObjectInsertion::NewText() {
  if (!BeginInsertion()) return;
  if (TMTextObject* text = form_.Document().AddText()) text->SetId(form_.GetId());
  form_.RepaintWindow();
}

void ObjectInsertion::NewImage() {
  // Checked before the dialog so that no file is asked for without a page. InsertPictureFile calls
  // it again because it can also be entered directly with a path.
  if (!BeginInsertion()) return;
  const QString path = FileDialogs::Current().OpenFileName(QString::fromUtf8(TMainForm::kImageFilter));
  if (!path.isEmpty()) InsertPictureFile(path);
  form_.RepaintWindow();
}

// The id is set before loading and the undo record is taken only after it, so a failed load leaves
// no record. Both callables run before this returns, which lets the callers' lambdas hold a local
// name by reference.
template <typename Create, typename Load>
bool ObjectInsertion::AddLoaded(TMPage& page, Create create, Load load) {
  auto* object = create();
  if (!object) return false;
  object->SetId(form_.GetId());
  try {
    load(*object);
  } catch (const std::exception& error) {
    // A file that is no picture (no shape) must not leave an empty object on the page.
    delete object;
    form_.RepaintWindow();
    DialogService::Current().Inform(QString::fromUtf8(error.what()), QStringLiteral("提示"));
    return false;
  }
  page.AddRecord();
  form_.RepaintWindow();
  return true;
}

bool ObjectInsertion::InsertPictureFile(const QString& path) {
  TMPage* page = BeginInsertion();
  if (!page || !QFileInfo(path).isFile()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Reading one byte past the limit tells an oversized picture without loading all of it.
  if (file.read(kMaxPictureBytes + 1).size() > kMaxPictureBytes) {
    // A file of exactly 2097152 bytes passes; at 2097153 the read returns one byte too many and
    // ends here.
    DialogService::Current().Inform(QString::fromUtf8(kPictureTooLarge), QStringLiteral("提示"));
    return false;
  }
  file.close();
  const std::string name = QFile::encodeName(path).toStdString();
  return AddLoaded(
      *page, [this] { return form_.Document().AddImage(); },
      [&name](TMImageObject& image) {
        image.LoadImageFromFile(name);
        // A damaged GIF decodes to no frame at all without complaint: it is no picture either.
        if (image.Picture().isNull() && image.FrameCount() == 0) throw EditorError(kNotAPicture);
      });
}

bool ObjectInsertion::InsertShapeFile(const QString& path) {
  // Unlike pictures, shape files have no size limit here; a load error is reported by AddLoaded.
  TMPage* page = BeginInsertion();
  if (!page || !QFileInfo(path).isFile()) return false;
  const std::string name = QFile::encodeName(path).toStdString();
  return AddLoaded(
      *page, [this] { return form_.Document().AddPath(); },
      [&name](TMPathObject& shape) { shape.LoadFromFile(name); });
}

}  // namespace qz::editor
