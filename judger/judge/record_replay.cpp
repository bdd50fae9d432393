#include "judger/judge/record_replay.h"

#include <functional>

#include "judger/no_ui_board.h"
#include "record/game/alias_qipu.h"

namespace qz {
namespace {

// Step codes of the record's navigation.
constexpr int kHeadOfLine = -4;
constexpr int kEndOfLine = -5;
// The size of a record file that does not give one.
constexpr int kStandardBoardSize = 19;

TReplayedGame Replay(int size, const std::function<void(TAliasQipu&)>& load) {
  TAliasQipu record(TNodeTextStyle::Judging);
  record.BoardSize = size;
  load(record);
  TNoUIBoard board;
  board.SetBoardSize(record.BoardSize);
  board.SetQipu(&record);
  board.GotoStep(kHeadOfLine);
  board.GotoStep(kEndOfLine);
  TReplayedGame game;
  board.CopyOutBoard(game.Position);
  game.BlackDead = board.BlackDead();
  game.WhiteDead = board.WhiteDead();
  return game;
}

}  // namespace

TReplayedGame ReplayRecordText(std::string_view recordText, int size) {
  return Replay(size, [&](TAliasQipu& record) {
    static_cast<void>(record.LoadFromString(recordText));
    record.BoardSize = size;
  });
}

TReplayedGame ReplayRecordFile(const std::filesystem::path& path) {
  return Replay(kStandardBoardSize, [&](TAliasQipu& record) { static_cast<void>(record.LoadFromFile(path)); });
}

}  // namespace qz
