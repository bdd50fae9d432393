#pragma once
#include <QGraphicsObject>
#include <QVariantAnimation>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "editor/document/board_host.h"
#include "editor/viewer/free_draw_panel.h"
#include "editor/viewer/skin_button.h"

class QGraphicsProxyWidget;
class QGraphicsSimpleTextItem;
class QSlider;
class QPushButton;

namespace qz::editor {

// The viewer's large board: a record opened from a board of the handout, shown in a rounded box
// that scales in over a translucent cover. The teacher steps through the moves, tries moves of a
// chosen colour, marks the board and draws on it freely.
class TBoardShowFrame final : public QGraphicsObject {
  Q_OBJECT

 public:
  // The buttons of the bottom bar.
  enum class Tool {
    Line, Circle, Rectangle,                                        // drawing while pressed
    MarkCircle, MarkTriangle, MarkCross, MarkSlantedCross, MarkRectangle,  // marks while pressed
    Letter, FreeDraw,                                                // letters, free drawing
    First, BackTen, Back, Forward, ForwardTen, Last, Undo, Stone,   // one-shot
  };

  explicit TBoardShowFrame(QGraphicsItem* parent = nullptr);
  ~TBoardShowFrame() override;

  [[nodiscard]] vg_board::TvgWQBoard& Board() { return board_->View(); }
  [[nodiscard]] TAliasQipu& Record() { return board_->Record(); }
  // Shows a record file (an empty board when it is missing) at its last move, scaling in.
  void LoadDataToFrame(const std::string& recordPath);
  // The frame covers this rectangle; the box is a square of its height less 10.
  void SetArea(const QRectF& area);

  // The board view's command sink: "1" updates the move counter, a clicked point is answered with
  // a move of the stone mode and tried on the board.
  void OnBoardCommand(std::string& command);

  [[nodiscard]] SkinButton* Button(Tool tool) const { return buttons_.at(tool); }
  [[nodiscard]] QString HintText() const;
  [[nodiscard]] int CurHeibai() const { return curHeibai_; }
  [[nodiscard]] FreeDrawPanel& FreeDraw() { return *freeDraw_; }
  [[nodiscard]] bool ToolWindowVisible() const;
  [[nodiscard]] QGraphicsRectItem* Box() const { return box_; }
  [[nodiscard]] QVariantAnimation& ScaleAnimation() { return scaleIn_; }
  // The free-drawing tool window's controls.
  [[nodiscard]] QSlider& PenWidth() { return *penWidth_; }
  void SetPenColour(const QColor& colour);
  // The title bar's close: hides the frame, clears the drawing, calls OnClose.
  void CloseFrame();

  std::function<void()> OnClose;

  [[nodiscard]] QRectF boundingRect() const override { return area_; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  // A press on the cover around the box only hides the frame.
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  void MakeButtons();
  void MakeToolWindow();
  void Layout();
  void PlaceBox(qreal scale);
  // Every tool released but `kept`, drawing hidden, normal mode and stone type 0.
  void Reset(SkinButton* kept);
  void OnTool(Tool tool);
  void ShowWriteCount();

  QRectF area_;
  QGraphicsRectItem* box_;  // the rounded box holding title, board and bar
  QGraphicsSimpleTextItem* hint_;
  SkinButton* closeButton_;
  std::unique_ptr<HostedBoard> board_;
  FreeDrawPanel* freeDraw_;
  QGraphicsRectItem* drawDrag_;  // the movable free-drawing tool window
  QSlider* penWidth_ = nullptr;
  QPushButton* colourButton_ = nullptr;
  QColor penColour_ = Qt::red;
  std::map<Tool, SkinButton*> buttons_;
  QVariantAnimation scaleIn_;
  int currentColor_ = 1;
  int curHeibai_ = 0;
  bool currentIfWriteCount_ = false;
};

}  // namespace qz::editor
