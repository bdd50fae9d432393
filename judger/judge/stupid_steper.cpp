/*
 * Runs one move choice on a private judging board, so the caller's position is only copied. An
 * empty position leaves CurrentBoard null, which each stepping method tests before it attaches the
 * message handler and uses the board. The chosen point stays in RX and RY until GetOut reads it.
 */
#include "judger/judge/stupid_steper.h"

namespace qz {

TStupidSteper::TStupidSteper(const TSqureBoard& inBoard, std::uint8_t inputColor, std::uint8_t pPoint,
                             std::uint8_t _rank, std::uint8_t thetype)
    : playType(thetype), _pPoint(pPoint), Rank(_rank), inColor(inputColor) {
  if (inBoard.empty()) return;
  Size = static_cast<int>(inBoard.size());
  OriBoard = inBoard;
  CurrentBoard = std::make_unique<TAIaliasRealBoard>(Size);
  CurrentBoard->FeedPureBoard(inBoard);
}

void TStupidSteper::Hook() {
  // The lambda holds this; with copying deleted, it keeps pointing at the object that owns the
  // board.
  CurrentBoard->OnMessage = [this](std::string& message) { HandleMessage(message); };
}

void TStupidSteper::HandleMessage(std::string& message) {
  if (message != "6" && !message.starts_with('7')) return;
  if (OnSendOut) {
    OnSendOut(message);
  } else if (message == "6") {
    // Nobody keeps a history of positions: no repetition to refuse.
    message.clear();
  }
}

void TStupidSteper::DOStep() {
  // Reset first, so a run without a board cannot leave an earlier choice for GetOut.
  RX = 255;
  RY = 255;
  if (!CurrentBoard) return;
  Hook();
  // The order matters: areas are scanned from the influence square, dragons take up areas,
  // patterns cluster dragons, and the live list picks from the patterns.
  CurrentBoard->FillBigValue();
  CurrentBoard->GetAllValuedBlocks();
  CurrentBoard->GetAllDragons();
  CurrentBoard->GetAllLoosePatterns();
  CurrentBoard->GetAllLivedP();
  CurrentBoard->GetStupidStep(inColor, RX, RY, Rank, _pPoint, playType);
}

bool TStupidSteper::CanDoStep(int X, int Y, std::uint8_t colour) {
  if (!CurrentBoard) return false;
  Hook();
  return CurrentBoard->inStepCheck(X, Y, colour, 0);
}

void TStupidSteper::GetOut(std::uint8_t& OutX, std::uint8_t& OutY) const {
  OutX = RX;
  OutY = RY;
}

const TSqureBoard& TStupidSteper::GetOutBoard() const {
  static const TSqureBoard kNoBoard;
  return CurrentBoard ? CurrentBoard->Board() : kNoBoard;
}

}  // namespace qz
