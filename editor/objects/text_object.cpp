#include "editor/objects/text_object.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextEdit>
#include <algorithm>
#include <filesystem>

#include "editor/core/editor_context.h"
#include "editor/core/resource_text.h"
#include "editor/objects/picture_decode.h"

namespace qz::editor {

TMTextObject::TMTextObject(QGraphicsItem* owner, QObject* maker) : TMObject(owner, maker) {
  SetSize(200, 150);
  panel_.setDocumentMargin(5);
  panel_.SetPictureDecoder([this](const QString& path, const QByteArray& bytes, qint64 maxPixels) {
    return DecodePicture(path, bytes, maxPixels);
  });
  panel_.setHtml(QString::fromUtf8(kPlaceholder));
  lastHtml_ = panel_.toHtml();
}

TMTextObject::~TMTextObject() { ReleaseEditor(); }

QImage TMTextObject::DecodePicture(const QString& path, const QByteArray& bytes, qint64 maxPixels) {
  // A picture read again (the text's HTML was set anew) replaces its own share.
  pictureShares_.erase(path);
  const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const auto most = static_cast<std::uint64_t>(std::max<qint64>(maxPixels, 0));
  if (HeaderPixels(data) > most) return {};
  try {
    BudgetedPicture decoded = DecodePictureWithin(data, Budget());
    if (std::uint64_t(decoded.picture.width()) * std::uint64_t(decoded.picture.height()) > most) return {};
    pictureShares_.emplace(path, std::move(decoded.share));
    return std::move(decoded.picture);
  } catch (const BudgetError& error) {
    ReportLimit(error.what());
    return {};
  }
}

QString TextResourcePath(int, const QUrl& name) {
  const std::string& folder = EditorContext::Instance().BufferPath;
  const QString file = BareFileName(name);
  if (folder.empty() || file.isEmpty()) return {};
  return QString::fromStdString(folder) + file;
}

std::string TextLimitMessage(HtmlLimit limit) { return ("讲义中" + HtmlLimitMessage(limit)).toStdString(); }

void TMTextObject::SetText(const QString& html) {
  // HTML past the gate's budget is shown reduced, and the user told once per open.
  if (const std::optional<HtmlLimit> passed = panel_.SetBoundedHtml(html)) {
    ReportLimit(TextLimitMessage(*passed));
  }
  update();
}

void TMTextObject::BeginEdit() {
  auto& context = EditorContext::Instance();
  if (!context.IsDesignMode) return;
  editing_ = true;
  if (QTextEdit* editor = context.HtmlEditor) {
    // The editor reads the HTML against the panel's default font: the HTML names that font on its
    // body, and a text read against another default font writes its sizes back in the wrong unit.
    editor->document()->setDefaultFont(panel_.defaultFont());
    editor->setHtml(Text());
    lentHtml_ = editor->document()->toHtml();
    editorHome_ = editor->parentWidget();
    editor->setParent(nullptr);
    editorProxy_ = new QGraphicsProxyWidget(this);
    editorProxy_->setWidget(editor);
    editorProxy_->setGeometry(QRectF(QPointF(0, 0), Bounds().size()));
    editor->show();
    // Keys typed right after the double click go into the text, not to the page.
    editor->setFocus(Qt::MouseFocusReason);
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

void TMTextObject::HandOverPendingInput(QTextEdit& editor) {
  // An input method asked to commit answers with an event of its own, which may still be queued.
  QGuiApplication::inputMethod()->commit();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Without an input method that answers, the text being composed is committed here, as typed.
  const QTextBlock block = editor.textCursor().block();
  const QString composing = block.layout() != nullptr ? block.layout()->preeditAreaText() : QString();
  if (composing.isEmpty()) return;
  QInputMethodEvent commit;
  commit.setCommitString(composing);
  QCoreApplication::sendEvent(&editor, &commit);
}

void TMTextObject::EndEdit() {
  auto& context = EditorContext::Instance();
  if (!context.IsDesignMode || !editing_) return;
  if (QTextEdit* editor = context.HtmlEditor; editor != nullptr && editorProxy_ != nullptr) {
    const QPointer<TMTextObject> self(this);
    HandOverPendingInput(*editor);
    if (self == nullptr || !editing_) return;  // the queued events ended the edit already
    ReleaseEditor();
    // An untouched text keeps its HTML as it was. An edited one takes the whole document's HTML:
    // the HTML of a selection writes the default font's size over every run's own and leaves
    // out the first paragraph's format (its margins and alignment).
    if (const QString edited = editor->document()->toHtml(); edited != lentHtml_) SetText(edited);
    lentHtml_.clear();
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
