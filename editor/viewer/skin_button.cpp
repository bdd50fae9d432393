/*
 * Turns mouse events on a square scene item into a callback and paints the item from a few vector
 * shapes. Press and release both lead to Click(), but actOnPress_ lets only one of them through,
 * so one press and release gives at most one click. State changes only store a value and ask for a
 * repaint; paint() then reads the checked state for the plate colour and leaves the symbol to
 * DrawGlyph(). All sizes derive from side_, so the drawing scales with the button.
 */
#include "editor/viewer/skin_button.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qz::editor {

SkinButton::SkinButton(ButtonGlyph glyph, qreal side, QGraphicsItem* parent)
    : QGraphicsObject(parent), glyph_(glyph), side_(side) {
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
}

void SkinButton::SetGlyph(ButtonGlyph glyph) {
  glyph_ = glyph;
  update();
}

// Does not call OnClicked, so code can set the state without setting off the button's action.
void SkinButton::SetChecked(bool value) {
  checked_ = value;
  update();
}

void SkinButton::SetHoverOpacity(qreal normal, qreal hover) {
  normalOpacity_ = normal;
  hoverOpacity_ = hover;
  // Applied at once, so the button shows its normal opacity before the first hover event arrives.
  setOpacity(normal);
}

void SkinButton::Click() {
  // The toggle comes first, so OnClicked already sees the new state in Checked().
  if (checkable_) SetChecked(!checked_);
  if (OnClicked) OnClicked();
}

void SkinButton::hoverEnterEvent(QGraphicsSceneHoverEvent*) { setOpacity(hoverOpacity_); }

void SkinButton::hoverLeaveEvent(QGraphicsSceneHoverEvent*) { setOpacity(normalOpacity_); }

void SkinButton::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // Accepting the press makes this item the mouse grabber, which is what brings the matching
  // release here.
  event->accept();
  if (actOnPress_) Click();
}

void SkinButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  // The grab delivers the release even when the mouse has left the button, so the position is
  // tested: dragging off before letting go cancels the click.
  if (!actOnPress_ && boundingRect().contains(event->pos())) Click();
}

void SkinButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Inset by one unit so that the antialiased edge stays inside boundingRect().
  const QRectF box = boundingRect().adjusted(1, 1, -1, -1);
  painter->setPen(Qt::NoPen);
  painter->setBrush(checked_ ? QColor(0x68, 0x21, 0x7A) : QColor(0x40, 0x40, 0x48, 0xD0));
  painter->drawRoundedRect(box, side_ / 6, side_ / 6);
  // For a side of 40 the plate spans 1 to 39, and a margin of 10 leaves the glyph 11 to 29.
  DrawGlyph(*painter, box.adjusted(side_ / 4, side_ / 4, -side_ / 4, -side_ / 4));
  painter->restore();
}

void SkinButton::DrawGlyph(QPainter& p, const QRectF& r) const {
  p.setPen(QPen(Qt::white, std::max<qreal>(1.5, side_ / 16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const QPointF c = r.center();
  const qreal w = r.width(), h = r.height();
  // Draws an open chevron, not a closed triangle: x is where both arms end, and the tip lies half
  // the box width to the left or right of it.
  const auto triangle = [&](bool left, qreal x) {
    QPainterPath path;
    path.moveTo(x, r.top());
    path.lineTo(left ? x - w / 2 : x + w / 2, c.y());
    path.lineTo(x, r.bottom());
    p.drawPath(path);
  };
  switch (glyph_) {
    case ButtonGlyph::Close:
    case ButtonGlyph::MarkCross:
      p.drawLine(r.topLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomLeft());
      break;
    case ButtonGlyph::MarkSlantedCross:
      p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
      p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
      break;
    // Arms at a quarter width right of the centre put the tip a quarter width left of it, so the
    // chevron sits centred.
    case ButtonGlyph::ArrowLeft: triangle(true, c.x() + w / 4); break;
    case ButtonGlyph::ArrowRight: triangle(false, c.x() - w / 4); break;
    case ButtonGlyph::Line: p.drawLine(r.bottomLeft(), r.topRight()); break;
    case ButtonGlyph::Circle:
    case ButtonGlyph::MarkCircle: p.drawEllipse(r); break;
    case ButtonGlyph::Rectangle:
    case ButtonGlyph::MarkRectangle: p.drawRect(r); break;
    case ButtonGlyph::MarkTriangle: {
      QPainterPath path;
      path.moveTo(c.x(), r.top());
      path.lineTo(r.bottomRight());
      path.lineTo(r.bottomLeft());
      path.closeSubpath();
      p.drawPath(path);
      break;
    }
    case ButtonGlyph::Letter: p.drawText(r, Qt::AlignCenter, "A"); break;
    case ButtonGlyph::FreeDraw: {
      QPainterPath path;
      path.moveTo(r.bottomLeft());
      path.cubicTo(QPointF(r.left() + w / 3, r.top()), QPointF(r.right() - w / 3, r.bottom()), r.topRight());
      p.drawPath(path);
      break;
    }
    case ButtonGlyph::First:
    case ButtonGlyph::Last: {
      const bool first = glyph_ == ButtonGlyph::First;
      p.drawLine(QPointF(first ? r.left() : r.right(), r.top()), QPointF(first ? r.left() : r.right(), r.bottom()));
      // The arms start at the side opposite the bar, so the tip reaches the centre of the box.
      triangle(first, first ? r.right() : r.left());
      break;
    }
    case ButtonGlyph::BackTen:
    case ButtonGlyph::ForwardTen: {
      const bool back = glyph_ == ButtonGlyph::BackTen;
      // Two chevrons share the box, one per half. Pointing back, the tips are at the left edge and
      // the centre; pointing forward, at the centre and the right edge.
      triangle(back, back ? c.x() : c.x() - w / 2);
      triangle(back, back ? r.right() : c.x());
      break;
    }
    case ButtonGlyph::Back: triangle(true, c.x() + w / 4); break;
    case ButtonGlyph::Forward: triangle(false, c.x() - w / 4); break;
    case ButtonGlyph::Undo: {
      // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise: from
      // the top, three quarters round to the left side.
      p.drawArc(r, 90 * 16, -270 * 16);
      p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x() - w / 4, r.top() + h / 5));
      break;
    }
    case ButtonGlyph::StoneAlternate:
    case ButtonGlyph::StoneBlack:
    case ButtonGlyph::StoneWhite: {
      const bool black = glyph_ != ButtonGlyph::StoneWhite;
      const bool white = glyph_ != ButtonGlyph::StoneBlack;
      // Two circles of half the box width, side by side and centred vertically; they are used only
      // for the alternating glyph, while a single stone fills r.
      const QRectF left(r.left(), c.y() - w / 4, w / 2, w / 2), right(c.x(), c.y() - w / 4, w / 2, w / 2);
      p.setBrush(black ? Qt::black : Qt::white);
      p.drawEllipse(glyph_ == ButtonGlyph::StoneAlternate ? left : r);
      if (glyph_ == ButtonGlyph::StoneAlternate && white) {
        p.setBrush(Qt::white);
        p.drawEllipse(right);
      }
      break;
    }
  }
}

}  // namespace qz::editor
