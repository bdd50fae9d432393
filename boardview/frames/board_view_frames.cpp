// The board view's frame records: writing what it shows, showing a frame read back, and the
// small queries that read the shown position.
#include <cmath>

#include "boardview/board_view.h"
#include "boardview/board_view_commands.h"
#include "record/text/record_text_writer.h"
#include "record/tree/sub_steps.h"

namespace qz::vg_board {
namespace {

// The kind digit is the remainder by 16: code 34 is 2 + 16 x 2, so kind 2 over stone value 2.
constexpr int kStoneCode = 16;

// A label or choice code: a letter of either case.
bool IsLetterCode(std::uint8_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

}  // namespace

// ---- writing ----

std::optional<frames::FrameCounts> TvgWQBoard::writeCountNumToImage() const {
  // Types 1 and 2 ask for numbers even when FWriteCount is off. Without a result the frame gets an
  // empty count block.
  if (!FWriteCount && FWriteCountType != 1 && FWriteCountType != 2) return std::nullopt;
  return MoveNumberEntries(FWriteCountType == 2);
}

// Hands over the packed board as raw bytes. The explicit length matters, because a zero byte in
// the data would end a plain C string.
void TvgWQBoard::WriteDataForJudge(std::string& inData) const {
  TSelfDefinedData board;
  writeBoardToImage(board);
  inData.assign(reinterpret_cast<const char*>(board.data()), board.size());
}

// ---- reading ----

std::size_t TvgWQBoard::ReadFrameImageFromStream(std::string_view inStream, bool ReDraw) {
  std::size_t consumed = 0;
  // Parsing comes before any change to the view, so a FrameError thrown here leaves the shown
  // position as it was.
  frames::FrameRecord frame =
      frames::ReadFrame(inStream, {.extras = BoardForYuyin, .emotionAnimation = JustReadStream}, &consumed);
  // Keeps the whole stream, including bytes after this frame; a redraw leaves the stored data
  // alone.
  if (!ReDraw) FCurrentDrawData.assign(inStream);
  const auto [lastX, lastY] = ShowFrame(std::move(frame));
  if (lastX == frames::kNoPoint) {
    // Each indicator may be null. FActiveX and FActiveY keep their earlier values when there is no
    // point to mark.
    for (IndicatorButton* button : {selfIndicator, selfActiveIndicator, selfActiveIndicator1})
      if (button) button->SetVisible(false);
  } else {
    FActiveX = lastX;
    FActiveY = lastY;
  }
  Redraw();
  if (lastX != frames::kNoPoint) PlaceFrameMarkers(lastX, lastY);
  return consumed;
}

// Reads with default options, so appended blocks are neither parsed nor counted in the returned
// size.
std::size_t TvgWQBoard::ReadFrameImageFromStreamForWork(std::string_view inStream) {
  std::size_t consumed = 0;
  const auto [lastX, lastY] = ShowFrame(frames::ReadFrame(inStream, {}, &consumed));
  if (selfActiveIndicator) {
    if (lastX == frames::kNoPoint) {
      selfActiveIndicator->SetVisible(false);
    } else {
      const double cell = std::min(width_, height_) / (FBoardSize + 1.0);
      // The box starts half a cell left of and above the point; with a cell of 30, point 4 gives a
      // left edge of 105 and a width of 10.
      selfActiveIndicator->SetBounds(QRectF(lastX * cell - cell / 2, lastY * cell - cell / 2, cell / 3, cell / 3));
      selfActiveIndicator->SetVisible(true);
    }
  }
  // Exercise frames are drawn into the back buffer only.
  if (DoubleBuffer() && Surface()) Surface()->RenderBoard();
  return consumed;
}

// The board goes first because it may change FBoardSize, which the range test and the emotion grid
// below depend on. Returns the point to mark, or kNoPoint twice.
std::pair<int, int> TvgWQBoard::ShowFrame(frames::FrameRecord frame) {
  DrawOutBoardImage(frame.board);
  ApplyFrameGraph(frame.graph);
  ApplyFrameCounts(frame.counts);
  if (BoardForYuyin) ApplyFrameExtras(frame.extras);
  int lastX = frame.lastX;
  int lastY = frame.lastY;
  // The marker points at the last move's stone; a point without a stone has nothing to mark.
  const bool onBoard = lastX >= 1 && lastX <= FBoardSize && lastY >= 1 && lastY <= FBoardSize;
  // The range test must come first, since At is then called only for points on the board; it takes
  // 0-based coordinates. FShownFrame still keeps the last move as it was read.
  if (!onBoard || selfBoard->At(lastX - 1, lastY - 1) == 0) lastX = lastY = frames::kNoPoint;
  FShownFrame = std::move(frame);
  FFramePending = true;
  return {lastX, lastY};
}

// The packed data carries its own side. A different size is set on the view, and on pu if there is
// one, before the position is assigned.
void TvgWQBoard::DrawOutBoardImage(const TSelfDefinedData& inImage) {
  int side = 0;
  const TSqureBoard position = UnpackBoard95(inImage, side);
  if (side != FBoardSize) {
    SetBoardSize(side);
    if (pu) pu->BoardSize = side;
  }
  selfBoard->AssignPosition(position);
}

// An empty graph clears only FFrameMarks; allchoose keeps its entries.
void TvgWQBoard::ApplyFrameGraph(const std::vector<frames::FrameMark>& graph) {
  FFrameMarks.clear();
  if (graph.empty()) return;
  allchoose.fill({});
  std::size_t slot = 0;
  for (const frames::FrameMark& mark : graph) {
    const std::string xy = board_command::PointLetters(mark.column, mark.row);
    if (xy.empty()) continue;
    if (IsLetterCode(mark.code)) {
      const char letter = static_cast<char>(mark.code);
      FFrameMarks += letter + xy;
      // For letter A on a point written "dd", FFrameMarks gains "Add" and allchoose gets "dd`A".
      // When allchoose is full, further letters go to FFrameMarks only.
      if (slot < allchoose.size()) allchoose[slot++] = xy + "`" + letter;
    } else {
      FFrameMarks += static_cast<char>('0' + mark.code % kStoneCode) + xy;
    }
  }
}

// The block does not store which count type wrote it, so a frame with numbers always shows as type
// 1. A block without entries still switches counting on but leaves NewNumericBoard untouched.
void TvgWQBoard::ApplyFrameCounts(const std::optional<frames::FrameCounts>& counts) {
  FWriteCount = counts.has_value();
  FWriteCountType = counts ? 1 : 0;
  if (!counts || counts->entries.empty()) return;
  NewNumericBoard.Clear();
  NewNumericBoard.lastNumber = counts->lastNumber;
  for (const frames::FrameNumber& entry : counts->entries)
    NewNumericBoard.StoreNumber(entry.column + 1, entry.row + 1, entry.number);
  BringToFront(ViewLayer::NumericLayer);
}

// An absent block leaves its earlier state in place, except the emotion animation, which is
// cleared.
void TvgWQBoard::ApplyFrameExtras(const frames::FrameExtras& extras) {
  if (extras.judge) {
    // The outer optional says the block was there, the inner one whether it holds a result.
    if (const auto& judge = *extras.judge) {
      int side = 0;
      Overlays.MuBoard = UnpackBoard95(judge->territory, side);
      Overlays.FinalBoard = UnpackBoard95(judge->finalBoard, side);
      // The tenths travel separately: 180 and 5 give 180.5.
      Send(board_command::JudgeResult(judge->blackCount, judge->whiteCount + judge->whiteTenths / 10.0));
    } else {
      Send(std::string(board_command::kNoJudgeResult));
      ClearJudgeData();
    }
  }
  if (extras.ownership) SelfAN = *extras.ownership;
  if (extras.emotions) {
    Overlays.EmotionBoard = *extras.emotions;
    SetEMOType(extras.emotions->empty() ? 0 : 1);
  }
  if (extras.aiSteps) {
    AllAISteps.clear();
    for (const frames::FrameAIStep& step : *extras.aiSteps) AllAISteps.push_back({step.x, step.y, step.value});
  }
  if (!extras.emotionAnimation) {
    Overlays.EmoAniBoard.clear();
    return;
  }
  // Starts from zeros at the current board size, so points the frame does not name have no value.
  // Entries off the board or not above 0 are dropped.
  Overlays.EmoAniBoard.assign(FBoardSize, TSingleIntLine(FBoardSize, 0));
  for (const frames::FrameEmotion& entry : *extras.emotionAnimation)
    if (entry.column < FBoardSize && entry.row < FBoardSize && entry.value > 0)
      Overlays.EmoAniBoard[entry.column][entry.row] = entry.value;
}

void TvgWQBoard::PlaceFrameMarkers(int lastX, int lastY) {
  const double cell = std::min(width_, height_) / (FBoardSize + 1.0);
  if (FWriteCount || FEMOType != 0 || FWriteCountType != 0) {
    ShowMoveMarker(true, QRectF(cell * lastX - cell / 2, cell * lastY - cell / 2, cell / 3, cell / 3));
    return;
  }
  // Without FShowCor the marker moves half a cell left and up. With a cell of 42 and point (4, 4)
  // the corner is (154, 152) with it and (133, 131) without.
  const QPointF corner = FShowCor ? QPointF(cell * lastX - cell / 3, cell * lastY - 8 * cell / 21)
                                  : QPointF((lastX - 1) * cell - cell / 3 + cell / 2, (lastY - 1) * cell - 8 * cell / 21 + cell / 2);
  ShowMoveMarker(false, QRectF(corner, QSizeF(2 * cell / 3, 2 * cell / 3)));
}

// ---- queries ----

std::uint8_t TvgWQBoard::GetStepValue(int row, int column) const { return selfBoard->At(column, row); }

int TvgWQBoard::GetDrawingCount() const { return static_cast<int>(writePointsToImage().size()); }

// Starts at the node after the current one, so the current move is left out. pu must not be null;
// GetZhengjie checks that first.
std::string TvgWQBoard::MovesAfterCurrent() const {
  std::string moves;
  if (const TSteps* line = pu->Content().CurrentSub())
    if (const TStepNode* current = line->CurrentNode())
      for (const TStepNode* node = current->nextNode(); node; node = node->nextNode())
        moves += SgfString(*node, pu->TextStyle());
  return moves;
}

std::string TvgWQBoard::GetZhengjie() {
  if (!pu) return {};
  std::string result;
  // MovesAfterCurrent reads whichever line is current, so the switch has to succeed before it is
  // called.
  if (pu->SwitchToMainSolve()) result += "{" + MovesAfterCurrent() + "}";
  if (pu->SwitchToRef()) result += pu->GetRefZhengjie();
  // Runs whether or not the earlier switches succeeded, so the call ends with a switch to the main
  // line.
  pu->SwitchToMain();
  return result;
}

}  // namespace qz::vg_board
