#include "editor/document/board_host.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qz::editor {

QtBoardTimer::QtBoardTimer(int intervalMs, std::function<void()> onTick) {
  timer_.setInterval(intervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
}

void QtBoardTimer::SetEnabled(bool enabled) {
  if (enabled) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

BoardViewServices EditorBoardServices() {
  BoardViewServices services;
  services.makeTimer = [](int intervalMs, std::function<void()> onTick) -> std::unique_ptr<BoardTimer> {
    return std::make_unique<QtBoardTimer>(intervalMs, std::move(onTick));
  };
  return services;
}

namespace {

// The looks of an indicator button.
enum class IndicatorStyle { MoveCursor, NewIndicator, CurStone };

// Paints an indicator button of the given looks into its rectangle.
void PaintIndicator(QPainter* painter, const QRectF& bounds, IndicatorStyle style) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF box = bounds.adjusted(1, 1, -1, -1);
  switch (style) {
    case IndicatorStyle::MoveCursor:  // a translucent frame under the pointer
      painter->setPen(QPen(QColor(30, 90, 200, 200), 2));
      painter->setBrush(QColor(30, 90, 200, 40));
      painter->drawRoundedRect(box, 3, 3);
      break;
    case IndicatorStyle::NewIndicator:  // a small red square on the last move
      painter->setPen(Qt::NoPen);
      painter->setBrush(QColor(220, 30, 30));
      painter->drawRect(QRectF(box.center() - QPointF(box.width() / 6, box.height() / 6), box.size() / 3));
      break;
    case IndicatorStyle::CurStone:  // a red ring around the last move
      painter->setPen(QPen(QColor(220, 30, 30), 2));
      painter->setBrush(Qt::NoBrush);
      painter->drawEllipse(box);
      break;
  }
  painter->restore();
}

// A hidden indicator button on the board item, painted in the given looks. It takes no mouse
// button: presses fall through to the board item beneath, so the page object that holds the board
// decides whether a press edits the board or moves the object.
IndicatorItem* MakeIndicator(QGraphicsItem* boardItem, IndicatorStyle style) {
  auto* indicator = new IndicatorItem(boardItem);
  indicator->setAcceptedMouseButtons(Qt::NoButton);
  indicator->onPaint = [style](QPainter& painter, const QRectF& bounds) { PaintIndicator(&painter, bounds, style); };
  indicator->SetVisible(false);
  return indicator;
}

}  // namespace

HostedBoard::HostedBoard(QGraphicsItem* parent)
    : record_(std::make_unique<TAliasQipu>()), item_(new BoardItem({250, 250}, EditorBoardServices(), parent)) {
  auto& view = item_->View();
  view.DatMode = true;
  // A page read only to be listed or saved draws none of its boards.
  view.DeferPictures = true;
  view.SetShowCor(true);
  indicator_ = MakeIndicator(item_, IndicatorStyle::MoveCursor);
  view.NowShowMoveIndicator = true;
  view.selfIndicator = indicator_;
  view.pu = record_.get();
  record_->BoardSize = view.BoardSize();
  activeIndicator_ = MakeIndicator(item_, IndicatorStyle::NewIndicator);
  activeIndicator1_ = MakeIndicator(item_, IndicatorStyle::CurStone);
  view.selfActiveIndicator = activeIndicator_;
  view.selfActiveIndicator1 = activeIndicator1_;
  view.ShowIndicator(true);
  view.refreshBoard();
}

void HostedBoard::SetIndicatorsVisible(bool visible) {
  for (IndicatorItem* indicator : {indicator_, activeIndicator_, activeIndicator1_}) indicator->SetVisible(visible);
}

void HostedBoard::FitInto(const QRectF& area) {
  // The view keeps its size in single precision: sides compare there, within a hundredth of a
  // unit, so a side that single precision cannot hold exactly is not set again and again.
  constexpr float kSameSide = 0.01f;
  const auto side = static_cast<float>(std::max<qreal>(1, std::min(area.width(), area.height())));
  item_->setPos(area.x() + (area.width() - side) / 2, area.y() + (area.height() - side) / 2);
  auto& view = item_->View();
  if (std::abs(view.Width() - side) > kSameSide || std::abs(view.Height() - side) > kSameSide) {
    item_->SetSize({side, side});
  }
}

bool HostedBoard::PlayMove(const std::string& move, bool trial) {
  if (move.empty() || move.find("[WW]") != std::string::npos) return false;
  auto& view = item_->View();
  try {
    if (trial) {
      view.ReceiveStepEx(move);
    } else {
      view.ReceiveStep(move, false);
    }
    if (!view.CurrentDeadString.empty()) view.ShowDeadqizi(view.CurrentDeadString);
  } catch (const std::exception&) {
    return false;  // the board keeps its state
  }
  return true;
}

void HostedBoard::LoadRecordFile(const std::string& path) {
  auto& view = item_->View();
  view.Clear();
  if (!path.empty() && std::filesystem::is_regular_file(path)) {
    try {
      record_->LoadFromFile(path);
    } catch (const std::exception&) {
      view.Clear();  // a damaged record shows an empty board
    }
  }
  view.GotoStep(-5);
}

std::string MoveTextOfClick(const std::string& command, int stoneMode, int colourToMove) {
  if (!command.starts_with("STEP ")) return {};
  const std::string point = command.substr(command.find(' ') + 1);
  const bool black = stoneMode == 1 || (stoneMode == 0 && colourToMove == 1);
  return (black ? "B[" : "W[") + point + "]";
}

}  // namespace qz::editor
