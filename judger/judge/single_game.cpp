/*
 * Keeps a record, a judging board and two lists of per-move data in step. Moves of every kind go
 * through PlayPoint, which plays them on the board, adds new ones to the record and stores the
 * packed position and the point under the move's number. Loading empties the lists, fills the
 * record and lets GotoStep replay it node by node. The board reports captures as messages during a
 * move, and these are summed here and passed on through OnTell. Chosen moves come from a
 * short-lived chooser in TheSteper, whose board the repetition test reads while it exists, so it
 * is dropped before the move is played.
 */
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
// The move index that stands for the record's next move.
constexpr int kNextMove = -1;
// The game type whose start lays out four opening stones.
constexpr std::uint8_t kOpeningGameType = 3;
// The record version a saved game is written in.
constexpr std::int32_t kSaveVersion = 3000;
// The x of a chosen point that means a pass. It lies outside every board size and differs from
// kNoCoordinate, which means that nothing was chosen.
constexpr std::uint8_t kPassX = 250;
// Game types up to this one play against the user and send no start notice.
constexpr std::uint8_t kLastPlayerGameType = 2;

// Reads the digits at the start and ignores what follows them, so "12 x" gives 12. Text that
// starts with no number, or a number too large for an int, gives 0.
int DecimalOrZero(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

}  // namespace

TSingleGame::TSingleGame(int FBZ) : SelfPu(TNodeTextStyle::Judging) {
  NewJudgingBoard(FBZ);
  SelfPu.BoardSize = FBZ;
}

// The new board is complete before it replaces the old one, so a refused size throws with
// SelfBoard and FBoardSize untouched. The message hook holds this, which is why a game cannot be
// copied.
void TSingleGame::NewJudgingBoard(int size) {
  auto board = std::make_unique<TAIaliasRealBoard>(size);
  board->OnMessage = [this](std::string& message) { HandleMessage(message); };
  SelfBoard = std::move(board);
  FBoardSize = size;
}

// Must run before Init: PlayPoint stores an entry only where the lists are still too short, so
// entries of an earlier game would otherwise stay.
void TSingleGame::ClearHistory() {
  BoardImages.clear();
  StepsCor.clear();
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

// Empties the board and the record but leaves the history to the caller. Ownership data no longer
// counts until SetAN is called again.
void TSingleGame::Init() {
  CanAIStep = false;
  SelfBoard->clear();
  SelfPu.ClearAll();
  SelfPu.BoardSize = FBoardSize;
  WhiteDead = 0;
  BlackDead = 0;
  if (FGameType <= kLastPlayerGameType) {
    CurrentColor = FGameType;
    return;
  }
  if (FGameType == kOpeningGameType) {
    struct Stone { int x, y; std::uint8_t colour; };
    // The points are 1-based and go through PlayPoint, so on a board smaller than 10 x 10 all four
    // are dropped, and on a 10 x 10 board only the first is played.
    for (const Stone stone : {Stone{10, 10, 1}, Stone{11, 10, 2}, Stone{11, 11, 1}, Stone{10, 11, 2}}) {
      CurrentColor = stone.colour;
      PlayPoint(stone.x, stone.y, stone.colour, kNextMove);
    }
  } else if (FGameType != kInnerGameType) {
    // The empty board is the position before the first move.
    BoardImages.assign(1, PackBoard95(SelfBoard->Board()));
    // Entry 0 has no move and so no point. It keeps both lists aligned: entry n belongs to move n.
    StepsCor.assign(1, pPoint{kNoCoordinate, kNoCoordinate});
  }
  CurrentColor = 1;
  if (FGameType != kInnerGameType) Tell("");
}

void TSingleGame::LoadFromString(std::string_view inStr) {
  ClearHistory();
  Init();
  static_cast<void>(SelfPu.LoadFromString(inStr));
  // The game keeps its own size whatever the loading leaves in the record; LoadFromFile instead
  // fits the board to the record.
  SelfPu.BoardSize = FBoardSize;
  GotoStep(kEndOfLine);
  Tell("S 99 0");
}

// The message is also the reply: the board reads back what is left in it. "22 W 3" adds 3 to
// WhiteDead and sends "W " with the new total; a report not starting with W counts for black.
// Messages of other kinds stay as they are.
void TSingleGame::HandleMessage(std::string& message) {
  if (message.starts_with("DR ")) {
    message.clear();
  } else if (message.starts_with("22 ")) {
    const std::string_view report = TrimView(std::string_view(message).substr(3));
    // The empty test comes first because substr(1) of an empty view throws.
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

// A chooser gets the same repetition answer as the board, but its messages never change the
// prisoners, since it only tries moves.
void TSingleGame::HandleChooserMessage(std::string& message) {
  if (message == "6") {
    message = RepetitionAnswer();
  } else if (message.starts_with('7')) {
    message.clear();
  }
}

std::string TSingleGame::RepetitionAnswer() const {
  // While a chooser exists, the question is about the position on its board, not the one of the
  // game.
  const TSelfDefinedData current = PackBoard95(TheSteper ? TheSteper->GetOutBoard() : SelfBoard->Board());
  const auto found = std::find(BoardImages.begin(), BoardImages.end(), current);
  if (found == BoardImages.end()) return "";
  // The number is the list index plus 1, so a match with entry 2 answers "OK 3".
  return "OK " + std::to_string(found - BoardImages.begin() + 1);
}

void TSingleGame::PlayPoint(int x, int y, std::uint8_t colour, int index) {
  if (y >= kFirstMarkerRow && y <= kLastMarkerRow) {
    SelfBoard->inStep(x, y, colour, kReplayWay);
  } else {
    // A point off the board is dropped here, before board, record or history change: on size 19, x
    // = 20 does nothing.
    if ((x == 0 && y == 0) || x > FBoardSize || y > FBoardSize) return;
    SelfBoard->inStep(x - 1, y - 1, colour, kReplayWay);
  }
  if (index == kNextMove) {
    static_cast<void>(SelfPu.AddStep(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), colour));
    index = SelfPu.GetCurrentSteps();
  }
  // Entry 0 is the position before the first move, so move 3 needs four entries.
  const std::size_t n = static_cast<std::size_t>(index) + 1;
  // An entry once stored is kept. Setup stones share the number of their node's move, so the
  // stored position is the one right after that move, without them.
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
  // A node without a move is skipped whole, its setup stones included.
  if (!move) return;
  PlayPoint(move->x, move->y, move->color, index);
  // The board is told who plays next, while CurrentColor of the game names who just played. A
  // colour other than 1 or 2 is passed on unchanged.
  SelfBoard->CurrentColor = move->color == 1 ? 2 : move->color == 2 ? 1 : move->color;
  CurrentColor = move->color;
  for (const TMoveOfText& stone : ReadPathSetupStones(text)) PlayPoint(stone.x, stone.y, stone.color, index);
}

void TSingleGame::GotoStep(int index) {
  // The replay starts from an empty board and its captures are reported again, so the old totals
  // would be counted twice.
  BlackDead = 0;
  WhiteDead = 0;
  const bool wasOnInit = SelfPu.isOnInit;
  SelfPu.GotoStep(index);
  if (SelfPu.isOnInit) {
    SelfBoard->clear();
    // Going to the start again while already there sends no second notice.
    if (!wasOnInit) Tell("S 99 " + std::to_string(SelfPu.GetCurrentSteps()));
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

void TSingleGame::LoadFromFile(const std::filesystem::path& filename) {
  ClearHistory();
  Init();
  static_cast<void>(SelfPu.LoadFromFile(filename));
  // Must come before GotoStep, which replays onto SelfBoard.
  if (SelfPu.BoardSize != FBoardSize) NewJudgingBoard(SelfPu.BoardSize);
  GotoStep(kEndOfLine);
  Tell("S 99 0");
}

void TSingleGame::SaveToFile(const std::filesystem::path& filename) { SelfPu.SaveToFile(filename, kSaveVersion); }

void TSingleGame::ReStart() {
  ClearHistory();
  Init();
}

void TSingleGame::Restart(int fBz) {
  // Comes first so that a refused size throws while the old game is still whole.
  if (fBz != FBoardSize) NewJudgingBoard(fBz);
  ReStart();
}

void TSingleGame::GetImage(int index, TSelfDefinedData& image) const {
  // The history can be shorter than the record, because a move that PlayPoint drops stores
  // nothing; hence both limits.
  if (index < 0 || index > totalSteps() || static_cast<std::size_t>(index) >= BoardImages.size()) return;
  image = BoardImages[static_cast<std::size_t>(index)];
}

std::uint8_t TSingleGame::GetXCor(int index) const {
  if (index < 0 || index > totalSteps() || static_cast<std::size_t>(index) >= StepsCor.size()) return kNoCoordinate;
  return StepsCor[static_cast<std::size_t>(index)].x;
}

std::uint8_t TSingleGame::GetYCor(int index) const {
  if (index < 0 || index > totalSteps() || static_cast<std::size_t>(index) >= StepsCor.size()) return kNoCoordinate;
  return StepsCor[static_cast<std::size_t>(index)].y;
}

bool TSingleGame::TheLastShape(TSelfDefinedData& theShape) const {
  if (BoardImages.empty()) return false;
  theShape = BoardImages.back();
  return true;
}

// Call it after PlayPoint, so that the count includes the move: point (3, 4) as second move gives
// "S 3 4 2".
void TSingleGame::TellMove(int x, int y) {
  const std::string count = std::to_string(SelfPu.GetCurrentSteps());
  if (y == kMarkerRowW) {
    Tell("S WW " + count);
  } else if (y == kHandicapRow) {
    Tell("S Z" + std::to_string(x) + " " + count);
  } else {
    Tell("S " + std::to_string(x) + " " + std::to_string(y) + " " + count);
  }
}

namespace {

// The move of a move text: colour 1 for "B", else 2; a pass or handicap as its row code.
TMoveOfText ReadReceivedMove(std::string_view inStep) {
  // The length is checked first because characters 2 and 3 are read below. "B[W]" is just long
  // enough for a pass; "B[Z4]" gives a handicap of 4.
  if (inStep.size() < 4) throw JudgeError("move text too short: " + std::string(inStep));
  TMoveOfText move;
  move.color = inStep[0] == 'B' ? 1 : 2;
  const char kind = inStep[2];
  if (kind == 'w' || kind == 'W') {
    move.y = kMarkerRowW;
  } else if (kind == 'z' || kind == 'Z') {
    move.y = kHandicapRow;
    move.x = inStep[3] >= '0' && inStep[3] <= '9' ? static_cast<std::uint8_t>(inStep[3] - '0') : 0;
  } else {
    move.x = BoardLetterToIndex(inStep[2]);
    move.y = BoardLetterToIndex(inStep[3]);
  }
  return move;
}

std::uint8_t OtherColour(std::uint8_t colour) { return colour == 1 ? 2 : 1; }

}  // namespace

void TSingleGame::ReceiveAStep(std::string_view inStep) {
  const TMoveOfText move = ReadReceivedMove(inStep);
  PlayPoint(move.x, move.y, move.color, kNextMove);
  CurrentColor = move.color;
  TellMove(move.x, move.y);
}

// The caller keeps the result in TheSteper while it works, since RepetitionAnswer looks there for
// the board.
std::unique_ptr<TStupidSteper> TSingleGame::NewChooser(std::uint8_t colour, std::uint8_t pPoint) {
  auto chooser = std::make_unique<TStupidSteper>(SelfBoard->Board(), colour, pPoint, fselfRank, FPlayType);
  chooser->OnSendOut = [this](std::string& message) { HandleChooserMessage(message); };
  return chooser;
}

void TSingleGame::PlayChosen(std::uint8_t x, std::uint8_t y, std::uint8_t colour) {
  if (x == kNoCoordinate) return;
  if (x == kPassX) {
    PlayPoint(0, kMarkerRowW, colour, kNextMove);
  } else {
    PlayPoint(x + 1, y + 1, colour, kNextMove);
  }
}

void TSingleGame::ReceiveAStep(std::string_view inStep, std::uint8_t& OutX, std::uint8_t& OutY) {
  OutX = kNoCoordinate;
  OutY = kNoCoordinate;
  const TMoveOfText move = ReadReceivedMove(inStep);
  const std::uint8_t c = move.color == 1 ? 2 : 1;
  if (c != FGameType || c == CurrentColor) return;
  PlayPoint(move.x, move.y, CurrentColor, kNextMove);
  CurrentColor = c;
  TheSteper = NewChooser(c, kNoCoordinate);
  TheSteper->DOStep();
  TheSteper->GetOut(OutX, OutY);
  // Dropped before the answer is played, so that a repetition question during that move is about
  // the game's board again.
  TheSteper.reset();
  PlayChosen(OutX, OutY, CurrentColor);
  CurrentColor = FGameType;
}

// Only a temporary chooser is asked; board, record and history stay as they are.
bool TSingleGame::PointCanDo(int x, int y, std::uint8_t inColor) {
  TheSteper = NewChooser(inColor, kNoCoordinate);
  const bool answer = TheSteper->CanDoStep(x, y, inColor);
  TheSteper.reset();
  return answer;
}

std::string MoveTextAt(std::uint8_t colour, pPoint point) {
  return std::string(colour == kBlackStone ? "B" : "W") + "[" + BoardIndexToLetter(point.x + 1) +
         BoardIndexToLetter(point.y + 1) + "]";
}

// Unlike GetNextStep it sends no move notice, and CurrentColor ends as the colour that just
// played.
bool TSingleGame::DoTheAIStep(std::string& OutStr) {
  if (!CanAIStep) return false;
  const pPoint best = PickTopTen(SelfBoard->PN())[0].point;
  const std::uint8_t colour = OtherColour(CurrentColor);
  OutStr = MoveTextAt(colour, best);
  PlayPoint(best.x + 1, best.y + 1, colour, kNextMove);
  CurrentColor = colour;
  return false;
}

std::string TSingleGame::GetNextStep(int x, int y) {
  const std::uint8_t colour = CurrentColor;
  // On entry CurrentColor is the side to play, on return the other side.
  CurrentColor = OtherColour(colour);
  if (x == kPassX) {
    PlayPoint(0, kMarkerRowW, colour, kNextMove);
    TellMove(0, kMarkerRowW);
    return "WW";
  }
  PlayPoint(x + 1, y + 1, colour, kNextMove);
  TellMove(x + 1, y + 1);
  return BoardIndexToLetter(x + 1) + BoardIndexToLetter(y + 1);
}

std::string TSingleGame::GetNextStep(std::uint8_t inColor) {
  std::uint8_t X = kNoCoordinate;
  std::uint8_t Y = kNoCoordinate;
  if (OnRequire) {
    bool legal = false;
    while (!legal) {
      // Each try gets a fresh chooser on the current position. OnRequire must not call PointCanDo,
      // which resets TheSteper, because the next line but one still uses it.
      TheSteper = NewChooser(inColor, kNoCoordinate);
      OnRequire(this, inColor, X, Y);
      legal = TheSteper->CanDoStep(X, Y, inColor);
    }
  } else {
    TheSteper = NewChooser(inColor, kNoCoordinate);
    TheSteper->DOStep();
    TheSteper->GetOut(X, Y);
  }
  TheSteper.reset();
  // A chooser that finds no move passes.
  if (X == kNoCoordinate) X = kPassX;
  // GetNextStep(X, Y) plays in CurrentColor, so the colour asked for has to be set first.
  CurrentColor = inColor;
  return GetNextStep(X, Y);
}

}  // namespace qz
