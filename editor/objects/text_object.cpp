#include "editor/objects/text_object.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <filesystem>

#include "editor/core/editor_context.h"
#include "editor/core/resource_text.h"

namespace qz::editor {

TMTextObject::TMTextObject(QGraphicsItem* owner, QObject* maker) : TMObject(owner, maker) {
  SetSize(200, 150);
  panel_.setDocumentMargin(5);
  panel_.setHtml(QString::fromUtf8(kPlaceholder));
  lastHtml_ = panel_.toHtml();
}

TMTextObject::~TMTextObject() { ReleaseEditor(); }

QString TextResourcePath(int, const QUrl& name) {
  const std::string& folder = EditorContext::Instance().BufferPath;
  const QString file = BareFileName(name);
  if (folder.empty() || file.isEmpty()) return {};
  return QString::fromStdString(folder) + file;
}

void TMTextObject::SetText(const QString& html) {
  panel_.SetBoundedHtml(html);
  update();
}

void TMTextObject::BeginEdit() {
  auto& context = EditorContext::Instance();
  if (!context.IsDesignMode) return;
  editing_ = true;
  if (QTextEdit* editor = context.HtmlEditor) {
    editor->setHtml(Text());
    editorHome_ = editor->parentWidget();
    editor->setParent(nullptr);
    editorProxy_ = new QGraphicsProxyWidget(this);
    editorProxy_->setWidget(editor);
    editorProxy_->setGeometry(QRectF(QPointF(0, 0), Bounds().size()));
    editor->show();
    panelVisible_ = false;
    update();
  }
  CallHook(context.Hooks.OnShowFontEditor, this);
}

void TMTextObject::ReleaseEditor() {
  if (editorProxy_ == nullptr) return;
  QWidget* editor = editorProxy_->widget();
  editorProxy_->setWidget(nullptr);  // hands the editor back without deleting it
  delete editorProxy_;
  editorProxy_ = nullptr;
  if (editor != nullptr) {
    editor->hide();
    editor->setParent(editorHome_);
  }
  editorHome_ = nullptr;
}

void TMTextObject::EndEdit() {
  auto& context = EditorContext::Instance();
  if (!context.IsDesignMode || !editing_) return;
  if (QTextEdit* editor = context.HtmlEditor; editor != nullptr && editorProxy_ != nullptr) {
    ReleaseEditor();
    editor->selectAll();
    SetText(editor->textCursor().selection().toHtml());
  }
  panelVisible_ = true;
  update();
  const QString html = panel_.toHtml();
  if (html != lastHtml_) {
    changed_ = true;
    fileName_ = context.NewBufferFileName(".txt");
    WriteMarkupFile(context.BufferFile(fileName_), html.toStdString());
  }
  CallHook(context.Hooks.OnHideFontEditor);
  editing_ = false;
  ReportChange(changed_);
}

bool TMTextObject::ContainsRes(std::string_view res) const {
  return NamesFile(res, fileName_);
}

void TMTextObject::GetResArr(std::vector<std::string>& names) const {
  AppendFile(names, fileName_);
}

void TMTextObject::DoLoadFromJson(const Json& object) {
  if (editing_) return;
  fileName_ = ReadText(object, "html");
  const std::string path = EditorContext::Instance().BufferFile(fileName_);
  if (fileName_.empty() || !std::filesystem::is_regular_file(path)) return;
  SetText(QString::fromStdString(ReadMarkupFile(path)));
}

void TMTextObject::DoSaveToJson(Json& object) const { object["html"] = fileName_; }

void TMTextObject::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  if (panelVisible_) {
    const QRectF area(QPointF(0, 0), Bounds().size());
    painter->save();
    painter->setClipRect(area, Qt::IntersectClip);
    panel_.setTextWidth(area.width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = area;
    panel_.documentLayout()->draw(painter, context);
    painter->restore();
  }
  TMObject::paint(painter, option, widget);
}

}  // namespace qz::editor
