#include "judger/judge/do_judge.h"

#include "judger/judge/enclosing_groups.h"
#include "judger/judge/record_replay.h"
#include "judger/judging_board.h"
#include "record/rules/stone_grid.h"

namespace qz {
namespace {

// A converging stage ends after this many iterations at most.
constexpr int kMaxStageIterations = 10;

// Calls visit(x, y, value) for every point of a square board, column by column.
template <typename Visit>
void ForEachByColumns(const TSqureBoard& board, Visit visit) {
  const int size = static_cast<int>(board.size());
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) visit(x, y, board[y][x]);
}

int CountBoth(const TSqureBoard& first, const TSqureBoard& second, int value) {
  if (first.empty() || second.empty()) return 0;
  int count = 0;
  for (const TSingleLine& row : first)
    for (std::uint8_t v : row) count += v == value ? 1 : 0;
  for (const TSingleLine& row : second)
    for (std::uint8_t v : row) count += v == value ? 1 : 0;
  return count;
}

}  // namespace

TDoJudge::TDoJudge(const TSqureBoard& inBoard, const TJudgeStageBoardFactory& makeBoard) {
  CheckJudgeBoard(inBoard);
  if (inBoard.empty()) return;
  OriBoard = inBoard;
  StartOn(inBoard, makeBoard);
}

TDoJudge::TDoJudge(const std::filesystem::path& inPuFileName) {
  StartOn(ReplayRecordFile(inPuFileName).Position, MakeJudgingStageBoard);
}

TDoJudge::TDoJudge(std::string_view inPu, std::uint8_t BZ) {
  StartOn(ReplayRecordText(inPu, BZ).Position, MakeJudgingStageBoard);
}

TDoJudge::~TDoJudge() = default;

void TDoJudge::StartOn(const TSqureBoard& position, const TJudgeStageBoardFactory& makeBoard) {
  Size = static_cast<int>(position.size());
  StartBoard = position;
  FedBoard = position;
  CurrentBoard = makeBoard(position);
}

int TDoJudge::LiveCountOrZero() const { return CurrentBoard->LiveCount().value_or(0); }

bool TDoJudge::RebuildPosition(bool capture) {
  TSqureBoard scratch = CurrentBoard->LivingStones();
  RestoreStonesOfDeadEnclosers(StartBoard, FedBoard, scratch);
  const bool changed = scratch != FedBoard;
  CurrentBoard->FeedPureBoard(scratch);
  if (capture) FinalBoard = scratch;
  FedBoard = std::move(scratch);
  return changed;
}

// Repeats while the pass reports a change: a second iteration always may run, a third and later
// ones only while the live count stays what it was when the stage began, and never more than
// eleven in all.
void TDoJudge::RunConvergence(const std::function<bool()>& pass, bool withTwines, bool needLiveList) {
  int k = 0;
  int remembered = 0;
  bool r = false;
  do {
    CurrentBoard->RebuildAnalysis(withTwines);
    if (needLiveList && !CurrentBoard->LiveCount()) return;
    r = pass();
    ++k;
    if (k >= 2 && (!r || LiveCountOrZero() != remembered)) {
      r = false;
      k = 0;
      remembered = LiveCountOrZero();
    }
    if (k > kMaxStageIterations) r = false;
    RebuildPosition(false);
  } while (r);
}

// Repeats while LastCheck reports a change. When a check changes the live count, LastCheck runs
// again on the same analysis until the count holds still, and the stage ends. A rebuild that
// leaves the position as it was ends the stage too: the analysis of the same position gives the
// same report, so the stage could never end otherwise.
void TDoJudge::RunLastCheck(LastCheckKind kind) {
  int k = 0;
  bool r = false;
  do {
    CurrentBoard->RebuildAnalysis(false);
    if (kind == LastCheckKind::Stage7 && !CurrentBoard->LiveCount()) return;
    int remembered = LiveCountOrZero();
    r = CurrentBoard->LastCheck();
    if (kind == LastCheckKind::Stage5 && LiveCountOrZero() < 1) return;
    if (LiveCountOrZero() != remembered) {
      do {
        remembered = LiveCountOrZero();
        static_cast<void>(CurrentBoard->LastCheck());
        if (LiveCountOrZero() != remembered) k = 0;
        ++k;
      } while (k <= kMaxStageIterations && LiveCountOrZero() != remembered);
      r = false;
    }
    if (kind == LastCheckKind::Stage5 && k > kMaxStageIterations) r = false;
    // The final stages keep every rebuilt position; the last one kept is the final board.
    if (!RebuildPosition(kind == LastCheckKind::Final)) r = false;
  } while (r);
}

void TDoJudge::DoTheJudge() {
  if (!CurrentBoard) return;
  TJudgeStageBoard& board = *CurrentBoard;
  RunConvergence([&] { return board.CheckGroup(0); }, true, true);
  RunConvergence([&] { return board.CheckGroup(1); }, false, true);
  RunConvergence([&] { return board.CheckGroup(2); }, false, false);
  board.RebuildAnalysis(false);
  static_cast<void>(board.CheckGroup(3));
  RebuildPosition(false);
  RunLastCheck(LastCheckKind::Stage5);
  RunConvergence([&] { return board.CheckCombined(); }, false, true);
  RunLastCheck(LastCheckKind::Stage7);

  board.RebuildAnalysis(false);
  if (!board.LiveCount()) return;
  static_cast<void>(board.CheckGroup(2));
  RebuildPosition(false);
  board.RebuildAnalysis(false);
  static_cast<void>(board.CheckGroup(3));
  RebuildPosition(false);

  RunConvergence([&] { return board.LastCheckAgain(); }, false, false);
  RunConvergence([&] { return board.CheckScatter(); }, false, false);
  RunLastCheck(LastCheckKind::Final);
  board.RebuildAnalysis(false);
  if (board.TreateNotClear()) RebuildPosition(true);
  RunLastCheck(LastCheckKind::Final);

  board.RebuildAnalysis(false);
  MuBoard = board.MuBoard();
  ZiBoard = board.KoBoard();
}

void TDoJudge::DoTheJudgeWithOutClear() {
  if (!CurrentBoard) return;
  CurrentBoard->RebuildPatternsOnly();
  FinalBoard = OriBoard.empty() ? FedBoard : OriBoard;
  MuBoard = CurrentBoard->MuBoard();
  ZiBoard = CurrentBoard->KoBoard();
}

int TDoJudge::NotDefined() const { return static_cast<int>(GetNotDefinedDragon().size() / 2); }

TPointSet TDoJudge::GetNotDefinedDragon() const {
  TPointSet points;
  if (FinalBoard.empty() || ZiBoard.empty()) return points;
  ForEachByColumns(FinalBoard, [&](int x, int y, std::uint8_t stone) {
    if (stone == 0 && ZiBoard[y][x] == 0) {
      points.push_back(static_cast<std::uint8_t>(x));
      points.push_back(static_cast<std::uint8_t>(y));
    }
  });
  return points;
}

int TDoJudge::BlackZi() const { return CountBoth(FinalBoard, ZiBoard, kBlackStone); }
int TDoJudge::WhiteZi() const { return CountBoth(FinalBoard, ZiBoard, kWhiteStone); }

int TDoJudge::GetNotClear() const { return CurrentBoard ? CurrentBoard->NotClearCount() : 0; }

}  // namespace qz
