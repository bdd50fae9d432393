#pragma once
#include <QGraphicsObject>
#include <QString>
#include <functional>

namespace qz::editor {

// What a skin button draws: a glyph of its own (the pictures of the original skin are not ours).
enum class ButtonGlyph {
  Close, ArrowLeft, ArrowRight, Line, Circle, Rectangle, MarkCircle, MarkTriangle, MarkCross, MarkSlantedCross,
  MarkRectangle, Letter, FreeDraw, First, BackTen, Back, Forward, ForwardTen, Last, Undo, StoneAlternate,
  StoneBlack, StoneWhite,
};

// A square button on a graphics scene: a glyph over a rounded plate, optionally checkable, with a
// hover opacity. Pressing (or clicking, for click buttons) calls OnClicked.
class SkinButton final : public QGraphicsObject {
  Q_OBJECT

 public:
  SkinButton(ButtonGlyph glyph, qreal side, QGraphicsItem* parent = nullptr);

  [[nodiscard]] ButtonGlyph Glyph() const { return glyph_; }
  void SetGlyph(ButtonGlyph glyph);
  [[nodiscard]] bool Checkable() const { return checkable_; }
  void SetCheckable(bool value) { checkable_ = value; }
  [[nodiscard]] bool Checked() const { return checked_; }
  void SetChecked(bool value);
  // The opacity without and with the mouse over the button (1 and 1 unless set).
  void SetHoverOpacity(qreal normal, qreal hover);
  // Acts on the mouse press instead of the release.
  void SetActOnPress(bool value) { actOnPress_ = value; }
  // What a user's click does: toggles a checkable button, then calls OnClicked.
  void Click();

  std::function<void()> OnClicked;

  [[nodiscard]] QRectF boundingRect() const override { return {0, 0, side_, side_}; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  void DrawGlyph(QPainter& painter, const QRectF& box) const;

  ButtonGlyph glyph_;
  qreal side_;
  bool checkable_ = false;
  bool checked_ = false;
  bool actOnPress_ = false;
  qreal normalOpacity_ = 1;
  qreal hoverOpacity_ = 1;
};

}  // namespace qz::editor
