#pragma once
#include <QPointer>
#include <QPropertyAnimation>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/json_values.h"
#include "editor/dragbox/drag_box.h"
#include "editor/objects/animation_types.h"
#include "editor/objects/handout_budget.h"

namespace qz::editor {

class TMObject;

// The largest position (either sign) and size of an object read from a file, in page pixels: a
// page shows at most a 4K screen's width.
inline constexpr float kMaxObjectExtent = 4096;

// The item that holds page objects (the page): it tells at what scale it shows their design
// geometry (the document's page area against its design size), the budget of the document that
// what they decode counts against (null for none), and tells the user that an object was shown
// reduced because it passed a limit (once per open, through the document). It is told which
// working-folder files an object's file reads (a text's pictures), so that the document keeps
// them as long as it keeps that file.
class ObjectHost {
 public:
  virtual ~ObjectHost() = default;
  [[nodiscard]] virtual double ShownScale() const = 0;
  [[nodiscard]] virtual std::shared_ptr<HandoutBudget> Budget() const { return nullptr; }
  virtual void ReportLimit(const std::string& /*message*/) const {}
  virtual void NoteFilesRead(const std::string& /*file*/, const std::vector<std::string>& /*read*/) const {}
};

// Makes a page object of one class: (owner page item or null, document or null).
using TMObjectClass = std::function<TMObject*(QGraphicsItem* owner, QObject* maker)>;

// Adds each class under its name unless the name is present; names compare case-sensitively.
void RegisterMObjectClasses(const std::vector<std::pair<std::string, TMObjectClass>>& classes);
// The registered class of that name, or null.
[[nodiscard]] const TMObjectClass* FindMObjectClass(std::string_view name);

// Everything a handout page holds: a drag box with an id, the geometry as read from the
// document, the common JSON keys, the files it uses, edit mode, selection and the fly-in.
class TMObject : public TDragBox {
  Q_OBJECT
  Q_PROPERTY(qreal positionX READ PositionX WRITE SetPositionX)
  Q_PROPERTY(qreal positionY READ PositionY WRITE SetPositionY)

 public:
  // owner: the page item that shows and deletes the object (may be null); maker: the document.
  TMObject(QGraphicsItem* owner, QObject* maker);

  // The class name the document stores ("TMImageObject", …).
  [[nodiscard]] virtual std::string ClassName() const = 0;

  [[nodiscard]] int Id() const { return id_; }
  void SetId(int id) { id_ = id; }
  // The geometry in the document's design units: as read from the document, and followed by
  // every move or resize (shown geometry / the host's scale). The document stores these.
  [[nodiscard]] float DesignX() const { return static_cast<float>(design_.x()); }
  [[nodiscard]] float DesignY() const { return static_cast<float>(design_.y()); }
  [[nodiscard]] float DesignWidth() const { return static_cast<float>(design_.width()); }
  [[nodiscard]] float DesignHeight() const { return static_cast<float>(design_.height()); }
  // The host's scale (1 without a host that tells one).
  [[nodiscard]] double ShownScale() const;
  // The budget of the host's document (null without one).
  [[nodiscard]] std::shared_ptr<HandoutBudget> Budget() const;
  // Tells the user, through the host, that the object passed a limit (nothing without a host).
  void ReportLimit(const std::string& message) const;
  // Tells the host which working-folder files the object's file reads (nothing without a host).
  void NoteFilesRead(const std::string& file, const std::vector<std::string>& read) const;
  // Shows the design geometry at the host's scale; the design geometry stays as it is.
  void ApplyShownScale();

  [[nodiscard]] std::uint8_t AnimationType() const { return animationType_; }
  // Keeps the low byte of type, then marks the object changed.
  void SetAnimationType(int type);

  // The common keys, then the kind's keys. The geometry keys are design units: read into the
  // design geometry (shown at the host's scale) and written from it.
  void LoadFromJson(const Json& object);
  void SaveToJson(Json& object) const;

  // Null for a null object; else an object whose first key "class" names the class.
  [[nodiscard]] static Json SaveAObjectToJson(const TMObject* object);
  // A new object of the class named by "class" (null when missing or not registered), owned by
  // parent when one is given, loaded from the JSON, reporting to onChange, not selected.
  [[nodiscard]] static TMObject* CreateAObjectFromJson(const Json& object, QGraphicsItem* parent,
                                                       std::function<void()> onChange);

  // Starts the fly-in: X from its start to the object's position, then Y, 0.5 s, linear.
  void LoadAnimation();
  [[nodiscard]] QPropertyAnimation* AnimatorX() const { return animatorX_; }
  [[nodiscard]] QPropertyAnimation* AnimatorY() const { return animatorY_; }

  // Whether the file name (its name part) is a working-folder file this object uses.
  [[nodiscard]] virtual bool ContainsRes(std::string_view res) const;
  // Appends the working-folder files this object uses.
  virtual void GetResArr(std::vector<std::string>& names) const;

  // Marks the object changed; its edit mode ending then raises OnChange.
  virtual void SetChanged() = 0;
  [[nodiscard]] virtual bool Editing() const = 0;
  virtual void BeginEdit() = 0;
  virtual void EndEdit() = 0;

  [[nodiscard]] qreal PositionX() const { return Bounds().x(); }
  [[nodiscard]] qreal PositionY() const { return Bounds().y(); }
  void SetPositionX(qreal x) { SetPosition({x, Bounds().y()}); }
  void SetPositionY(qreal y) { SetPosition({Bounds().x(), y}); }

 protected:
  virtual void DoLoadFromJson(const Json& object) = 0;
  virtual void DoSaveToJson(Json& object) const = 0;
  void DoTrack() override;
  void BoundsChanged() override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  // The file name part of a resource name.
  [[nodiscard]] static std::string NamePart(std::string_view res);
  // Whether res names the working-folder file `name` (never an empty name).
  [[nodiscard]] static bool NamesFile(std::string_view res, const std::string& name);
  // Appends name to the used files unless it is empty.
  static void AppendFile(std::vector<std::string>& names, const std::string& name);
  // At the end of an edit: a change made during it clears the flag and raises OnChange.
  void ReportChange(bool& changed);

 private:
  [[nodiscard]] std::vector<TMObject*> Siblings() const;
  [[nodiscard]] QSizeF ParentSize() const;
  QPropertyAnimation* MakeAnimator(QPropertyAnimation*& slot, const char* property);

  int id_ = 0;
  QObject* makerRef_ = nullptr;  // the document; not used by the object itself
  QRectF design_;
  bool applyingScale_ = false;  // the bounds follow the design geometry, not the other way
  std::uint8_t animationType_ = 0;
  double aniSpeed_ = 0.5;
  QPropertyAnimation* animatorX_ = nullptr;  // children of this object
  QPropertyAnimation* animatorY_ = nullptr;
};

}  // namespace qz::editor
