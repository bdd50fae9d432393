/*
 * Takes single moves and whole positions into the judging board and gives the position back as a
 * square of colours. Moves are sorted by row code first, then by board bounds and colour, and what
 * remains goes to the inherited rules. Feeding a position validates it, drops the old analysis,
 * and only then replaces the stones and resets the turn state. Readers get a cached copy that
 * follows the stones, and the closing functions read the verdicts held by the loose patterns.
 */
#include "judger/judging_board.h"

#include <algorithm>
#include <string>

#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_collection.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/groups/twines.h"
#include "judger/analysis/areas/valued_area.h"
#include "judger/judge_error.h"
#include "record/rules/handicap_points.h"

namespace qz {
namespace {

constexpr int kNineLineHandicapEdge = 2;
constexpr int kHandicapEdge = 3;
// A row code of a stoneless marker the judging board accepts, beside the rules board's 250..253.
constexpr int kMarkerRow255 = 255;

bool IsStoneColour(std::uint8_t colour) { return colour == kBlackStone || colour == kWhiteStone; }

int CheckedJudgeSize(int inSize) {
  if (inSize < 1 || inSize > kMaxBoardSize)
    throw JudgeError("The judging board cannot have " + std::to_string(inSize) + " lines (1 to " +
                     std::to_string(kMaxBoardSize) + ")");
  return inSize;
}

}  // namespace

void CheckJudgeBoard(const TSqureBoard& board) {
  // The size is compared before the cast to int, and the call serves only for its throw. An empty
  // board skips the loop below and passes.
  if (board.size() > static_cast<std::size_t>(kMaxBoardSize)) CheckedJudgeSize(static_cast<int>(board.size()));
  for (const TSingleLine& row : board) {
    if (row.size() != board.size()) throw JudgeError("The board to judge is not square");
    for (std::uint8_t value : row)
      if (value > kWhiteStone) throw JudgeError("The board to judge holds a value that is no stone colour");
  }
}

// Checking inside the initialiser makes a bad size throw before the base class is built.
TAIaliasRealBoard::TAIaliasRealBoard(int inSize) : TaliasRealBoard(CheckedJudgeSize(inSize)) {}

TAIaliasRealBoard::~TAIaliasRealBoard() = default;

bool TAIaliasRealBoard::inStep(int x, int y, std::uint8_t inColor, int theWay) {
  // This test must come first: the handicap row 251 lies inside the marker range 250 to 253 and
  // would otherwise be accepted without laying out stones. For example, x 4 with y 251 asks for
  // four stones.
  if (y == kHandicapRow) return PlaceHandicap(x, inColor);
  if ((y >= kFirstMarkerRow && y <= kLastMarkerRow) || y == kMarkerRow255) {
    recordString.clear();
    return true;
  }
  // Both sides are tested: a coordinate a caller computed as 0 - 1 is as far off the board as
  // one beyond the last line.
  if (!grid_.OnBoard(x, y)) {
    Send("Error");
    return false;
  }
  if (!IsStoneColour(inColor)) return false;
  return PlayStone(x, y, inColor, theWay, PlacementNotice::Silent);
}

bool TAIaliasRealBoard::inStepCheck(int x, int y, std::uint8_t inColor, int /*theWay: every path asks*/) {
  // Row 251 answers true here without asking whether a layout exists. Row 255 is not in this
  // range, so it falls through to the board test and is refused.
  if (y >= kFirstMarkerRow && y <= kLastMarkerRow) return true;
  if (!grid_.OnBoard(x, y)) {
    Send("Error");
    return false;
  }
  if (!IsStoneColour(inColor)) return false;
  return TryStone(x, y, inColor);
}

bool TAIaliasRealBoard::PlaceHandicap(int stones, std::uint8_t inColor) {
  recordString.clear();
  if (!IsStoneColour(inColor)) return false;
  HandicapLayout layout;
  const int side = BoardSize();
  const int edge = side == kSmallestJudgeHandicapBoard ? kNineLineHandicapEdge : kHandicapEdge;
  // The size test short-circuits, so no layout is requested for a board under 9 lines. A refusal
  // comes before the first stone is set and leaves the grid as it was.
  if (side < kSmallestJudgeHandicapBoard || !HandicapPoints(side, stones, edge, layout)) {
    Send("1");
    return false;
  }
  for (int i = 0; i < layout.count; ++i) {
    const TPoint point = layout.points[static_cast<std::size_t>(i)];
    // Stones go straight into the grid: no capture or liberty rule runs, and CurrentColor does not
    // change.
    grid_.Set(point.x, point.y, inColor);
  }
  isCleared = false;
  return true;
}

void TAIaliasRealBoard::FreeAnalysis() {
  Dragons.clear();
  ValuedBlocks.clear();
  LoosePatterns.clear();
  GroupList.clear();
  TWinesList.clear();
  // Reset rather than cleared, so that "not listed yet" stays distinct from a list with no live
  // patterns.
  LivePatterns.reset();
  LastNotLiveB.clear();
  LastNotLiveW.clear();
}

void TAIaliasRealBoard::FeedPureBoard(const TSqureBoard& inBoard) {
  if (inBoard.empty()) return;
  // Must stay ahead of the first change, because a throw after FreeAnalysis would leave the old
  // stones without their analysis.
  CheckJudgeBoard(inBoard);
  // The lists go first: their objects may still read the old position while they are freed.
  FreeAnalysis();
  LivingByCapture.clear();
  BackUpBigValue.clear();
  RemovedString.clear();
  const int side = static_cast<int>(inBoard.size());
  grid_ = StoneGrid(side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      grid_.Set(x, y, inBoard[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
  ClearBigValue();
  CurrentColor = 1;
  recordString.clear();
  RuleType = 0;
  isCleared = true;
}

const TSqureBoard& TAIaliasRealBoard::Board() const {
  // The analysis reads the board far more often than the stones change: copy only on a change.
  if (boardGrid_ && boardGrid_->SameStones(grid_) && board_.size() == static_cast<std::size_t>(BoardSize()))
    return board_;
  // Storage is replaced only when the size differs. Otherwise the same square is overwritten, so a
  // reference obtained earlier shows the new stones; a caller that needs the old position must
  // copy it.
  if (board_.size() != static_cast<std::size_t>(BoardSize())) board_ = MakeSqureBoard(BoardSize());
  grid_.CopyTo(board_);
  boardGrid_ = grid_;
  return board_;
}

void TAIaliasRealBoard::CollectStoneGroup(int x, int y, TPointSet& points, const TSqureBoard& board,
                                          int colour) const {
  TPointSet none;
  CollectGroup(x, y, colour, none, points, board, BoardSize());
}

void TAIaliasRealBoard::WritePointsToBoard(const TPointSet& points, TSqureBoard& board, int value) {
  MarkPointsOnBoard(points, board, value);
}

void TAIaliasRealBoard::ClearBigValue() {
  // Only the values are zeroed; the square keeps its dimensions, even when a position of another
  // size has just been fed.
  for (TSingleSmallInt& row : BigValue) std::fill(row.begin(), row.end(), 0);
}

}  // namespace qz

namespace qz {

void TAIaliasRealBoard::OutPutNewBoard(TSqureBoard& OutBoard) {
  // Undecided patterns are written like live ones. OutBoard is not cleared first, so the points of
  // dead patterns keep whatever the caller put there.
  for (const auto& pattern : LoosePatterns)
    if (pattern->Live() != TLiveStatus::LSDead) MarkPointsOnBoard(pattern->Pattern(), OutBoard, pattern->Color());
}

bool TAIaliasRealBoard::CheckDeadExists() {
  // Stops at the first dead pattern; an empty list answers false.
  return std::any_of(LoosePatterns.begin(), LoosePatterns.end(),
                     [](const auto& pattern) { return pattern->Live() == TLiveStatus::LSDead; });
}

}  // namespace qz
