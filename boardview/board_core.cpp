// The shared board core: construction, properties and the rules board's messages.
#include "boardview/board_core.h"

#include "boardview/board_view_commands.h"
#include "platform/text.h"

namespace qz {

// history_ is declared before policy_ and so is built first, which is why it reads the parameter
// and not the member.
BoardCore::BoardCore(Policy policy) : history_(policy.repetition), policy_(policy) { ResetPositionBoards(19); }

BoardCore::~BoardCore() = default;

void BoardCore::Send(std::string command) {
  // The sink gets the local copy by reference, so whatever it writes back into the text is dropped
  // here.
  if (OnSendOut) OnSendOut(command);
}

void BoardCore::Redraw() {
  if (surface_) surface_->Redraw();
}

void BoardCore::ResetPositionBoards(int n) {
  NewNumericBoard.Reset(n);
  // The old rules board is destroyed, so references taken from RulesBoard() end here, and the new
  // board needs its message handler set again. The stored shapes in history_ stay.
  selfBoard = std::make_unique<ViewRulesBoard>(n);
  selfBoard->OnMessage = [this](std::string& message) { HandleRulesMessage(message); };
  Board_For_Draw = MakeSqureBoard(n);
  FBoardSize = n;
}

void BoardCore::SetBlackDead(int value) {
  if (value == FBlackDead) return;
  FBlackDead = value;
  Send(board_command::BlackDead(value));
}

void BoardCore::SetWhiteDead(int value) {
  if (value == FWhiteDead) return;
  FWhiteDead = value;
  Send(board_command::WhiteDead(value));
}

void BoardCore::SetWriteCount(bool value) {
  if (value == FWriteCount) return;
  FWriteCount = value;
  // Turning the numbers off leaves them in NewNumericBoard; only the redraw follows.
  if (value) NewNumericBoard.writeToCurrent(pu ? pu->GetCurrentStep() : nullptr);
  Redraw();
}

void BoardCore::SetBoardType(TAliasBoardType value) {
  if (value == FBoardType) return;
  if (value == TAliasBoardType::taBTCalc) {
    OriBoardType = FBoardType;
    Redraw();
  }
  FBoardType = value;
  if (value == TAliasBoardType::taBTLocal) {
    isshowIndicator = true;
    Redraw();
  }
  if (value == TAliasBoardType::taBTCalc) return;
  for (int i = 0; i < FBoardSize; ++i) {
    for (int j = 0; j < FBoardSize; ++j) {
      // Looked up with find so that points without a marker do not gain an empty entry.
      const auto marker = AllAreas.find("area_" + std::to_string(i) + "_" + std::to_string(j));
      if (marker != AllAreas.end()) marker->second.Visible = false;
    }
  }
}

void BoardCore::SetIsShowBranch(bool value) {
  if (value == FIsShowBranch) return;
  FIsShowBranch = value;
  Redraw();
}

void BoardCore::ShowIndicator(bool ins) {
  isshowIndicator = ins;
  Redraw();
}

void BoardCore::AliasClear() {
  NewNumericBoard.Clear();
  Redraw();
}

void BoardCore::AddCaptured(std::string_view count, bool white) {
  // Text that is not a whole number leaves both counts as they were.
  const std::optional<int> n = ParseWholeInt(TrimView(count));
  if (!n) return;
  if (white) SetWhiteDead(FWhiteDead + *n);
  else SetBlackDead(FBlackDead + *n);
}

void BoardCore::HandleRulesMessage(std::string& Msg) {
  if (Msg.starts_with("23 ")) {
    CurrentDeadString = Trim(std::string_view(Msg).substr(3));
    Msg = CurrentDeadString;
  } else if (Msg.starts_with("22 ")) {
    const std::string_view report = TrimView(std::string_view(Msg).substr(3));
    // "22 W 3" leaves the report "W 3": W picks the white count, and " 3" is trimmed and added, so
    // 2 becomes 5 and is sent.
    if (!report.empty()) AddCaptured(report.substr(1), report.front() == 'W');
    Msg.clear();
  } else if (Msg == "6") {
    // An empty answer means no repeated shape, or a view that does not answer the question; the
    // shape text is then not even built.
    const std::optional<int> index =
        AnswersRepetition() ? CheckRepetition(getCurrentBoardShape()) : std::nullopt;
    Msg = index ? "OK " + std::to_string(*index) : std::string();
  }
}

}  // namespace qz
