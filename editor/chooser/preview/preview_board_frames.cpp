// The preview board's play-back positions and frame records: the positions and blocks are the
// board view's (BoardCore); the packed board always covers 19 lines, and a frame read back
// keeps the board's size and is not kept.
#include <algorithm>

#include "boardview/board_view_commands.h"
#include "editor/chooser/preview/preview_board.h"
#include "editor/chooser/preview/preview_renderer.h"

namespace qz::vg_boards_fordead {
namespace {

constexpr int kPackedSide = 19;
constexpr int kStoneCode = 16;

bool IsLetterCode(std::uint8_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

}  // namespace

void TvgWQBoard::DrawOutThings(std::string_view Ps) {
  // A text set up already is drawn again with its marks; a new one was drawn while set up.
  if (SetUpFromPathText(Ps)) Redraw();
}

void TvgWQBoard::writeBoardToImage(TSelfDefinedData& theImage) const {
  if (FBoardSize > kPackedSide)
    throw frames::FrameError("A board of " + std::to_string(FBoardSize) + " lines cannot be stored in a frame");
  TSqureBoard position;
  selfBoard->CopyOutBoard(position);
  TSqureBoard full = MakeSqureBoard(kPackedSide);
  for (int r = 0; r < FBoardSize; ++r)
    for (int c = 0; c < FBoardSize; ++c) full[r][c] = position[r][c];
  theImage = PackBoard95(full);
}

std::size_t TvgWQBoard::ReadFrameImageFromStream(std::string_view inStream) {
  std::size_t consumed = 0;
  const frames::FrameRecord frame = frames::ReadFrame(inStream, {}, &consumed);
  DrawOutBoardImage(frame.board);
  FShownFrame = ShownFrame{};
  DrawOutDSImage(frame.drawing);
  DrawOutPointsToImage(frame.drawings);
  DrawOutGraphImage(frame.graph);
  DrawOutCountNumImage(frame.counts);
  Redraw();
  return consumed;
}

void TvgWQBoard::DrawOutBoardImage(const TSelfDefinedData& inImage) {
  int side = 0;
  const TSqureBoard packed = UnpackBoard95(inImage, side);
  TSqureBoard position = MakeSqureBoard(FBoardSize);
  const int common = std::min(side, FBoardSize);
  for (int r = 0; r < common; ++r)
    for (int c = 0; c < common; ++c) position[r][c] = packed[r][c];
  selfBoard->AssignPosition(position);
}

void TvgWQBoard::DrawOutDSImage(const frames::FrameDrawing& inDrawing) {
  DrawingType = inDrawing.tool;
  FSegment.clear();
  MouseDownPos = MouseRealPos = {};
  if (inDrawing.points.empty()) return;
  MouseRealPos = inDrawing.points.back();
  if (inDrawing.tool == TDrawingType::tdFree)
    FSegment.assign(inDrawing.points.begin(), inDrawing.points.end() - 1);
  else
    MouseDownPos = inDrawing.points.front();
}

void TvgWQBoard::DrawOutPointsToImage(const std::vector<TDrawPoint>& inPoints) {
  if (!FShownFrame) FShownFrame = ShownFrame{};
  FShownFrame->drawings = inPoints;
}

void TvgWQBoard::DrawOutGraphImage(const std::vector<frames::FrameMark>& inGraph) {
  if (!FShownFrame) FShownFrame = ShownFrame{};
  FShownFrame->marks.clear();
  for (const frames::FrameMark& mark : inGraph) {
    const std::string xy = board_command::PointLetters(mark.column, mark.row);
    if (xy.empty()) continue;
    // Labels are lower-case letters; upper-case ones are choice letters, not drawn here.
    if (mark.code >= 'a' && mark.code <= 'z')
      FShownFrame->marks += static_cast<char>(mark.code) + xy;
    else if (!IsLetterCode(mark.code))
      FShownFrame->marks += static_cast<char>('0' + mark.code % kStoneCode) + xy;
  }
}

void TvgWQBoard::DrawOutCountNumImage(const std::optional<frames::FrameCounts>& inCounts) {
  FWriteCount = inCounts.has_value();
  NewNumericBoard.Clear();
  if (!inCounts) return;
  CountStart = inCounts->countStart;
  NewNumericBoard.lastNumber = inCounts->lastNumber;
  for (const frames::FrameNumber& entry : inCounts->entries)
    if (entry.column < FBoardSize && entry.row < FBoardSize)
      NewNumericBoard.StoreNumber(entry.column + 1, entry.row + 1, entry.number + inCounts->countStart);
}

}  // namespace qz::vg_boards_fordead
