#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "judger/judging_board.h"
#include "judger/probe/analysis_position.h"
#include "judger/tests/diagram.h"

// Judging boards fed from diagrams for the tests of the builders, the count boards and the trial
// board.
namespace qz::test {

// A judging board fed with the diagram's position.
inline std::unique_ptr<TAIaliasRealBoard> JudgeOf(std::string_view diagram) {
  const TSqureBoard board = Board(diagram);
  auto judge = std::make_unique<TAIaliasRealBoard>(static_cast<int>(board.size()));
  judge->FeedPureBoard(board);
  return judge;
}

// A judging board with its influence square filled and the first stage of a round run on the
// diagram's position.
inline std::unique_ptr<TAIaliasRealBoard> JudgedRound(std::string_view diagram) {
  auto judge = JudgeOf(diagram);
  judge->FillBigValue();
  RunFirstStage(*judge);
  return judge;
}

// The 1-based number of an object in an owning list; 0 when absent.
template <typename List, typename T>
int NumberIn(const List& list, const T* item) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == item) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace qz::test
