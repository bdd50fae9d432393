#pragma once
#include <QGraphicsItem>
#include <QTimer>
#include <memory>
#include <string>

#include "boardview/board_view_host.h"
#include "boardview/item/board_item.h"
#include "boardview/item/indicator_item.h"

// What the editor's pages and the viewer add around the board item: timers that tick on Qt's
// event loop, and the indicator buttons the view moves and shows.
namespace qz::editor {

// A board-view timer over QTimer.
class QtBoardTimer final : public BoardTimer {
 public:
  QtBoardTimer(int intervalMs, std::function<void()> onTick);
  void SetEnabled(bool enabled) override;
  [[nodiscard]] bool Enabled() const override { return timer_.isActive(); }
  [[nodiscard]] int Interval() const override { return timer_.interval(); }

 private:
  QTimer timer_;
};

// Services of a board view inside the editor: Qt timers, errors swallowed.
[[nodiscard]] BoardViewServices EditorBoardServices();

// A board item with its three indicator buttons and a record attached, as both the board object
// and the viewer's board frame set it up: pictures from the packages, read when the board is
// first drawn; coordinates shown.
class HostedBoard {
 public:
  explicit HostedBoard(QGraphicsItem* parent);
  HostedBoard(const HostedBoard&) = delete;
  HostedBoard& operator=(const HostedBoard&) = delete;

  [[nodiscard]] BoardItem& Item() { return *item_; }
  [[nodiscard]] vg_board::TvgWQBoard& View() { return item_->View(); }
  [[nodiscard]] TAliasQipu& Record() { return *record_; }
  // Shows or hides the three indicators.
  void SetIndicatorsVisible(bool visible);
  // The largest square that fits the rectangle, centred in it. The board is drawn anew only when
  // its side changes; call it when the rectangle changes, never while painting.
  void FitInto(const QRectF& area);
  // Plays a clicked point's move text ("B[DD]"; "[WW]" is no move): trial marks a trial move.
  // True when it was played; a move the view refuses by raising changes nothing.
  bool PlayMove(const std::string& move, bool trial);
  // Clears the view and loads a record file when it exists; the last move of the main line shows.
  void LoadRecordFile(const std::string& path);

 private:
  std::unique_ptr<TAliasQipu> record_;  // outlives the item that shows it
  BoardItem* item_;                     // child of the parent
  IndicatorItem* indicator_;          // the move cursor under the pointer
  IndicatorItem* activeIndicator_;    // the small square on the last move
  IndicatorItem* activeIndicator1_;   // the ring around the last move
};

// The move text of a clicked point: "STEP " + xy becomes "B[xy]" or "W[xy]" by the stone mode
// (0 the colour to move, 1 black, 2 white); any other command gives an empty text.
[[nodiscard]] std::string MoveTextOfClick(const std::string& command, int stoneMode, int colourToMove);

}  // namespace qz::editor
