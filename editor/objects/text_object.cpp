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
#include <set>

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

namespace {

using Kind = HandoutBudget::Kind;

// The counts of a text's budget that the handout's texts share, and where a gated text's cost
// holds each (fonts are held by name).
struct SharedCount {
  HtmlLimit limit;
  Kind kind;
  qsizetype HtmlBudget::*allowed;
  qsizetype HtmlCost::*cost;
};
constexpr SharedCount kSharedCounts[] = {
    {HtmlLimit::Bytes, Kind::TextBytes, &HtmlBudget::bytes, &HtmlCost::bytes},
    {HtmlLimit::Elements, Kind::TextElements, &HtmlBudget::elements, &HtmlCost::elements},
    {HtmlLimit::ListItems, Kind::TextListItems, &HtmlBudget::listItems, &HtmlCost::listItems},
    {HtmlLimit::TableCells, Kind::TextCells, &HtmlBudget::tableCells, &HtmlCost::tableCells},
    // Each use of a picture, drawn at its size, takes pixels as its decoded picture does.
    {HtmlLimit::PicturePixels, Kind::Pixels, &HtmlBudget::picturePixels, &HtmlCost::picturePixels},
    {HtmlLimit::Fonts, Kind::TextFonts, &HtmlBudget::fonts, nullptr},
};

// The font families the handout's texts name, as the gate takes them. Every text read asks for
// them, and they rarely change from one to the next: they are converted again only when a name
// came or went since.
QSet<QString> NamedFonts(const std::shared_ptr<HandoutBudget>& budget) {
  struct Converted {
    std::weak_ptr<HandoutBudget> budget;
    std::uint64_t changes = 0;
    QSet<QString> fonts;
  };
  static Converted last;
  if (budget == nullptr) return {};
  const std::uint64_t changes = HandoutBudget::NameChanges(budget, Kind::TextFonts);
  if (last.budget.lock() != budget || last.changes != changes) {
    QSet<QString> fonts;
    for (const std::string& font : HandoutBudget::Names(budget, Kind::TextFonts)) fonts.insert(QString::fromStdString(font));
    last = {budget, changes, std::move(fonts)};
  }
  return last.fonts;
}

// The gate's budget for one text: its own, within what the handout's texts have left; the fonts
// they name already cost it nothing.
HtmlBudget TextBudget(const std::shared_ptr<HandoutBudget>& budget) {
  HtmlBudget text;
  for (const SharedCount& count : kSharedCounts) {
    const auto own = static_cast<std::uint64_t>(text.*count.allowed);
    text.*count.allowed = static_cast<qsizetype>(std::min(own, HandoutBudget::Left(budget, count.kind)));
  }
  text.namedFonts = NamedFonts(budget);
  return text;
}

// The message for a limit the text passed: the handout's when what its texts had left was less
// than a text's own budget, else the text's.
std::string PassedMessage(HtmlLimit limit, const HtmlBudget& allowed, const std::shared_ptr<HandoutBudget>& budget) {
  for (const SharedCount& count : kSharedCounts) {
    if (count.limit == limit && budget != nullptr && allowed.*count.allowed < HtmlBudget{}.*count.allowed) {
      return budget->Message(count.kind);
    }
  }
  return TextLimitMessage(limit);
}

}  // namespace

void TMTextObject::SetText(const QString& html) {
  const std::shared_ptr<HandoutBudget> budget = Budget();
  // What the HTML shown before costs is given back first (its pictures are read anew).
  layoutShares_.clear();
  pictureShares_.clear();
  const HtmlBudget allowed = TextBudget(budget);
  const GatedHtml shown = panel_.SetBoundedHtml(html, allowed);
  for (const SharedCount& count : kSharedCounts) {
    if (count.cost == nullptr) continue;
    const auto cost = static_cast<std::uint64_t>(shown.cost.*count.cost);
    layoutShares_.push_back(HandoutBudget::TakeAtMost(budget, count.kind, cost));
  }
  // The gate counted each picture decoded at the size its header tells: what it takes is kept for
  // it until it is decoded (when first laid out or drawn), so that other texts cannot take it
  // meanwhile. Background pictures are decoded already.
  for (const QString& name : shown.cost.pictures) {
    const QString path = panel_.PicturePath(name);
    if (path.isEmpty() || pictureShares_.contains(path)) continue;
    const QSize size = panel_.PictureSize(name).expandedTo(QSize(1, 1));
    const std::uint64_t pixels = std::uint64_t(size.width()) * std::uint64_t(size.height());
    pictureShares_.emplace(path, HandoutBudget::TakeAtMost(budget, Kind::Pixels, pixels));
  }
  std::set<std::string> fonts;
  for (const QString& font : shown.cost.fonts) fonts.insert(font.toStdString());
  layoutShares_.push_back(HandoutBudget::TakeNames(budget, Kind::TextFonts, fonts));
  const QSet<QString> files = panel_.FileNames();
  filesRead_.clear();
  for (const QString& file : files) filesRead_.push_back(file.toStdString());
  std::sort(filesRead_.begin(), filesRead_.end());
  // HTML past the budget is shown reduced, and the user told once per open.
  if (shown.passed) ReportLimit(PassedMessage(*shown.passed, allowed, budget));
  update();
}

QString TMTextObject::PlaceholderHtml() const {
  QTextDocument placeholder;
  placeholder.setDefaultFont(panel_.defaultFont());
  placeholder.setDocumentMargin(panel_.documentMargin());
  placeholder.setHtml(QString::fromUtf8(kPlaceholder));
  return placeholder.toHtml();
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
  if (html != PlaceholderHtml()) {
    changed_ = true;
    fileName_ = context.NewBufferFileName(".txt");
    WriteMarkupFile(context.BufferFile(fileName_), html.toStdString());
    NoteFilesRead(fileName_, filesRead_);
  }
  CallHook(context.Hooks.OnHideFontEditor);
  editing_ = false;
  ReportChange(changed_);
}

bool TMTextObject::ContainsRes(std::string_view res) const {
  return NamesFile(res, fileName_) || std::binary_search(filesRead_.begin(), filesRead_.end(), NamePart(res));
}

void TMTextObject::GetResArr(std::vector<std::string>& names) const {
  AppendFile(names, fileName_);
  names.insert(names.end(), filesRead_.begin(), filesRead_.end());
}

void TMTextObject::DoLoadFromJson(const Json& object) {
  if (editing_) return;
  fileName_ = ReadText(object, "html");
  const std::string path = EditorContext::Instance().BufferFile(fileName_);
  if (fileName_.empty() || !std::filesystem::is_regular_file(path)) return;
  // Only the start of a long file can be shown within the bytes the text may take (a character
  // takes at least one byte of UTF-8 for every two of the file); the gate cuts what is read
  // beyond them at a whole word.
  const std::uint64_t shown = std::min<std::uint64_t>(HtmlBudget{}.bytes, HandoutBudget::Left(Budget(), Kind::TextBytes));
  SetText(QString::fromStdString(ReadMarkupFile(path, 2 * shown + 16)));
  NoteFilesRead(fileName_, filesRead_);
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
