/*
 * Carries what page objects have in common: a registry that makes them by class name, their JSON
 * form, geometry, selection and fly-in. Geometry exists twice, as design units that are stored and
 * as bounds that are shown, and the host's scale converts between them. ApplyShownScale goes from
 * design to bounds and BoundsChanged goes back, with applyingScale_ keeping the first from
 * triggering the second. Scale, budget and limit reports come from the parent item when it is an
 * ObjectHost. CreateAObjectFromJson looks up the class, constructs the object under its parent and
 * then loads it, common keys first.
 */
#include "editor/objects/mobject.h"

#include <algorithm>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include "editor/core/editor_context.h"

namespace qz::editor {

namespace {

// Built on first use, so classes can be registered during static initialization in whatever order.
// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, TMObjectClass, std::less<>>& Registry() {
  static std::map<std::string, TMObjectClass, std::less<>> registry;
  return registry;
}

}  // namespace

void RegisterMObjectClasses(const std::vector<std::pair<std::string, TMObjectClass>>& classes) {
  // A name registered twice keeps its first maker.
  for (const auto& [name, make] : classes) Registry().try_emplace(name, make);
}

const TMObjectClass* FindMObjectClass(std::string_view name) {
  const auto it = Registry().find(name);
  // The pointer stays valid when more classes are registered, because std::map does not move its
  // elements on insertion.
  return it == Registry().end() ? nullptr : &it->second;
}

TMObject::TMObject(QGraphicsItem* owner, QObject* maker) : TDragBox(owner), makerRef_(maker) {
  const bool design = EditorContext::Instance().IsDesignMode;
  SetPaintTag(-1);
  SetHandleDraw(design);
  SetDashRtDraw(design);
  // Outside design mode the object accepts no button, so Qt does not deliver presses to it and
  // they reach what lies beneath.
  setAcceptedMouseButtons(design ? Qt::AllButtons : Qt::NoButton);
  setAcceptHoverEvents(design);
  const double scale = ShownScale();
  const QRectF bounds = Bounds();
  // The starting bounds are turned into design units: at scale 2, a width of 200 is stored as 100.
  design_ = QRectF(bounds.topLeft() / scale, bounds.size() / scale);
}

double TMObject::ShownScale() const {
  // Only the direct parent is asked. A null parent or one that is no host makes the cast null, and
  // the scale is then 1.
  const auto* host = dynamic_cast<const ObjectHost*>(parentItem());
  return host != nullptr ? host->ShownScale() : 1.0;
}

std::shared_ptr<HandoutBudget> TMObject::Budget() const {
  const auto* host = dynamic_cast<const ObjectHost*>(parentItem());
  // Without a host the result is null, which HandoutBudget treats as having no limits.
  return host != nullptr ? host->Budget() : nullptr;
}

void TMObject::ReportLimit(const std::string& message) const {
  if (const auto* host = dynamic_cast<const ObjectHost*>(parentItem())) host->ReportLimit(message);
}

void TMObject::NoteFilesRead(const std::string& file, const std::vector<std::string>& read) const {
  if (const auto* host = dynamic_cast<const ObjectHost*>(parentItem())) host->NoteFilesRead(file, read);
}

void TMObject::ApplyShownScale() {
  const double scale = ShownScale();
  // A document can name a tiny design width, which makes the scale huge: the shown geometry is
  // bounded like geometry read from a file, while the design geometry is kept.
  const auto position = [](double value) { return std::clamp<double>(value, -kMaxObjectExtent, kMaxObjectExtent); };
  const auto extent = [](double value) { return std::clamp<double>(value, 0, kMaxObjectExtent); };
  // The flag must cover SetBounds, or BoundsChanged would write the clamped values back. A design
  // x of 3000 at scale 2 would be shown at 4096 instead of 6000 and then be stored as 2048.
  applyingScale_ = true;
  SetBounds(QRectF(position(design_.x() * scale), position(design_.y() * scale), extent(design_.width() * scale),
                   extent(design_.height() * scale)));
  applyingScale_ = false;
}

void TMObject::BoundsChanged() {
  if (applyingScale_) return;
  // Moved or resized on the shown page: the design geometry follows in design units.
  const double scale = ShownScale();
  const QRectF bounds = Bounds();
  design_ = QRectF(bounds.topLeft() / scale, bounds.size() / scale);
}

void TMObject::SetAnimationType(int type) {
  // Only the low byte survives, so 257 becomes 1.
  animationType_ = static_cast<std::uint8_t>(type & 0xFF);
  SetChanged();
}

void TMObject::LoadFromJson(const Json& object) {
  int id = ReadInteger(object, "id");
  // An id of 0 counts as not assigned, and the hook, when set, supplies one.
  if (id == 0 && EditorContext::Instance().Hooks.OnGetId) id = EditorContext::Instance().Hooks.OnGetId();
  // A page shows no more than a screen: geometry beyond kMaxObjectExtent is cut to it, so a file
  // cannot make an object whose pictures cost minutes and gigabytes to draw.
  const auto read = [&](const char* key, float low) {
    return std::clamp(ReadSingle(object, key), low, kMaxObjectExtent);
  };
  const float x = read("x", -kMaxObjectExtent), y = read("y", -kMaxObjectExtent);
  const float width = read("width", 0), height = read("height", 0);
  const float angle = ReadSingle(object, "angle");
  // Set directly and not through SetAnimationType, so that loading does not mark the object as
  // changed.
  animationType_ = static_cast<std::uint8_t>(ReadInteger(object, "anitype") & 0xFF);
  design_ = QRectF(x, y, width, height);
  // Needs design_ from the line before. The bounds are thus in place when DoLoadFromJson reads the
  // kind's own keys.
  ApplyShownScale();
  id_ = id;
  SetRotationAngle(angle);
  DoLoadFromJson(object);
}

void TMObject::SaveToJson(Json& object) const {
  object["id"] = FormatInteger(id_);
  object["x"] = FormatSingle(DesignX());
  object["y"] = FormatSingle(DesignY());
  object["width"] = FormatSingle(DesignWidth());
  object["height"] = FormatSingle(DesignHeight());
  object["angle"] = FormatSingle(RotationAngle());
  object["anitype"] = FormatInteger(animationType_);
  DoSaveToJson(object);
}

Json TMObject::SaveAObjectToJson(const TMObject* object) {
  if (object == nullptr) return nullptr;
  Json json = Json::object();
  json["class"] = object->ClassName();
  object->SaveToJson(json);
  return json;
}

TMObject* TMObject::CreateAObjectFromJson(const Json& object, QGraphicsItem* parent,
                                          std::function<void()> onChange) {
  const std::string name = ReadText(object, "class");
  const TMObjectClass* make = FindMObjectClass(name);
  // An unknown class gives null without an exception, so callers have to check the result.
  if (make == nullptr) return nullptr;
  TMObject* created = (*make)(parent, nullptr);
  try {
    created->LoadFromJson(object);
  } catch (...) {
    delete created;  // a half-loaded object is not left on the page
    throw;
  }
  // Attached only after loading, so nothing done while loading reaches this callback. The handles
  // are switched off because the constructor turns them on in design mode.
  created->OnChange = std::move(onChange);
  created->SetHandleDraw(false);
  created->SetDashRtDraw(false);
  return created;
}

QSizeF TMObject::ParentSize() const {
  if (parentItem() != nullptr) return parentItem()->boundingRect().size();
  if (scene() != nullptr) return scene()->sceneRect().size();
  return {};
}

QPropertyAnimation* TMObject::MakeAnimator(QPropertyAnimation*& slot, const char* property) {
  if (slot == nullptr) {
    // Made once and owned by this object. The property name must match a Q_PROPERTY of the class,
    // and connecting only here keeps the hook to one call per value change.
    slot = new QPropertyAnimation(this, property, this);
    connect(slot, &QVariantAnimation::valueChanged, this,
            [] { CallHook(EditorContext::Instance().Hooks.OnAnimationProcess); });
  }
  // A flight still running is stopped before its duration and end points are replaced; 0.5 s
  // becomes 500 ms.
  slot->stop();
  slot->setDuration(static_cast<int>(aniSpeed_ * 1000));
  return slot;
}

void TMObject::LoadAnimation() {
  if (animationType_ == static_cast<std::uint8_t>(TAnimationTypes::atNone)) return;
  if (!isVisible()) setVisible(true);
  // An axis without a start value is not animated, so an object may fly in along x, y or both.
  const FlyInStart start = FlyInStartFor(animationType_, Bounds().size(), ParentSize());
  if (start.x) {
    QPropertyAnimation* x = MakeAnimator(animatorX_, "positionX");
    x->setStartValue(*start.x);
    x->setEndValue(PositionX());
  }
  if (start.y) {
    QPropertyAnimation* y = MakeAnimator(animatorY_, "positionY");
    y->setStartValue(*start.y);
    y->setEndValue(PositionY());
  }
  // Started only after the end values were read, since starting moves the object to its start
  // value at once. The second start does not wait for the first, so both axes move together.
  if (start.x) animatorX_->start();
  if (start.y) animatorY_->start();
}

bool TMObject::ContainsRes(std::string_view) const { return false; }

void TMObject::GetResArr(std::vector<std::string>&) const {}

std::string TMObject::NamePart(std::string_view res) {
  const auto slash = res.find_last_of("/\\");
  // "a/b.png" and "a\b.png" both give "b.png"; a name without a slash is returned whole, and one
  // ending in a slash gives an empty string.
  return std::string(slash == std::string_view::npos ? res : res.substr(slash + 1));
}

bool TMObject::NamesFile(std::string_view res, const std::string& name) {
  // Without the check for an empty name, an object that has no file would match a resource name
  // ending in a slash.
  return !name.empty() && NamePart(res) == name;
}

void TMObject::AppendFile(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty()) names.push_back(name);
}

void TMObject::ReportChange(bool& changed) {
  if (!changed) return;
  // Cleared before DoChange, so a handler that gets back here finds nothing more to report, while
  // a change it makes itself stays marked.
  changed = false;
  DoChange();
}

std::vector<TMObject*> TMObject::Siblings() const {
  std::vector<TMObject*> siblings;
  QList<QGraphicsItem*> items;
  if (parentItem() != nullptr) {
    items = parentItem()->childItems();
  } else if (scene() != nullptr) {
    // An object without a parent has the scene's other top-level items as siblings. In both cases
    // the result includes this object.
    for (QGraphicsItem* item : scene()->items()) {
      if (item->parentItem() == nullptr) items.push_back(item);
    }
  }
  for (QGraphicsItem* item : items) {
    if (auto* object = dynamic_cast<TMObject*>(item)) siblings.push_back(object);
  }
  return siblings;
}

void TMObject::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  TDragBox::mousePressEvent(event);
  auto& context = EditorContext::Instance();
  if (!context.IsDesignMode) return;
  // This object loses its handles here too and gets them back after the loop. The others end their
  // edits first, so their changes are reported before OnSelectObject announces the new selection;
  // an edit of this object goes on.
  for (TMObject* sibling : Siblings()) {
    sibling->SetHandleDraw(false);
    sibling->SetDashRtDraw(false);
    if (sibling != this) sibling->EndEdit();
  }
  SetHandleDraw(true);
  SetDashRtDraw(true);
  CallHook(context.Hooks.OnHidePageEditor);
  if (event->button() == Qt::RightButton) CallHook(context.Hooks.OnObjectRightClick, this);
  CallHook(context.Hooks.OnSelectObject, this);
}

void TMObject::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  TDragBox::mouseDoubleClickEvent(event);
  BeginEdit();
}

void TMObject::DoTrack() {
  TDragBox::DoTrack();
  if (parentItem() != nullptr) parentItem()->update();
}

}  // namespace qz::editor
