/*
 * Carries scene input to the owned view and the view's drawing back to the scene. Mouse and hover
 * positions are already in item coordinates, which equal the view's pixels because the bounding
 * rectangle starts at (0, 0) with the view's size. Repaint requests come back through the
 * renderer's callback to update(), after which Qt calls paint. The context menu runs the other
 * way: the view asks for it through Popup, and a chosen action calls into the view.
 */
#include "boardview/item/board_item.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

namespace qz {
namespace {

vg_board::PointerButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return vg_board::PointerButton::Left;
  if (button == Qt::RightButton) return vg_board::PointerButton::Right;
  return vg_board::PointerButton::Other;
}

BoardViewServices WithMessages(BoardViewServices services) {
  if (!services.showMessage) services.showMessage = QueuedMessageBox();
  return services;
}

}  // namespace

// The text is copied into the closure because the caller's string may be gone when the timer
// fires. The application object as context drops the call if it is destroyed first.
std::function<void(const std::string&)> QueuedMessageBox() {
  return [](const std::string& text) {
    QTimer::singleShot(0, QCoreApplication::instance(), [message = QString::fromStdString(text)] {
      auto* box = new QMessageBox(QMessageBox::Warning, QString(), message);
      // The box has no parent and open() returns at once, so closing it is what frees it.
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->open();
    });
  };
}

BoardItem::BoardItem(QSizeF size, BoardViewServices services, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      view_(static_cast<float>(size.width()), static_cast<float>(size.height()), WithMessages(std::move(services))) {
  renderer_.onRepaint = [this] { update(); };
  view_.thePopupMenu = &menu_;
  setAcceptHoverEvents(true);  // the indicator follows the pointer without a pressed button
  grabGesture(Qt::TapGesture);
}

// A closed menu has deleted itself and cleared the QPointer. One still open must go before view_,
// which its actions hold by reference.
BoardItem::~BoardItem() {
  if (menu_.opened) delete menu_.opened.data();
}

void BoardItem::ItemMenu::Popup(QPointF at, const std::string& firstCaption,
                                const std::optional<std::string>& secondCaption) {
  if (opened) delete opened.data();
  auto* menu = new QMenu;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  vg_board::TvgWQBoard& view = item.view_;
  QObject::connect(menu->addAction(QString::fromStdString(firstCaption)), &QAction::triggered, menu,
                   [&view] { view.MenuCurrentWorkClick(); });
  QAction* second = menu->addAction(QString::fromStdString(secondCaption.value_or(std::string())));
  // The second action is made even without a caption and then hidden, so an absent caption never
  // shows as a blank entry.
  second->setVisible(secondCaption.has_value());
  QObject::connect(second, &QAction::triggered, menu, [&view] { view.MenuSelectPointClick(); });
  opened = menu;
  // Without a scene or a view, global stays (0, 0) and the menu opens at the screen's origin.
  const QList<QGraphicsView*> views = item.scene() ? item.scene()->views() : QList<QGraphicsView*>();
  QPoint global;
  if (!views.isEmpty()) {
    QGraphicsView* shown = views.front();
    global = shown->viewport()->mapToGlobal(shown->mapFromScene(item.mapToScene(at)));
  }
  // popup() returns without waiting for a choice; the action calls the view later from the event
  // loop.
  menu->popup(global);
}

void BoardItem::SetSize(QSizeF size) {
  // Must come before the view's size changes, since boundingRect reads that size and the scene
  // still has to clear the old area.
  prepareGeometryChange();
  view_.SetControlSize(static_cast<float>(size.width()), static_cast<float>(size.height()));
  renderer_.Resize();
  renderer_.BuildBoardBitmap();
  view_.Surface()->Redraw();
}

QRectF BoardItem::boundingRect() const { return {0, 0, view_.Width(), view_.Height()}; }

void BoardItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // Saving and restoring keeps the render hints from reaching items painted afterwards.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  renderer_.Paint(*painter);
  renderer_.PaintPictureChildren(*painter);
  painter->restore();
}

bool BoardItem::sceneEvent(QEvent* event) {
  if (event->type() != QEvent::Gesture) return QGraphicsObject::sceneEvent(event);
  auto* gestures = static_cast<QGestureEvent*>(event);
  auto* tap = static_cast<QTapGesture*>(gestures->gesture(Qt::TapGesture));
  if (!tap) return QGraphicsObject::sceneEvent(event);
  // Every state of the tap places the indicator again. Its position is on the screen; the
  // scene's view that delivered it maps it.
  const QPointF at = mapFromScene(gestures->mapToGraphicsScene(tap->position()));
  const bool handled = view_.DoGesture(static_cast<float>(at.x()), static_cast<float>(at.y()));
  // Acceptance is set for each gesture, so a tap the view declines is marked ignored although the
  // event itself counts as handled.
  gestures->setAccepted(tap, handled);
  return true;
}

void BoardItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  view_.MouseMove(static_cast<float>(event->pos().x()), static_cast<float>(event->pos().y()));
}

void BoardItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();  // the release comes here too
  view_.MouseDown(ButtonOf(event->button()), static_cast<float>(event->pos().x()), static_cast<float>(event->pos().y()));
}

void BoardItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  view_.MouseMove(static_cast<float>(event->pos().x()), static_cast<float>(event->pos().y()));
}

void BoardItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  view_.MouseUp(ButtonOf(event->button()), static_cast<float>(event->pos().x()), static_cast<float>(event->pos().y()));
}

// Qt sends this in place of the second press, so the view gets DblClick and then MouseUp, with no
// second MouseDown between them.
void BoardItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();
  view_.DblClick();
}

}  // namespace qz
