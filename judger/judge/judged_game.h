#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/tree/board_common.h"

// A judged game read back from its 199-byte result record: the stones the judge took off (by
// comparing the replayed position with the record's final board), the territory and final
// boards and the counts. Shared by the qzjudge program and the tests that keep judgements.
namespace qz {

struct TJudgedGame {
  TSqureBoard Before;     // the replayed position
  TSqureBoard Territory;  // 1 black's point, 2 white's, 0 neither
  TSqureBoard Final;      // the stones left after judging
  std::vector<std::string> Dead;  // GTP point names, rows from the top, columns left to right
  int Black = 0;          // black's count (territory, dead white stones, prisoners)
  int White = 0;
  int BlackPrisoners = 0;
  int WhitePrisoners = 0;
};

// Move triplets of the main line of a record text (as an SGF file imports to): each node's colour
// letter and point letters, then each of its setup stones as a move of its own.
[[nodiscard]] std::string RecordTextTriplets(std::string_view recordText);

// The GTP name of a point (x, y from 0, y counted from the top): columns A-T without I, rows
// counted from the bottom.
[[nodiscard]] std::string GtpPointName(int x, int y, int size);

// Reads a 199-byte result record of the moves given as triplets on a size x size board.
// JudgeError when the record is not 199 bytes long or the triplets are no game (GameTriplets).
[[nodiscard]] TJudgedGame ReadJudgedGame(std::span<const std::uint8_t> record, std::string_view triplets, int size);

}  // namespace qz
