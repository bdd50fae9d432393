#pragma once
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the board view's core needs from the code around it: something that draws it, timers,
// the host's buttons and a place to show messages. The core holds no widget, so tests drive it
// with recording fakes, and the drawing code and the widget adaptor plug in here.
namespace qz {

// The drawing side of a board view. The core changes its state and then asks for one of these.
class BoardSurface {
 public:
  virtual ~BoardSurface() = default;
  // The view's redraw: a back-buffer render and repaint with DoubleBuffer, else a repaint.
  virtual void Redraw() = 0;
  // Repaints from what is drawn already.
  virtual void Repaint() = 0;
  // Rebuilds the board picture: background, coordinate labels, star points (with the view's
  // DeferPictures, at the next render).
  virtual void BuildBoardBitmap() = 0;
  // Renders the shown position into the back buffer.
  virtual void RenderBoard() = 0;
  // Follows a new control or board size (cell size, stone-picture bucket).
  virtual void Resize() = 0;
  // Reloads the stone pictures of the current set.
  virtual void LoadStoneSet() = 0;
  // Draws the coordinate labels and star points onto a board picture just filled with its
  // background.
  virtual void MarkBoardPicture(QImage& picture) = 0;
};

// One timer of the view. It calls the function it was made with on every tick while enabled.
class BoardTimer {
 public:
  virtual ~BoardTimer() = default;
  // Starts (true) or stops (false) the ticks.
  virtual void SetEnabled(bool enabled) = 0;
  [[nodiscard]] virtual bool Enabled() const = 0;
  // Milliseconds between ticks.
  [[nodiscard]] virtual int Interval() const = 0;
  // Starts the ticks again from a full interval, whether or not they were running.
  void Restart() {
    SetEnabled(false);
    SetEnabled(true);
  }
};

// Makes a disabled timer with its interval in milliseconds and its tick function.
using BoardTimerFactory = std::function<std::unique_ptr<BoardTimer>(int intervalMs, std::function<void()> onTick)>;

// The pointer button of a press or release.
enum class PointerButton { Left, Right, Other };

// The keys held during a press or release.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

// What the view does when its point indicator is clicked, pressed or released. Positions are
// on the button, in the view's pixels.
struct IndicatorHandlers {
  std::function<void()> click;
  std::function<void(PointerButton, KeyModifiers)> mouseDown;
  std::function<void(PointerButton, KeyModifiers, QPointF)> mouseUp;
};

// A button the host owns and lends to the view (point indicator, last-move markers); the view
// moves, sizes, shows and hides it, and binds its handlers to the point indicator.
class IndicatorButton {
 public:
  virtual ~IndicatorButton() = default;
  virtual void SetVisible(bool visible) = 0;
  [[nodiscard]] virtual bool Visible() const = 0;
  // Position and size in the view's pixels.
  virtual void SetBounds(const QRectF& bounds) = 0;
  [[nodiscard]] virtual QRectF Bounds() const = 0;
  // Puts the button in front of the board and the other buttons.
  virtual void BringToFront() = 0;
  // Whether a click handler is bound.
  [[nodiscard]] virtual bool HasClickHandler() const = 0;
  // Binds the handlers that are set; the others stay as they were.
  virtual void Bind(IndicatorHandlers handlers) = 0;
  // Drops the click handler.
  virtual void UnbindClick() = 0;
};

// The view's context menu of two items, which the host shows; choosing an item calls the view
// (MenuCurrentWorkClick for the first, MenuSelectPointClick for the second).
class IContextMenu {
 public:
  virtual ~IContextMenu() = default;
  // Opens the menu at a point in the view's pixels with the first item's caption and, when set,
  // the second item's; without it the second item is hidden.
  virtual void Popup(QPointF at, const std::string& firstCaption, const std::optional<std::string>& secondCaption) = 0;
};

// What a host gives a view when it creates one.
struct BoardViewServices {
  // Makes the view's timers; unset gives timers that tick only when told (ManualBoardTimer).
  BoardTimerFactory makeTimer;
  // Shows an error message to the user (the pointer handlers' "Error in …"); unset: none shown.
  std::function<void(const std::string&)> showMessage;
};

}  // namespace qz
