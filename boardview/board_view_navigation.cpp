// The board view: the host's answers, overlays, clearing, hints and choices.
#include "boardview/board_view.h"
#include "platform/text.h"
#include "record/tree/move_text.h"
#include "record/package/quoted_token.h"
#include "record/tree/sub_steps.h"

namespace qz::vg_board {
namespace {

// Takes the host's moves into the record, fills and clears the overlays drawn over the position,
// empties the view, and handles hints and choices. ReceiveStep and ReceiveStepEx both end in
// AcceptStep, which checks the text, adds the move to the record and then shows it through
// GotoStep where the mode calls for that. The overlay setters ignore an empty board, and the
// clearing helpers reset only boards that exist. The record may be absent, so methods that use it
// test pu first.
constexpr int kStay = 0;          // the step code that moves nowhere
constexpr int kToLineEnd = -5;    // the step code of the end of the line
constexpr int kOverlaySide = 19;  // cleared teaching overlays are 19 x 19 whatever the size

// The move of a move text when it is one the board can take: a pass, a handicap node, or a
// point of an n-line board.
std::optional<TMoveOfText> BoardMove(std::string_view text, TNodeTextStyle style, int n) {
  const std::optional<TMoveOfText> move = ParseMoveText(text, style);
  if (!move) return std::nullopt;
  // Passes and handicap nodes have rows beyond the last point row, so they must leave before the
  // range test, which would refuse them.
  if (move->y > kLastPointRow) return move;
  // On a 9-line board column 10 is refused, though a 19-line board takes it.
  if (move->x < 1 || move->y < 1 || move->x > n || move->y > n) return std::nullopt;
  return move;
}

// Whether a received move leaves a shape to store: passes and handicap nodes do not.
bool MovesAStone(std::string_view text) {
  // Reads the third character without a length test; AcceptStep calls this only for a text
  // BoardMove has accepted.
  const char third = text[2];
  return third != 'W' && third != 'Z' && third != 'w' && third != 'z';
}

// Sets every value of an existing board to value on side x side points.
void ResetIfPresent(TSqureBoard& board, std::uint8_t value, int side = kOverlaySide) {
  // An empty board stays empty, so clearing never creates an overlay that was not set.
  if (!board.empty()) board.assign(side, TSingleLine(side, value));
}

}  // namespace

// ---- the host's answers ----

void TvgWQBoard::ReceiveStep(std::string_view inStr, bool shouldCheck) { AcceptStep(inStr, shouldCheck, false); }

void TvgWQBoard::ReceiveStepEx(std::string_view inStr) { AcceptStep(inStr, false, true); }

// Adds the move in one of three ways: at the end of the top line it is appended and shown, in play
// mode it is appended while the view stays where it is, and otherwise it is added at the current
// node. Empty or unusable text changes nothing.
void TvgWQBoard::AcceptStep(std::string_view inStr, bool shouldCheck, bool trial) {
  const std::string_view text = TrimView(inStr);
  if (!pu || text.empty()) return;
  const std::optional<TMoveOfText> move = BoardMove(text, pu->TextStyle(), FBoardSize);
  if (!move) return;
  CurrentDeadString.clear();
  const auto markTrial = [trial](TStepNode* node) {
    if (node && trial) node->Tag = kTrialMoveTag;
  };
  const TStepNode* current = pu->GetCurrentStep();
  // True for a record with no current node, or when that node is the last of a line whose parent
  // has no parent, that is, not inside a variation.
  const bool endOfTopLine = !current || (!current->nextNode() && !current->parent()->parent());
  if (endOfTopLine) {
    markTrial(pu->AddToLast(text));
    GotoStep(kToLineEnd);
    if (!trial) {
      const TStepNode* shown = pu->GetCurrentStep();
      const bool onBoard = shown && shown->YValue() <= kLastPointRow;
      // The pair marks the move to check; -1 stands for none, as after a pass or when no check was
      // asked. A trial move leaves the earlier mark.
      FLastCheckX = shouldCheck && onBoard ? shown->XValue() : -1;
      FLastCheckY = shouldCheck && onBoard ? shown->YValue() : -1;
    }
  } else if (BoardForPlay) {
    markTrial(pu->AddToLast(text));
  } else {
    markTrial(pu->AddStep(move->x, move->y, move->color));
    AddBoardShapeString(getCurrentBoardShape());
    GotoStep(kStay);
    // Returns here, so StepSended keeps its value for a move added at the current node.
    return;
  }
  if (MovesAStone(text)) AddBoardShapeString(getCurrentBoardShape());
  StepSended = false;
}

// Deleting can change the current node, so the board is built again from the record: a path that
// is not empty is replayed, and at the initial position the stones are cleared.
void TvgWQBoard::DeleteCurrentSub_New() {
  if (!pu) return;
  pu->DeleteCurrentSub_New();
  KeepBoardForDraw();
  const TStepNode* current = pu->GetCurrentStep();
  const std::string path = PathToCurrent();
  if (!path.empty()) {
    ReplayPath(path, false);
    Renumber(current);
    Redraw();
  }
  if (pu->isOnInit) {
    selfBoard->clear();
    Renumber(current);
    Redraw();
  }
}

void TvgWQBoard::refreshBoard() {
  if (Width() * Height() <= 0) return;
  BoardSurface* surface = Surface();
  if (!surface) return;
  surface->BuildBoardBitmap();
  surface->Repaint();
  if (FDoubleBuffer) surface->RenderBoard();
  else surface->Redraw();
}

// ---- overlays ----

void TvgWQBoard::AssignOriBoard(const TSqureBoard& inBoard) {
  // Changes only the position shown; the record is not touched.
  if (inBoard.empty()) return;
  selfBoard->AssignPosition(inBoard);
  Redraw();
}

// Stores without redrawing, so the change shows with the next drawing.
void TvgWQBoard::AssignMuBoard(const TSqureBoard& inBoard) {
  if (!inBoard.empty()) Overlays.MuBoard = inBoard;
}

// Shared by five overlays. With double buffering a repaint follows the redraw.
void TvgWQBoard::AssignOverlay(TSqureBoard& board, const TSqureBoard& inBoard) {
  if (inBoard.empty()) return;
  board = inBoard;
  Redraw();
  if (FDoubleBuffer) Repaint();
}

void TvgWQBoard::AssignFinalBoard(const TSqureBoard& inBoard) { AssignOverlay(Overlays.FinalBoard, inBoard); }

void TvgWQBoard::AssignSmartBoard(const TSqureBoard& inBoard) { AssignOverlay(Overlays.SmartBoard, inBoard); }

void TvgWQBoard::AssignLightsBoard(const TSqureBoard& inBoard) { AssignOverlay(Overlays.LightsBoard, inBoard); }

void TvgWQBoard::AssignAnswerBoard(const TSqureBoard& inBoard) { AssignOverlay(Overlays.AnswerBoard, inBoard); }

void TvgWQBoard::AssignStepOrderBoard(const TSqureBoard& inBoard) {
  AssignOverlay(Overlays.StepInOrderBoard, inBoard);
}

void TvgWQBoard::AssignEmotionBoard(const TSqureInt& inBoard) {
  if (inBoard.empty()) return;
  Overlays.EmotionBoard = inBoard;
  Repaint();
}

void TvgWQBoard::ClearJudge() {
  ClearJudgeData();
  Redraw();
}

void TvgWQBoard::ClearJudgeData() {
  // The judge boards take the view's size, so that every point of the board is covered.
  ResetIfPresent(Overlays.FinalBoard, 1, FBoardSize);
  ResetIfPresent(Overlays.MuBoard, 0, FBoardSize);
}

void TvgWQBoard::ClearLights() { ResetIfPresent(Overlays.LightsBoard, 0); }

void TvgWQBoard::ClearAnswer() { ResetIfPresent(Overlays.AnswerBoard, 0); }

void TvgWQBoard::ClearOrder() { ResetIfPresent(Overlays.StepInOrderBoard, 0); }

// Sets the animation values to 0 in place, so the board keeps its size; EmotionBoard is not
// touched.
void TvgWQBoard::ClearEmo() {
  for (TSingleIntLine& line : Overlays.EmoAniBoard) std::fill(line.begin(), line.end(), 0);
}

// Returns the view to an empty record with no choices, hints, history or waiting reply.
// FWriteCountType is set directly, because SetWriteCountType would redraw in the middle of the
// clearing.
void TvgWQBoard::Clear() {
  LastClickCor.clear();
  CurrentChosePoint.clear();
  CountStart = 0;
  NeedResponse = true;
  IsCustomedExercise = false;
  CurrentChessColorForCustom = 0;
  FWriteCountType = 0;
  FHelpArray.clear();
  NewNumericBoard.Clear();
  selfBoard->clear();
  if (pu) pu->ClearAll();
  // A reply still waiting would play a node of the record just emptied.
  FNextStepTimer->SetEnabled(false);
  OnNextStepProc = nullptr;
  AllChosenPoint.clear();
  history_.Clear();
  ClearJudge();
  ClearLights();
  ClearAnswer();
  ClearOrder();
  ClearEmo();
  if (selfActiveIndicator) selfActiveIndicator->SetVisible(false);
  if (selfActiveIndicator1) selfActiveIndicator1->SetVisible(false);
}

// Redraws only through SetEMOType, so only when AClearEMO is set and the type was not 0 already.
void TvgWQBoard::ClearAllAI(bool AClearEMO) {
  AllAISteps.clear();
  FHelpArray.clear();
  SelfAN.clear();
  SelfPN.clear();
  if (AClearEMO) SetEMOType(0);
}

void TvgWQBoard::ClearAllShape() {
  MouseRealPos = {};
  MouseDownPos = {};
  // Drawings at the initial position belong to the record itself, later ones to the current node;
  // only the shown set is cleared.
  if (pu) {
    if (pu->isOnInit) pu->InitDrawing.clear();
    else if (TStepNode* current = pu->GetCurrentStep()) current->ClearDrawingData();
  }
  Redraw();
}

void TvgWQBoard::ClearCheckPoint() {
  FLastCheckX = -1;
  FLastCheckY = -1;
  Redraw();
}

// ---- hints, choices and queries ----

void TvgWQBoard::ReceiveHelp(std::string_view inStr) {
  // The new hint replaces the old one, one index per character, so an empty text just removes the
  // hint.
  FHelpArray.clear();
  for (const char ch : inStr) FHelpArray.push_back(BoardLetterToIndex(ch));
  Redraw();
}

void TvgWQBoard::SetSelectPosition(std::string inStr) {
  SelectedPosition = std::move(inStr);
  if (Surface()) Surface()->RenderBoard();
}

// Each slot is a point, a backquote and a text: for "dd`good" the letter "dd" selects "good". The
// first match wins, and without one the selection is emptied.
void TvgWQBoard::checkchosen(std::string_view letter) {
  for (const std::string& slot : allchoose) {
    std::string rest = slot;
    if (Trim(CutQuotedToken(rest, '`')) == letter) {
      SetSelectPosition(std::move(rest));
      return;
    }
  }
  SetSelectPosition({});
}

void TvgWQBoard::ChangeCurrentColor() {
  std::uint8_t& colour = selfBoard->CurrentColor;
  // The else matters: two separate tests would turn black to white and straight back. Other values
  // stay.
  if (colour == kBlackStone) colour = kWhiteStone;
  else if (colour == kWhiteStone) colour = kBlackStone;
}

bool TvgWQBoard::CheckInLastStep() const { return pu && pu->GetCurrentSteps() >= pu->GetTotalSteps(); }

// Tries the main solution, then the reference line. No record or neither line gives black, while a
// line found without a first node gives white.
std::uint8_t TvgWQBoard::GetFirstColorByRef() {
  if (!pu) return kBlackStone;
  const auto firstColour = [this]() -> std::uint8_t {
    const TSteps* line = pu->Content().CurrentSub();
    const TStepNode* first = line ? line->HeadNode() : nullptr;
    return first && first->GetColor() == kBlackStone ? kBlackStone : kWhiteStone;
  };
  std::uint8_t colour = kBlackStone;
  if (pu->SwitchToMainSolve()) colour = firstColour();
  else if (pu->SwitchToRef()) colour = firstColour();
  // The switches above move the record, so it is put on the main line whatever was found; a caller
  // on another line does not get back to it.
  pu->SwitchToMain();
  return colour;
}

void TvgWQBoard::HideIndicator() {
  if (selfIndicator) selfIndicator->SetVisible(false);
}

}  // namespace qz::vg_board
