/*
 * Builds move triplets from record text and reads a 199-byte result record back into boards,
 * counts and the names of the removed stones. The position before judging is not in the record:
 * ReadJudgedGame replays the triplets to get it. The caller must therefore pass the moves and size
 * the record was made from, or the comparison that finds the dead stones means nothing.
 */
#include "judger/judge/judged_game.h"

#include <algorithm>

#include "judger/judge/judge_pipelines.h"
#include "judger/judge/move_intake.h"
#include "judger/judge/record_replay.h"
#include "judger/judge_error.h"
#include "platform/text.h"
#include "record/game/alias_qipu.h"
#include "record/text/path_text.h"

namespace qz {

namespace {

constexpr std::string_view kGtpColumns = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
constexpr std::size_t kPackedBoard = 95;
// Step codes of the record's navigation.
constexpr int kHeadOfLine = -4;
constexpr int kEndOfLine = -5;

TSqureBoard Unpack(std::span<const std::uint8_t> record, std::size_t offset, int size) {
  TSelfDefinedData packed{};
  std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(offset), kPackedBoard, packed.begin());
  int side = 0;
  TSqureBoard board = UnpackBoard95(packed, side);
  board.resize(static_cast<std::size_t>(size));
  for (auto& row : board) row.resize(static_cast<std::size_t>(size));
  return board;
}

// Low byte first, then read as signed: the bytes 0xFE 0xFF make 0xFFFE, which comes back as -2.
int Int16At(std::span<const std::uint8_t> record, std::size_t offset) {
  return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

}  // namespace

std::string RecordTextTriplets(std::string_view recordText) {
  // The main line's path: the variations a record text holds are no moves of the game.
  TAliasQipu record(TNodeTextStyle::Judging);
  static_cast<void>(record.LoadFromString(recordText));
  record.GotoStep(kHeadOfLine);
  record.GotoStep(kEndOfLine);
  const std::string path = record.GetToCurrent(true);
  std::string_view rest = path;
  std::string moves;
  while (!rest.empty()) {
    const std::string_view node = TrimView(CutNextStepNode(rest));
    if (node.size() < 4 || node[1] != '[') continue;
    // The node "B[PDWQQ]" gives "BPD" from its letter and point, then "WQQ" from the text between
    // index 4 and "]". A setup remainder shorter than three characters is dropped.
    moves += node[0];
    moves += node.substr(2, 2);
    const std::size_t close = node.find(']');
    const std::string_view setup = node.substr(4, close == std::string_view::npos ? 0 : close - 4);
    for (std::size_t i = 0; i + 3 <= setup.size(); i += 3) moves += setup.substr(i, 3);
  }
  return moves;
}

std::string GtpPointName(int x, int y, int size) {
  // On 19 lines x = 8, y = 0 gives "J19", as the column string skips I.
  return std::string(1, kGtpColumns[static_cast<std::size_t>(x)]) + std::to_string(size - y);
}

TJudgedGame ReadJudgedGame(std::span<const std::uint8_t> record, std::string_view triplets, int size) {
  if (record.size() != kResult199Size) throw JudgeError("Not a judge result record");
  TJudgedGame game;
  game.Before = ReplayRecordText(
      GameRecordText(std::span(reinterpret_cast<const std::uint8_t*>(triplets.data()), triplets.size()), size),
      size).Position;
  game.Territory = Unpack(record, 0, size);
  game.Final = Unpack(record, kPackedBoard, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (game.Before[y][x] != 0 && game.Final[y][x] == 0) game.Dead.push_back(GtpPointName(x, y, size));
  // White comes before black in both pairs. The prisoners start at the odd offset 195 because byte
  // 194 is the 0 byte.
  game.White = Int16At(record, 190);
  game.Black = Int16At(record, 192);
  game.WhitePrisoners = Int16At(record, 195);
  game.BlackPrisoners = Int16At(record, 197);
  return game;
}

}  // namespace qz
