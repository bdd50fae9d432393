#include "judger/judge/record_replay.h"

#include <functional>

#include "judger/judge/move_intake.h"
#include "judger/no_ui_board.h"
#include "record/game/alias_qipu.h"

namespace qz {
namespace {

// Step codes of the record's navigation.
constexpr int kHeadOfLine = -4;
constexpr int kEndOfLine = -5;
// The size of a record file that does not give one.
constexpr int kStandardBoardSize = 19;

TReplayedGame Replay(int size, const std::function<bool(TAliasQipu&)>& load) {
  TAliasQipu record(TNodeTextStyle::Judging);
  record.BoardSize = size;
  // A text longer than a game is refused while it is read, before its moves take memory.
  record.MostMoves = kMostGameMoves;
  const bool read = load(record);
  TNoUIBoard board;
  board.SetBoardSize(record.BoardSize);
  board.SetQipu(&record);
  board.GotoStep(kHeadOfLine);
  board.GotoStep(kEndOfLine);
  TReplayedGame game;
  board.CopyOutBoard(game.Position);
  game.BlackDead = board.BlackDead();
  game.WhiteDead = board.WhiteDead();
  game.RefusedMoves = board.RefusedMoves();
  game.Unread = !read;
  game.Moves = record.GetTotalSteps();
  return game;
}

}  // namespace

bool WholeGame(const TReplayedGame& game) {
  return !game.Unread && game.RefusedMoves == 0 && static_cast<std::size_t>(game.Moves) <= kMostGameMoves;
}

TReplayedGame ReplayRecordText(std::string_view recordText, int size) {
  return Replay(size, [&](TAliasQipu& record) {
    const bool whole = !record.LoadFromString(recordText).has_value();
    record.BoardSize = size;
    return whole;
  });
}

TReplayedGame ReplayRecordFile(const std::filesystem::path& path) {
  return Replay(kStandardBoardSize, [&](TAliasQipu& record) {
    return !record.LoadFromFile(path).has_value();
  });
}

}  // namespace qz
