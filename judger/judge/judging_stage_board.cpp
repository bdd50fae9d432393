#include "judger/judge/judging_stage_board.h"

#include <array>
#include <utility>
#include <vector>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"

namespace qz {
namespace {

constexpr std::array<std::pair<int, int>, 4> kNeighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// The empty points connected to (x, y), and the colours of the stones around them (bit 1 black,
// bit 2 white). Each point taken is marked in seen.
int FillEmptyRegion(const TSqureBoard& position, int x, int y, TSqureBoard& seen, TPointSet& region) {
  const int size = static_cast<int>(position.size());
  int border = 0;
  std::vector<std::pair<int, int>> pending{{x, y}};
  seen[y][x] = 1;
  while (!pending.empty()) {
    const auto [px, py] = pending.back();
    pending.pop_back();
    region.push_back(static_cast<std::uint8_t>(px));
    region.push_back(static_cast<std::uint8_t>(py));
    for (const auto& [dx, dy] : kNeighbours) {
      const int nx = px + dx;
      const int ny = py + dy;
      if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
      const int value = position[ny][nx];
      if (value != 0) {
        border |= value;
      } else if (seen[ny][nx] == 0) {
        seen[ny][nx] = 1;
        pending.emplace_back(nx, ny);
      }
    }
  }
  return border;
}

}  // namespace

TSqureBoard SingleColourRegions(const TSqureBoard& position) {
  const int size = static_cast<int>(position.size());
  TSqureBoard regions = MakeSqureBoard(size);
  TSqureBoard seen = MakeSqureBoard(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (position[y][x] != 0 || seen[y][x] != 0) continue;
      TPointSet region;
      const int border = FillEmptyRegion(position, x, y, seen, region);
      if (border == kBlackStone || border == kWhiteStone) MarkPointsOnBoard(region, regions, border);
    }
  return regions;
}

TJudgingStageBoard::TJudgingStageBoard(const TSqureBoard& position)
    : board_(position.empty() ? 1 : static_cast<int>(position.size())) {
  board_.FeedPureBoard(position);
}

void TJudgingStageBoard::RebuildPatternsOnly() {
  // Feeding the position again drops the analysis of the last round.
  const TSqureBoard position = board_.Board();
  board_.FeedPureBoard(position);
  const int size = board_.BoardSize();
  TSqureBoard taken = MakeSqureBoard(size);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      const int colour = position[y][x];
      if (!IsStone(colour) || taken[y][x] != 0) continue;
      TPointSet stones;
      board_.CollectStoneGroup(x, y, stones, position, colour);
      MarkPointsOnBoard(stones, taken, 1);
      auto dragon = std::make_unique<TDragon>();
      dragon->SetColor(colour);
      dragon->SetSize(size);
      dragon->AddByBlock(stones);
      auto pattern = std::make_unique<TLoosePattern>();
      pattern->AddDragon(dragon.get());
      pattern->SetSize(size);
      pattern->ForceSetLiveStatus(TLiveStatus::LSLive);
      board_.Dragons.push_back(std::move(dragon));
      board_.LoosePatterns.push_back(std::move(pattern));
    }
}

void TJudgingStageBoard::RebuildAnalysis(bool /*withTwines*/) {
  RebuildPatternsOnly();
  TLoosePatternList live;
  for (const auto& pattern : board_.LoosePatterns)
    if (pattern->Live() == TLiveStatus::LSLive) live.push_back(pattern.get());
  board_.LivePatterns = std::move(live);
}

std::optional<int> TJudgingStageBoard::LiveCount() const {
  if (!board_.LivePatterns) return std::nullopt;
  return static_cast<int>(board_.LivePatterns->size());
}

bool TJudgingStageBoard::CheckGroup(int /*level*/) { return false; }
bool TJudgingStageBoard::CheckCombined() { return false; }
bool TJudgingStageBoard::LastCheck() { return false; }
bool TJudgingStageBoard::LastCheckAgain() { return false; }
bool TJudgingStageBoard::CheckScatter() { return false; }
bool TJudgingStageBoard::TreateNotClear() { return false; }
int TJudgingStageBoard::NotClearCount() { return 0; }

TSqureBoard TJudgingStageBoard::LivingStones() {
  TSqureBoard stones = MakeSqureBoard(board_.BoardSize());
  board_.OutPutNewBoard(stones);
  return stones;
}

TSqureBoard TJudgingStageBoard::MuBoard() { return SingleColourRegions(board_.Board()); }
TSqureBoard TJudgingStageBoard::KoBoard() { return SingleColourRegions(board_.Board()); }

std::unique_ptr<TJudgeStageBoard> MakeJudgingStageBoard(const TSqureBoard& position) {
  return std::make_unique<TJudgingStageBoard>(position);
}

}  // namespace qz
