// The board view: what a click on a point does in the standard, research and counting modes.
#include "boardview/board_view.h"
#include "boardview/board_view_commands.h"

namespace qz::vg_board {
namespace {

constexpr int kAskingWay = 0;  // any path but the replay path asks the repetition question

}  // namespace

// Without a record or a current node the colour passed on is 0, and black moves.
std::uint8_t TvgWQBoard::AlternateColour() const {
  const TStepNode* current = pu ? pu->GetCurrentStep() : nullptr;
  return OpponentOf(current ? current->GetColor() : 0);
}

// Tests the clicked point in CurX and CurY, which count from 1 while the board counts from 0.
// Callers check OnBoard first, so neither index goes below 0.
bool TvgWQBoard::Accepts(std::uint8_t colour) {
  return selfBoard->inStepCheck(CurX - 1, CurY - 1, colour, kAskingWay);
}

// True means the click was used up by stepping to a move already in the record, so the caller must
// not propose it again.
bool TvgWQBoard::SelectContinuation(std::string_view point, bool numbersInVariation) {
  if (!MoveToContinuation(point)) return false;
  if (numbersInVariation && pu->checkIfInBranch()) {
    FWriteCount = true;
    Redraw();
  }
  Send(std::string(board_command::kPositionChanged));
  return true;
}

std::string TvgWQBoard::ClickedPoint() const { return BoardIndexToLetter(CurX) + std::to_string(CurY); }

bool TvgWQBoard::OnBoard(int column, int row) const {
  return column >= 1 && row >= 1 && column <= FBoardSize && row <= FBoardSize;
}

void TvgWQBoard::IndicatorClick() {
  if (!OnBoard(CurX, CurY)) return;
  if (BoardForWork) {
    IndicatorClickForHomework();
    return;
  }
  if (BoardForYanjiu) {
    ResearchClick();
    return;
  }
  if (BoardForZuoYe) {
    ExerciseClick();
    return;
  }
  if (FBoardType == TAliasBoardType::taBTCalc) return;  // counting clicks come through CountingClick
  StandardClick();
}

// Unless OnceReciveStep is set, a move takes two clicks on one point. From a count of 1, the first
// click on D4 stores its letters and raises the count to 2, and the second finds the same letters
// and goes on. A second click elsewhere stores that point and sets the count back to 1. The move
// is only proposed to the host; no stone is placed here.
void TvgWQBoard::StandardClick() {
  const std::string xy = board_command::PointLetters(CurX, CurY);
  if (!OnceReciveStep) {
    if (indicatorCount < 2) {
      if (selfIndicator) selfIndicator->SetVisible(NowShowMoveIndicator);
      LastClickCor = xy;
      ++indicatorCount;
      return;
    }
    if (xy != LastClickCor) {
      indicatorCount = 1;
      LastClickCor = xy;
      return;
    }
  }
  // Reset before the outcome is known, so a refused point also needs two clicks again.
  LastClickCor.clear();
  indicatorCount = 1;
  FHelpArray.clear();
  if (SelectContinuation(ClickedPoint(), true)) return;
  if (NowShiftClicked) return;
  const auto stoneType = static_cast<std::uint8_t>(addStonetype);
  if (BoardForYuyin) {
    const std::uint8_t colour = stoneType != 0  ? stoneType
                                : NowIsFirstStep ? (FirstIsBlack ? kBlackStone : kWhiteStone)
                                                 : AlternateColour();
    if (!Accepts(colour)) return;
    // Cleared only after the point is accepted; a refused first click keeps the opening colour for
    // the next try.
    NowIsFirstStep = false;
  } else {
    const std::uint8_t colour = stoneType != 0 ? stoneType : AlternateColour();
    if (ConfirmingMoves() || !Accepts(colour)) return;
  }
  StepSended = true;
  Send(board_command::Step(xy));
  HideIndicator();
}

// One click is enough here. A fixed colour in addStonetype skips the search for a continuation, so
// the move is proposed even where the record already has one.
void TvgWQBoard::ResearchClick() {
  if (!CanClick || FBoardType == TAliasBoardType::taBTCalc) return;
  if (!OnBoard(CurX, CurY)) return;
  indicatorCount = 1;
  const std::string xy = board_command::PointLetters(CurX, CurY);
  if (addStonetype == 0 && SelectContinuation(ClickedPoint(), false)) return;
  if (NowShiftClicked) return;
  std::uint8_t colour = static_cast<std::uint8_t>(addStonetype);
  if (colour == 0) {
    const TStepNode* current = pu ? pu->GetCurrentStep() : nullptr;
    const bool insideTheGame = current && (current->preNode() || pu->checkIfInBranch());
    // GetFirstColor gives -1 for an empty record; like any colour but black, black answers it.
    const int first = pu ? pu->GetFirstColor() : 0;
    // At a start node outside a branch the first colour of the record stands in for the node's
    // own: a first colour of 1 (black) gives white. The -1 of an empty record becomes 255 in the
    // cast and gives black.
    colour = OpponentOf(insideTheGame ? current->GetColor() : static_cast<std::uint8_t>(first));
  }
  if (Accepts(colour)) Send(board_command::Step(xy));
}

// Takes its point as arguments and stores it as the current one. The board decides the text: a
// stone sends STONE, an empty point UNDOR. Nothing on the board changes here.
void TvgWQBoard::CountingClick(int column, int row) {
  if (FBoardType != TAliasBoardType::taBTCalc) return;
  if (!OnBoard(column, row)) return;
  CurX = column;
  CurY = row;
  const std::string xy = board_command::PointLetters(column, row);
  Send(selfBoard->At(column - 1, row - 1) != kEmptyPoint ? board_command::MarkDead(xy) : board_command::RestoreDead(xy));
}

}  // namespace qz::vg_board
