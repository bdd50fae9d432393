// The board view in homework and exercise modes: the pupil's clicks answered from the
// exercise's answer tree, with the tree's reply played after a delay in homework or at once in
// an exercise, and the answers to choice questions.
#include <exception>

#include "boardview/board_view.h"
#include "boardview/board_view_commands.h"
#include "platform/text.h"

namespace qz::vg_board {
namespace {

constexpr int kStay = 0;
constexpr int kForward = -3;

// The two-letter points of a text, two characters each.
bool HoldsPoint(std::string_view points, std::string_view xy) {
  for (std::size_t i = 0; i + 2 <= points.size(); i += 2) {
    if (points.substr(i, 2) == xy) return true;
  }
  return false;
}

std::string NodeMove(const TStepNode& node) {
  return board_command::PointLetters(node.XValue(), node.YValue());
}

}  // namespace

void TvgWQBoard::IndicatorClickForHomework() {
  if (FNextStepTimer->Enabled() || !CanClick || !OnBoard(CurX, CurY)) return;
  LastClickCor.clear();
  indicatorCount = 1;
  const std::string xy = board_command::PointLetters(CurX, CurY);
  TStepNode* node = pu ? pu->GetCurrentStep() : nullptr;
  if (!node) {
    if (Accepts(mColor)) Send(board_command::Step(xy));
    return;
  }
  const std::string_view answers = TrimView(node->chosenPointStr);
  if (!answers.empty()) {
    ChooseAnswerPoint(xy, answers);
    return;
  }
  if (TStepNode* move = node->CheckNode(ClickedPoint())) {
    PlayAnswerMove(move);
    return;
  }
  std::uint8_t colour = HomeworkColour(*node);
  if (!NeedResponse) {
    if (Accepts(colour)) Send(board_command::Step(xy));
    return;
  }
  if (IsCustomedExercise) colour = CurrentChessColorForCustom;
  Send(board_command::PlayedStep(colour, xy));
  Send(board_command::NotInAnswerTree(colour, xy));
}

std::uint8_t TvgWQBoard::HomeworkColour(const TStepNode& node) {
  if (node.preNode() || pu->checkIfInBranch()) return static_cast<std::uint8_t>(GetCurrentColor());
  // GetFirstColor gives -1 for an empty record, which every colour test reads as white.
  return static_cast<std::uint8_t>(pu->GetFirstColor());
}

void TvgWQBoard::ChooseAnswerPoint(const std::string& xy, std::string_view answers) {
  if (HoldsPoint(CurrentChosePoint, xy)) return;
  CurrentChosePoint += xy;
  bool wrong = false;
  for (std::size_t i = 0; i + 2 <= CurrentChosePoint.size(); i += 2) {
    wrong = wrong || !HoldsPoint(answers, std::string_view(CurrentChosePoint).substr(i, 2));
  }
  bool complete = true;
  for (std::size_t i = 0; i + 2 <= answers.size(); i += 2) {
    complete = complete && HoldsPoint(CurrentChosePoint, answers.substr(i, 2));
  }
  Send(std::string(wrong      ? board_command::kChosenWrong
                   : complete ? board_command::kChosenOk
                              : board_command::kChosenValid));
  HideIndicator();
  Redraw();
}

void TvgWQBoard::PlayAnswerMove(TStepNode* move) {
  pu->SetCurrentStep(move);
  GotoStep(kStay);
  Send(board_command::PlayedStep(move->GetColor(), NodeMove(*move)));
  if (IsCustomedExercise) CurrentChessColorForCustom = OpponentOf(move->GetColor());
  if (move->nextNode()) {
    // The reply is played only while the record still stands on this move: the timer holds the
    // record and the path, never the node, so a record cleared, changed or moved in the meantime
    // drops the reply instead of playing into nodes that may be gone.
    OnNextStepProc = [this, record = pu, step = static_cast<const void*>(move), path = PathToCurrent()] {
      if (pu != record || static_cast<const void*>(pu->GetCurrentStep()) != step || PathToCurrent() != path) return;
      PlayReply();
    };
    FNextStepTimer->SetEnabled(true);
  } else if (move->NodeEnd == TNodeEndType::tneNone) {
    move->NodeEnd = TNodeEndType::tneError;
  }
  HideIndicator();
}

void TvgWQBoard::PlayReply() {
  GotoStep(kForward);
  TStepNode* reply = pu->GetCurrentStep();
  if (!reply) return;
  Send(board_command::PlayedStep(reply->GetColor(), NodeMove(*reply)));
  if (IsCustomedExercise) CurrentChessColorForCustom = OpponentOf(reply->GetColor());
  if (!reply->nextNode() && reply->NodeEnd == TNodeEndType::tneNone) {
    reply->NodeEnd = TNodeEndType::tneError;
    Send(std::string(board_command::kPositionChanged));
  }
}

void TvgWQBoard::ExerciseClick() {
  if (!CanClick || !OnBoard(CurX, CurY)) return;
  LastClickCor.clear();
  indicatorCount = 1;
  try {
    TStepNode* node = pu ? pu->GetCurrentStep() : nullptr;
    if (node) {
      if (TStepNode* move = node->CheckNode(ClickedPoint())) {
        pu->SetCurrentStep(move);
        GotoStep(move->nextNode() ? kForward : kStay);  // the reply is shown at once
        HideIndicator();
        return;
      }
      if (!NowYanjiu) {
        Send(std::string(board_command::kNotInAnswerTree));
        return;
      }
    }
    if (NowShiftClicked) return;
    const std::uint8_t colour = addStonetype != 0 ? static_cast<std::uint8_t>(addStonetype) : AlternateColour();
    if (Accepts(colour)) Send(board_command::Step(board_command::PointLetters(CurX, CurY)));
  } catch (const std::exception&) {
    // A click the record cannot follow is dropped; the exercise goes on.
  }
}

}  // namespace qz::vg_board
