#pragma once
#include <QGraphicsObject>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <string>

#include "boardview/board_view.h"
#include "boardview/drawing/board_renderer.h"



// The board view on a graphics scene, for the editor's pages and the presentation viewer: the
// item owns a view and its renderer, paints them with the view's picture children, and passes
// its size on to the view, and hands the scene's pointer events and taps to the view in its own
// pixels. It gives the view a QMenu as its context menu and, unless the host gives its own,
// shows the view's messages in message boxes opened from the event loop.
// Everything else (records, modes, pictures) is set on View().
namespace qz {

// Shows a message in a message box opened once control is back in the event loop, never inside
// the handler that reports it (a pointer move may report an error many times a second).
[[nodiscard]] std::function<void(const std::string&)> QueuedMessageBox();

class BoardItem : public QGraphicsObject {
 public:
  // An item of width x height scene units; its view's timers come from services.
  explicit BoardItem(QSizeF size = {400, 400}, BoardViewServices services = {}, QGraphicsItem* parent = nullptr);
  ~BoardItem() override;

  [[nodiscard]] vg_board::TvgWQBoard& View() { return view_; }
  [[nodiscard]] drawing::BoardRenderer& Renderer() { return renderer_; }
  // The context menu last opened; none before the first or once it is gone.
  [[nodiscard]] QMenu* Menu() const { return menu_.opened; }

  // A new size: the view's control size, stone-picture bucket and board picture follow.
  void SetSize(QSizeF size);

  [[nodiscard]] QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  bool sceneEvent(QEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  // The view's context menu as a QMenu at the item's point on the screen of the scene's first
  // view; its items call the view.
  struct ItemMenu : IContextMenu {
    explicit ItemMenu(BoardItem& owner) : item(owner) {}
    void Popup(QPointF at, const std::string& firstCaption, const std::optional<std::string>& secondCaption) override;
    BoardItem& item;
    QPointer<QMenu> opened;
  };

  vg_board::TvgWQBoard view_;
  drawing::BoardRenderer renderer_{view_};
  ItemMenu menu_{*this};
};

}  // namespace qz
