#include "judger/judge/inner_ai.h"

#include "judger/judge/move_intake.h"
#include "judger/judge_error.h"
#include "record/rules/stone_grid.h"

namespace qz {

void TinnerAI::CreateBoard(int inSize) {
  if (inSize < 1 || inSize > kMaxBoardSize) throw JudgeError("A board cannot have " + std::to_string(inSize) + " lines");
  _BoardSize = inSize;
  AIFinal = MakeSqureBoard(inSize);
  FBlackChi = 0;
  FWhiteChi = 0;
  FCanAutoStep = false;
  if (innerGame) return;
  innerGame = std::make_unique<TSingleGame>(inSize);
  innerGame->SetGameType(kInnerGameType);
  innerGame->OnTell = [this](TSingleGame*, std::string& notice) { HandleNotice(notice); };
}

void TinnerAI::ResetSize(int inSize) {
  if (inSize == _BoardSize) return;
  if (inSize < 1 || inSize > kMaxBoardSize) throw JudgeError("A board cannot have " + std::to_string(inSize) + " lines");
  _BoardSize = inSize;
  AIFinal = MakeSqureBoard(inSize);
  if (!innerGame) return;
  FCanAutoStep = false;
  innerGame->Restart(inSize);
}

void TinnerAI::HandleNotice(std::string& notice) {
  if (!notice.starts_with('S')) return;
  const std::string_view move = std::string_view(notice).substr(std::min<std::size_t>(2, notice.size()));
  if (move.starts_with("99") || move.starts_with('Z')) return;
  int& passes = innerGame->CurrentColor == kBlackStone ? whitePass : blackPass;
  passes = move.find("WW ") != std::string_view::npos ? passes + 1 : 0;
}

void TinnerAI::ReceiveString(std::string_view inStr) {
  if (innerGame) innerGame->LoadFromString(inStr);
}

void TinnerAI::ReceiveStep(std::string_view inStr) {
  if (innerGame) innerGame->ReceiveAStep(inStr);
}

void TinnerAI::ReceiveAIData(std::span<const std::uint8_t> inStream, bool withPN) {
  FReceivedData.assign(inStream.begin(), inStream.end());
  if (!innerGame) return;
  const float sign = innerGame->CurrentColor == kBlackStone ? -1.0F : 1.0F;
  TAIData data = ReadAIDataStream(inStream, _BoardSize, withPN, sign);
  FPN = std::move(data.Policy);
  FAN = std::move(data.Ownership);
  if (withPN) {
    FTopTens = PickTopTen(FPN);
    FCanAutoStep = true;
  }
  ApplyOwnership();
}

void TinnerAI::ReadOwnerShipData(std::span<const std::uint8_t> inStream) {
  if (!innerGame) return;
  FAN = ReadOwnershipBytes(inStream, _BoardSize, true);
  ApplyOwnership();
}

void TinnerAI::ApplyOwnership() {
  innerGame->SetPN({});
  innerGame->SetAN(FAN);
  FBlackMu = innerGame->AIBlackMU();
  FWhiteMu = innerGame->AIWhiteMU();
  FUndefined = static_cast<int>(innerGame->GetAINotSureData().size() / 2);
  FTotalSteps = innerGame->totalSteps();
  FBlackChi = innerGame->WhiteDead;
  FWhiteChi = innerGame->BlackDead;
}

void TinnerAI::FillAIFinal(TSqureBoard& exposeBoard) {
  AIFinal = MakeSqureBoard(_BoardSize);
  if (innerGame) static_cast<void>(innerGame->GetOutAIFinal(AIFinal));
  for (std::size_t y = 0; y < AIFinal.size() && y < exposeBoard.size(); ++y)
    for (std::size_t x = 0; x < AIFinal[y].size() && x < exposeBoard[y].size(); ++x) exposeBoard[y][x] = AIFinal[y][x];
}

bool TinnerAI::DoTheAIStep(std::string& OutStr) {
  OutStr.clear();
  if (!FCanAutoStep || !innerGame) return false;
  OutStr = MoveTextAt(OpponentOf(innerGame->CurrentColor), FTopTens[0].point);
  FCanAutoStep = false;
  return true;
}

}  // namespace qz
