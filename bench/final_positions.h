#pragma once
#include <string>
#include <vector>

#include "bench/shared_games.h"
#include "judger/no_ui_board.h"
#include "record/game/alias_qipu.h"
#include "record/sgf/sgf_import.h"

// The last positions of the finished 19-line games of the shared data, for the judger benchmarks.
namespace qz::bench {

inline constexpr int kFinalSize = 19;

// The last position of a record, or an empty board when the record cannot be read or is not of
// 19 lines.
inline TSqureBoard FinalPosition(const std::string& file) {
  std::string text;
  std::string error;
  int size = 0;
  SgfFileToRecordText(file, text, size, error);
  if (!error.empty() || size != kFinalSize) return {};
  TAliasQipu record(TNodeTextStyle::Judging);
  record.BoardSize = size;
  TNoUIBoard board;
  board.SetBoardSize(size);
  board.SetQipu(&record);
  record.LoadFromString(text);
  board.GotoStep(-4);
  board.GotoStep(-5);
  TSqureBoard final;
  board.CopyOutBoard(final);
  return final;
}

// Every readable final position, in the order of the files.
inline const std::vector<TSqureBoard>& FinalPositions() {
  static const std::vector<TSqureBoard> positions = [] {
    std::vector<TSqureBoard> found;
    for (const auto& file : SharedGameFiles())
      if (TSqureBoard final = FinalPosition(file.string()); !final.empty()) found.push_back(std::move(final));
    return found;
  }();
  return positions;
}

}  // namespace qz::bench
