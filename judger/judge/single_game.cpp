#include "judger/judge/single_game.h"

#include <algorithm>
#include <charconv>

#include "judger/judge_error.h"
#include "platform/text.h"
#include "record/rules/path_move.h"
#include "record/text/path_text.h"

namespace qz {
namespace {

constexpr int kEndOfLine = -5;
// Game types up to this one play against the user and send no start notice.
constexpr std::uint8_t kLastPlayerGameType = 2;

int DecimalOrZero(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

}  // namespace

TSingleGame::TSingleGame(int FBZ) : FBoardSize(FBZ), SelfPu(TNodeTextStyle::Judging) {
  SelfBoard = std::make_unique<TAIaliasRealBoard>(FBZ);
  SelfBoard->OnMessage = [this](std::string& message) { HandleMessage(message); };
  SelfPu.BoardSize = FBZ;
}

void TSingleGame::Tell(std::string message) {
  if (OnTell) OnTell(this, message);
}

void TSingleGame::SetAN(const TSingleSqure& inAN) {
  CanAIStep = !inAN.empty();
  SelfBoard->SetAN(inAN);
}

bool TSingleGame::GetOutAIFinal(TSqureBoard& OutBoard) const {
  if (!CanAIStep) return false;
  SelfBoard->GetAIFinalBoard(OutBoard);
  return true;
}

void TSingleGame::Init() {
  CanAIStep = false;
  SelfBoard->clear();
  SelfPu.ClearAll();
  SelfPu.BoardSize = FBoardSize;
  WhiteDead = 0;
  BlackDead = 0;
  CurrentColor = 1;
  if (FGameType > kLastPlayerGameType && FGameType != kInnerGameType) Tell("");
}

void TSingleGame::LoadFromString(std::string_view inStr) {
  BoardImages.clear();
  StepsCor.clear();
  Init();
  static_cast<void>(SelfPu.LoadFromString(inStr));
  SelfPu.BoardSize = FBoardSize;
  GotoStep(kEndOfLine);
  Tell("S 99 0");
}

void TSingleGame::HandleMessage(std::string& message) {
  if (message.starts_with("DR ")) {
    message.clear();
  } else if (message.starts_with("22 ")) {
    const std::string_view report = TrimView(std::string_view(message).substr(3));
    const int taken = report.empty() ? 0 : DecimalOrZero(TrimView(report.substr(1)));
    if (report.starts_with('W')) {
      WhiteDead += taken;
      Tell("W " + std::to_string(WhiteDead));
    } else {
      BlackDead += taken;
      Tell("B " + std::to_string(BlackDead));
    }
    message.clear();
  } else if (message == "6") {
    message = RepetitionAnswer();
  }
}

std::string TSingleGame::RepetitionAnswer() const {
  const TSelfDefinedData current = PackBoard95(SelfBoard->Board());
  const auto found = std::find(BoardImages.begin(), BoardImages.end(), current);
  if (found == BoardImages.end()) return "";
  return "OK " + std::to_string(found - BoardImages.begin() + 1);
}

void TSingleGame::PlayPoint(int x, int y, std::uint8_t colour, int index) {
  if (y >= kFirstMarkerRow && y <= kLastMarkerRow) {
    SelfBoard->inStep(x, y, colour, kReplayWay);
  } else {
    if ((x == 0 && y == 0) || x > FBoardSize || y > FBoardSize) return;
    SelfBoard->inStep(x - 1, y - 1, colour, kReplayWay);
  }
  const std::size_t n = static_cast<std::size_t>(index) + 1;
  if (BoardImages.size() < n) {
    BoardImages.resize(n);
    BoardImages[n - 1] = PackBoard95(SelfBoard->Board());
  }
  if (StepsCor.size() < n) {
    StepsCor.resize(n);
    StepsCor[n - 1] = pPoint{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
  }
}

void TSingleGame::PlayNodeText(std::string_view nodeText, int index) {
  const std::string_view text = TrimView(nodeText);
  const auto move = ReadPathNodeMove(text, FBoardSize);
  if (!move) return;
  PlayPoint(move->x, move->y, move->color, index);
  SelfBoard->CurrentColor = move->color == 1 ? 2 : move->color == 2 ? 1 : move->color;
  CurrentColor = move->color;
  for (const TMoveOfText& stone : ReadPathSetupStones(text)) PlayPoint(stone.x, stone.y, stone.color, index);
}

void TSingleGame::GotoStep(int index) {
  BlackDead = 0;
  WhiteDead = 0;
  SelfPu.GotoStep(index);
  if (SelfPu.isOnInit) {
    SelfBoard->clear();
    return;
  }
  const std::string path = SelfPu.GetToCurrent(true);
  if (path.empty()) return;
  SelfBoard->clear();
  std::string_view rest = path;
  int moveIndex = 0;
  while (!rest.empty()) PlayNodeText(CutNextStepNode(rest), ++moveIndex);
  Tell("S 99 " + std::to_string(SelfPu.GetCurrentSteps()));
}

}  // namespace qz
