#include "editor/document/page.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <set>

#include "editor/core/editor_context.h"
#include "editor/document/board_object.h"
#include "editor/document/lumora.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"
#include "editor/objects/picture_decode.h"
#include "editor/objects/text_object.h"
#include "platform/file_io.h"

namespace qz::editor {

namespace {

constexpr qreal kCornerRadius = 5;

// The decimal integer a JSON value's text holds, 0 when it holds none.
int OrderEntry(const Json& value) {
  Json holder = Json::object();
  holder["v"] = value;
  return ReadInteger(holder, "v");
}

// Whether a handout's file name names a file of the working folder itself.
bool PlainFileName(const std::string& name) {
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos && name != "." && name != "..";
}

// An object's JSON with every file name that is not a plain name cleared: a hostile "main.json"
// can make an object neither read nor write beside the working folder.
Json Confined(const Json& element) {
  Json copy = element;
  for (const char* key : {"imagename", "boardfile", "html", "snipshot"}) {
    const auto it = copy.find(key);
    if (it != copy.end() && it->is_string() && !PlainFileName(it->get<std::string>())) *it = "";
  }
  return copy;
}

}  // namespace

PageBackground::PageBackground(QGraphicsItem* page) : QGraphicsItem(page) {
  setAcceptedMouseButtons(Qt::NoButton);
  setZValue(-1);  // behind every object
}

QRectF PageBackground::boundingRect() const {
  return parentItem() ? parentItem()->boundingRect() : QRectF();
}

void PageBackground::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  DrawWrapped(*painter, boundingRect(), picture, wrap);
}

TMPage::TMPage(QGraphicsItem* host, TLumora* maker) : QGraphicsObject(host), maker_(maker) {
  if (!EditorContext::Instance().IsDesignMode) setFlag(ItemClipsChildrenToShape);
  FollowHost();
}

void TMPage::FollowHost() {
  const QSizeF size = parentItem() ? parentItem()->boundingRect().size() : QSizeF();
  if (size == size_) return;
  prepareGeometryChange();
  size_ = size;
}

void TMPage::ApplyShownScale() {
  FollowHost();
  if (Waiting()) return;
  for (TMObject* object : Objects()) object->ApplyShownScale();
}

double TMPage::ShownScale() const { return maker_ != nullptr ? maker_->ShownScale() : 1.0; }

std::shared_ptr<HandoutBudget> TMPage::Budget() const { return maker_ != nullptr ? maker_->Budget() : nullptr; }

void TMPage::ReportLimit(const std::string& message) const {
  if (maker_ != nullptr) maker_->ReportLimit(message);
}

void TMPage::NoteFilesRead(const std::string& file, const std::vector<std::string>& read) const {
  if (maker_ != nullptr) maker_->NoteFilesRead(file, read);
}

QRectF TMPage::boundingRect() const { return {QPointF(0, 0), size_}; }

void TMPage::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor::fromRgba(0xFFFFFFFF));
  painter->drawRoundedRect(boundingRect(), kCornerRadius, kCornerRadius);
  painter->restore();
}

template <typename Kind>
Kind* TMPage::AddObject() {
  Build();
  auto* object = new Kind(this, maker_);
  object->setObjectName(QString::fromStdString(EditorContext::Instance().NewComponentName(object->ClassName())));
  object->OnChange = [this] { OnMObjectChange(); };
  return object;
}

TMBoardObject* TMPage::AddBoard() {
  auto* board = AddObject<TMBoardObject>();
  AddRecord();
  return board;
}

TMTextObject* TMPage::AddText() {
  auto* text = AddObject<TMTextObject>();
  AddRecord();
  return text;
}

TMImageObject* TMPage::AddImage() { return AddObject<TMImageObject>(); }

TMPathObject* TMPage::AddPath() { return AddObject<TMPathObject>(); }

void TMPage::AddRecord() {
  // An undo on an empty history leaves the index at 0 with nothing to drop.
  if (opIndex_ >= 0 && operations_.size() > static_cast<std::size_t>(opIndex_) + 1) {
    operations_.resize(static_cast<std::size_t>(opIndex_) + 1);
  }
  operations_.push_back(GetLastRecord());
  opIndex_ = static_cast<int>(operations_.size()) - 1;
}

bool TMPage::Undo() {
  if (--opIndex_ < 0) {
    opIndex_ = 0;
    return false;
  }
  LoadFromJson(operations_[static_cast<std::size_t>(opIndex_)]);
  return true;
}

bool TMPage::Redo() {
  if (++opIndex_ > static_cast<int>(operations_.size()) - 1) {
    opIndex_ = static_cast<int>(operations_.size()) - 1;
    return false;
  }
  LoadFromJson(operations_[static_cast<std::size_t>(opIndex_)]);
  return true;
}

Json TMPage::GetLastRecord() const {
  Json snapshot = Json::object();
  SaveToJson(snapshot);
  return snapshot;
}

void TMPage::SaveToJson(Json& object) const {
  Build();
  Json contents = Json::array();
  for (const TMObject* child : Objects()) contents.push_back(TMObject::SaveAObjectToJson(child));
  if (background_ != nullptr) {
    object["bkgtype"] = FormatInteger(static_cast<int>(background_->wrap));
    object["bkgwidth"] = FormatInteger(background_->picture.width());
    object["bkgheight"] = FormatInteger(background_->picture.height());
  }
  object["bkgname"] = backgroundName_;
  object["contents"] = std::move(contents);
  Json order = Json::array();
  for (const int id : aniShowArr_) order.push_back(id);
  object["osarr"] = std::move(order);
}

PageBackground* TMPage::EnsureBackground() {
  if (background_ == nullptr) background_ = new PageBackground(this);
  return background_;
}

void TMPage::LoadFromJson(const Json& object) {
  Build();  // keys the JSON lacks keep what the page read before
  Read(object);
}

void TMPage::LoadLater(Json object) {
  pending_ = Pending{std::move(object), EditorContext::Instance().IsDesignMode};
}

void TMPage::Build() const {
  if (!pending_) return;
  const Pending pending = std::move(*pending_);
  pending_.reset();  // an accessor called while reading sees a built page
  const ContextScope scope(maker_ != nullptr ? maker_->WorkingFolder() : EditorContext::Instance().BufferPath,
                           pending.designMode);
  // Reading changes the page's items and fields but not what it is: the page was built the
  // moment it was read, only the work came later.
  auto* self = const_cast<TMPage*>(this);
  self->Read(pending.json);
  // The state as read is the floor of the history: undo returns to it and never goes below.
  self->operations_.assign(1, GetLastRecord());
  self->opIndex_ = 0;
  self->readFromFile_ = true;
}

QVariant TMPage::itemChange(GraphicsItemChange change, const QVariant& value) {
  if (change == ItemVisibleChange && value.toBool()) Build();
  return QGraphicsObject::itemChange(change, value);
}

void TMPage::Read(const Json& object) {
  backgroundName_ = ReadText(object, "bkgname");
  // A background named by anything but a plain file name of the working folder (a path, "..")
  // could show or keep a file from outside the handout: the name is dropped, so the page has no
  // background, one shown before included, and is saved without it.
  if (!PlainFileName(backgroundName_)) backgroundName_.clear();
  const int wrap = ReadInteger(object, "bkgtype");

  aniShowArr_.clear();
  if (const auto order = object.find("osarr"); order != object.end() && order->is_array()) {
    for (const Json& entry : *order) aniShowArr_.push_back(OrderEntry(entry));
  }

  // A picture or shape beyond the document's budget is left empty, as one that cannot be decoded
  // is; the document tells the user which limit it passed.
  const auto& context = EditorContext::Instance();
  if (!backgroundName_.empty()) {
    const std::string file = context.BufferFile(backgroundName_);
    if (std::filesystem::is_regular_file(file)) {
      PageBackground* background = EnsureBackground();
      background->wrap = wrap >= 0 && wrap <= 5 ? static_cast<WrapMode>(wrap) : WrapMode::Original;
      background->picture = QImage();
      background->share = {};
      try {
        ShowBackground(file);
      } catch (const BudgetError& error) {
        ReportLimit(error.what());
      } catch (const std::exception&) {
        // left transparent, as a file that is no picture
      }
    }
  } else if (background_ != nullptr) {
    background_->picture = QImage();
    background_->share = {};
  }

  if (const auto contents = object.find("contents"); contents != object.end() && !contents->is_null()) {
    DeleteChildren();
    if (contents->is_array()) {
      for (const Json& element : *contents) {
        // An element that is no object describes no page object: it is skipped and the others
        // load, as an element of an unknown class is, rather than the whole page being refused.
        if (!element.is_object()) continue;
        const TMObjectClass* make = FindMObjectClass(ReadText(element, "class"));
        if (make == nullptr) continue;
        TMObject* created = (*make)(this, maker_);
        created->OnChange = [this] { OnMObjectChange(); };
        try {
          created->LoadFromJson(Confined(element));
        } catch (const BudgetError& error) {
          ReportLimit(error.what());
        } catch (const std::exception&) {
          // A file the object cannot show (a damaged picture or shape) leaves it empty, as a
          // missing file does; it keeps its file names, so a save writes it back unchanged and
          // the objects after it still load. Pages are read when first shown, long after the
          // open that could have refused the file.
        }
        created->SetHandleDraw(false);
        created->SetDashRtDraw(false);
      }
    }
  }
  update();
}

void TMPage::SetBackground(const std::string& path) {
  Build();
  if (path.empty()) {
    if (background_ == nullptr) return;
    background_->picture = QImage();
    background_->share = {};
    backgroundName_.clear();
    AddRecord();
    update();
    return;
  }
  ShowBackground(path);
  background_->wrap = WrapMode::Original;
  auto& context = EditorContext::Instance();
  backgroundName_ = context.NewBufferFileName(std::filesystem::path(path).extension().string());
  ReplaceFile(context.BufferFile(backgroundName_), ReadWholeFile(path));
  AddRecord();
  update();
}

void TMPage::ShowBackground(const std::string& file) {
  BudgetedPicture decoded = DecodePictureWithin(ReadWholeFile(file), Budget());
  PageBackground* background = EnsureBackground();
  background->picture = std::move(decoded.picture);
  background->share = std::move(decoded.share);
}

void TMPage::SetBackgroundWrapMode(const QString& mode) {
  Build();
  PageBackground* background = EnsureBackground();
  if (const int value = WrapModeOfText(mode, 6); value >= 0) background->wrap = static_cast<WrapMode>(value);
  AddRecord();
  update();
}

PageBackground* TMPage::Image() const {
  Build();
  return background_;
}

int TMPage::ImageWrapMode() const {
  Build();
  return background_ ? static_cast<int>(background_->wrap) : 0;
}

const std::string& TMPage::BackgroundName() const {
  Build();
  return backgroundName_;
}

bool TMPage::ContainsRes(std::string_view res) const {
  Build();
  const std::string name = std::filesystem::path(res).filename().string();
  if (!backgroundName_.empty() && name == backgroundName_) return true;
  const auto objects = Objects();
  return std::any_of(objects.begin(), objects.end(), [&](const TMObject* o) { return o->ContainsRes(res); });
}

void TMPage::GetResArr(std::vector<std::string>& names) const {
  Build();
  if (!backgroundName_.empty()) names.push_back(backgroundName_);
  for (const TMObject* object : Objects()) object->GetResArr(names);
}

std::vector<TMObject*> TMPage::Objects() const {
  Build();
  std::vector<TMObject*> objects;
  for (QGraphicsItem* item : childItems()) {
    if (auto* object = dynamic_cast<TMObject*>(item)) objects.push_back(object);
  }
  return objects;
}

TMObject* TMPage::FindObject(int id) const {
  for (TMObject* object : Objects()) {
    if (object->Id() == id) return object;
  }
  return nullptr;
}

void TMPage::EndEditAllObjects() {
  if (Waiting()) return;
  for (TMObject* object : Objects()) {
    object->SetHandleDraw(false);
    object->SetDashRtDraw(false);
    object->EndEdit();
  }
}

TMObject* TMPage::GetEditingControl() const {
  if (Waiting()) return nullptr;
  for (TMObject* object : Objects()) {
    if (object->Editing()) return object;
  }
  return nullptr;
}

void TMPage::DeleteChildren() {
  const auto objects = Objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) delete *it;
}

const std::vector<int>& TMPage::GetAnimationOrder() const {
  Build();
  return aniShowArr_;
}

void TMPage::AddAnimationOrderRecord(int id) {
  Build();
  if (!HasAnimation(id)) aniShowArr_.push_back(id);
}

bool TMPage::HasAnimation(int id) const {
  Build();
  return std::find(aniShowArr_.begin(), aniShowArr_.end(), id) != aniShowArr_.end();
}

void TMPage::DeleteAnimation(int id) {
  Build();
  for (auto i = static_cast<std::ptrdiff_t>(aniShowArr_.size()) - 1; i >= 0; --i) {
    if (aniShowArr_[static_cast<std::size_t>(i)] != id) continue;
    TMObject* object = FindObject(id);
    if (object == nullptr) continue;
    object->SetAnimationType(0);
    object->SetPaintTag(-1);
    aniShowArr_.erase(aniShowArr_.begin() + i);
    update();
    return;
  }
}

void TMPage::SwapAnimation(int id, int step) {
  Build();
  const auto it = std::find(aniShowArr_.begin(), aniShowArr_.end(), id);
  if (it == aniShowArr_.end()) return;
  const auto index = it - aniShowArr_.begin();
  const auto other = index + step;
  if (other < 0 || other >= static_cast<std::ptrdiff_t>(aniShowArr_.size())) return;
  std::swap(aniShowArr_[static_cast<std::size_t>(index)], aniShowArr_[static_cast<std::size_t>(other)]);
}

void TMPage::UpMoveAnimation(int id) { SwapAnimation(id, -1); }

void TMPage::DownMoveAnimation(int id) { SwapAnimation(id, +1); }

void TMPage::InitAnimation() {
  if (maker_ == nullptr) return;
  // Looked up in a set: a file's order may be as long as its page has objects.
  const std::set<int> animated(GetAnimationOrder().begin(), GetAnimationOrder().end());
  for (TMObject* object : Objects()) {
    if (animated.contains(object->Id())) object->setVisible(false);
  }
}

bool TMPage::RunNextAnimation() {
  Build();
  if (animationIndex_ < 0 || animationIndex_ >= static_cast<int>(aniShowArr_.size())) return false;
  TMObject* object = FindObject(aniShowArr_[static_cast<std::size_t>(animationIndex_)]);
  if (object == nullptr) return false;
  object->LoadAnimation();
  ++animationIndex_;
  return true;
}

void TMPage::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();
  auto& context = EditorContext::Instance();
  if (context.IsDesignMode) {
    EndEditAllObjects();
    if (event->button() == Qt::RightButton) CallHook(context.Hooks.OnPageRightClick, this);
    CallHook(context.Hooks.OnSelectObject, nullptr);
    context.LastMouseDownPoint = event->pos();
  } else if (maker_ != nullptr) {
    if (!RunNextAnimation()) maker_->NextPage();
  }
}

void TMPage::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsObject::mouseReleaseEvent(event);
  update();
}

void TMPage::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsObject::mouseDoubleClickEvent(event);
  if (EditorContext::Instance().IsDesignMode) CallHook(EditorContext::Instance().Hooks.OnShowPageEditor);
}

}  // namespace qz::editor
