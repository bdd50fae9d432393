// The builders of the analysis objects: valued areas from the influence square, dragons from the
// board of colours, loose patterns from dragon clusters, pattern groups and the live list.
#include <algorithm>
#include <cstdlib>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/board/region_fills.h"
#include "judger/analysis/builders/dragon_searches.h"
#include "judger/analysis/builders/object_lists.h"
#include "judger/analysis/builders/scan_order.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/dragons/dragon_cluster.h"
#include "judger/analysis/dragons/dragon_links.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/groups/twines.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_collection.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// Whether an influence value starts a valued area: not 0, not a stone and not a marker.
bool StartsArea(int v) {
  return v != 0 && v != kTakenValue && std::abs(v) != kContestedValue && std::abs(v) != kBlackStoneValue;
}

}  // namespace

void TAIaliasRealBoard::GetAllValuedBlocks() {
  if (BigValue.empty()) return;
  // The dragons, and the patterns and groups built on them, name the areas freed here; they go
  // with them rather than keep naming freed areas until GetAllDragons builds them afresh.
  if (!ValuedBlocks.empty()) ClearDragon();
  ValuedBlocks.clear();
  const int size = BoardSize();
  // The regions depend on the influence square and the size alone, and the judge rebuilds its
  // analysis many times on one position: the square met last gives that scan's regions again.
  if (BigValue != blockScan_.square || size != blockScan_.size) {
    blockScan_.regions.clear();
    TSqureSmallInt scratch = CopySmallIntSqure(BigValue);
    ForEachPointByColumns(size, [&](int x, int y) {
      const int v = BigValueAt(scratch, x, y);
      if (!StartsArea(v)) return;
      TValuedRegion r;
      r.colour = v > 0 ? 1 : 2;
      TPointSet border;
      FillValuedBlock(x, y, r.points, border, r.openCount, r.open, size, r.colour, scratch);
      if (!r.points.empty()) blockScan_.regions.push_back(std::move(r));
    });
    blockScan_.square = BigValue;
    blockScan_.size = size;
  }
  for (const TValuedRegion& r : blockScan_.regions) {
    auto area = std::make_unique<TValuedArea>();
    area->AddData(r.points);
    area->SetOpen(r.open);
    area->SetColor(r.colour);
    area->SetOpenPoints(r.openCount);
    area->OnGetBigBoard = [this](TSqureSmallInt& b) { SendBigBoard(b); };
    area->SetBZ(size);
    if (r.open && r.openCount == 1) area->GetOpenPoint();
    ValuedBlocks.push_back(std::move(area));
  }
  CurrentAreaIndex = static_cast<std::int16_t>(ValuedBlocks.size());
}

void TAIaliasRealBoard::DropPatternLists() {
  GroupList.clear();
  TWinesList.clear();
  LivePatterns.reset();
  LastNotLiveB.clear();
  LastNotLiveW.clear();
}

void TAIaliasRealBoard::GetAllDragons() {
  // Nothing may keep naming the dragons freed here: the patterns built on them go too, and areas
  // that old dragons claimed are built afresh (the neutralised points stay neutral).
  DropPatternLists();
  LoosePatterns.clear();
  if (std::any_of(ValuedBlocks.begin(), ValuedBlocks.end(), [](const auto& a) { return !a->Parents().empty(); }))
    GetAllValuedBlocks();
  Dragons.clear();
  const int size = BoardSize();
  // The stones of the dragons and their liberties depend on the stones of the board alone: the
  // stones met last give that scan's dragons again.
  if (!dragonScan_.grid || !dragonScan_.grid->SameStones(grid_)) {
    dragonScan_.dragons.clear();
    TSqureBoard scratch = CopySqureBoard(Board());
    ForEachPointByColumns(size, [&](int x, int y) {
      const int colour = ValueAt(scratch, x, y);
      if (!IsStone(colour)) return;
      TDragonStones& found = dragonScan_.dragons.emplace_back();
      found.colour = colour;
      CollectStoneGroup(x, y, found.stones, scratch, 0);
      WritePointsToBoard(found.stones, scratch, 0);
      CollectGroupQis(found.stones, colour, Board(), found.liberties);
    });
    dragonScan_.grid = grid_;
  }
  for (const TDragonStones& found : dragonScan_.dragons) {
    auto d = std::make_unique<TDragon>();
    d->SetColor(found.colour);
    d->SetSize(size);
    WireDragon(*d);
    d->AddByBlock(found.stones);
    d->RecordQis(found.liberties);
    Dragons.push_back(std::move(d));
  }
  if (Dragons.empty()) return;
  GetAllDragonsArea();
  // An area no dragon claims is nobody's: its influence is neutralised so that no later fill
  // starts a region there.
  for (;;) {
    const auto unclaimed = std::find_if(ValuedBlocks.begin(), ValuedBlocks.end(),
                                        [](const auto& a) { return a->Parents().empty(); });
    if (unclaimed == ValuedBlocks.end()) break;
    ForEachPoint((*unclaimed)->GetData(), [&](int x, int y) {
      if (!OnSquare(BigValue, x, y)) return;
      std::int16_t& v = BigValue[y][x];
      if (v > 0 && v != kBlackStoneValue) v = kContestedValue;
      if (v < 0 && v != -kBlackStoneValue) v = -kContestedValue;
    });
    ValuedBlocks.erase(unclaimed);
  }
  CurrentDragonIndex = static_cast<std::int16_t>(Dragons.size());
}

void TAIaliasRealBoard::GetAllDragonsArea() {
  if (Dragons.empty() || ValuedBlocks.empty()) return;
  const TValuedAreaList areas = NamesOf(ValuedBlocks);
  for (const auto& d : Dragons) AttachAreasToDragon(*d, areas);
}

void TAIaliasRealBoard::GetAllLoosePatterns() {
  if (ValuedBlocks.empty() || Dragons.empty()) return;
  MakeLoosePatterns();
}

void TAIaliasRealBoard::MakeLoosePatterns() {
  DropPatternLists();
  LoosePatterns.clear();
  const TDragonList dragons = NamesOf(Dragons);
  // The clusters depend on the board and on the dragons as the key lists them: the key and stones
  // met last give that clustering again.
  TByteArray key = DragonClusterKey(dragons, NamesOf(ValuedBlocks));
  if (key.empty() || key != clusterScan_.key || !clusterScan_.grid || !clusterScan_.grid->SameStones(grid_)) {
    clusterScan_.clusters = DragonClusters(dragons);
    clusterScan_.key = std::move(key);
    clusterScan_.grid = grid_;
  }
  for (const std::vector<std::size_t>& cluster : clusterScan_.clusters) {
    auto p = std::make_unique<TLoosePattern>();
    for (const std::size_t d : cluster) p->AddDragon(dragons[d]);
    p->SetSize(BoardSize());
    WirePattern(*p);
    LoosePatterns.push_back(std::move(p));
  }
  CurrentLPatternIndex = static_cast<std::int16_t>(LoosePatterns.size());
}

void TAIaliasRealBoard::GetAllGroup() {
  if (LoosePatterns.empty()) return;
  GroupList.clear();
  for (const auto& p : LoosePatterns) {
    if (p->allDragons().size() != 1) continue;
    std::unique_ptr<TPatternGroup> g = CreateAGroup(p.get());
    if (!g) continue;
    g->indexPattern = p.get();
    g->DeleteIndexFromPatterns();
    g->AllGroups = &GroupList;
    WireGroup(*g);
    GroupList.push_back(std::move(g));
  }
  // A selection of the smallest index pattern for each position; equal counts keep no order.
  const auto count = [](const auto& g) { return g->indexPattern->Count(); };
  for (std::size_t i = 0; i < GroupList.size(); ++i) {
    for (;;) {
      const auto smaller = std::find_if(GroupList.begin() + static_cast<std::ptrdiff_t>(i) + 1, GroupList.end(),
                                        [&](const auto& g) { return count(g) < count(GroupList[i]); });
      if (smaller == GroupList.end()) break;
      std::swap(GroupList[i], *smaller);
    }
  }
  CurrentGroupIndex = static_cast<std::int16_t>(GroupList.size());
}

void TAIaliasRealBoard::GetAllLivedP() {
  LivePatterns.emplace();
  for (const auto& p : LoosePatterns)
    if (p->Live() == TLiveStatus::LSLive) LivePatterns->push_back(p.get());
}

void TAIaliasRealBoard::CalcLPatternsQi() {
  for (const auto& p : LoosePatterns) static_cast<void>(p->ActualQiFromDragon(nullptr));
}

void TAIaliasRealBoard::ClearDragon() {
  DropPatternLists();
  LoosePatterns.clear();
  Dragons.clear();
}

}  // namespace qz
