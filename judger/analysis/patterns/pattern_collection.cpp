/*
 * Decides whether eyeless patterns of one colour that stand in the same space die together. The
 * constructor fetches the near patterns of the index, AddRelative admits further patterns by
 * matching their own near patterns against that list, and DoTheScatter judges whatever has
 * gathered by then, so it belongs after the last AddRelative. The verdict is written into the
 * patterns themselves.
 */
#include "judger/analysis/patterns/pattern_collection.h"

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/region_fills.h"
#include "judger/analysis/builders/object_lists.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"

namespace qz {
namespace {

// A living near pattern of this many stones or more makes the collection's block large.
constexpr int kLargeBlockStones = 15;

}  // namespace

TPatternCollection::TPatternCollection(TLoosePattern* inPattern) : indexPattern(inPattern) {
  if (inPattern == nullptr) return;
  NearPatterns = NearPatternsOf(inPattern);
  RelativePatterns.push_back(inPattern);
  for (TLoosePattern* p : NearPatterns)
    if (p->Live() == TLiveStatus::LSLive && p->Count() >= kLargeBlockStones) LargeBlock = true;
}

bool TPatternCollection::AddRelative(TLoosePattern* inP) {
  if (indexPattern == nullptr || inP == nullptr) return false;
  if (indexPattern->Eyes() > 0 || inP->Color() != indexPattern->Color() || inP->Eyes() > 0) return false;
  // One common near pattern is enough, and returning at the first match keeps inP from entering
  // the list once per match.
  for (TLoosePattern* p : NearPatternsOf(inP))
    if (ListHolds(NearPatterns, p)) {
      RelativePatterns.push_back(inP);
      return true;
    }
  return false;
}

bool TPatternCollection::DoTheScatter() {
  if (RelativePatterns.size() < 2) return false;
  for (TLoosePattern* x : NearPatterns) {
    if (x->Live() == TLiveStatus::LSLive) continue;
    // A single nonzero count ends the pass before any relative is marked.
    for (TLoosePattern* y : RelativePatterns)
      if (SharedQiAtariCount(x, y) != 0) return false;
  }
  const TSqureSmallInt big = BigBoardFrom(indexPattern->OnGetBigBoard);
  const int n = static_cast<int>(big.size());
  TSqureBoard signs = MakeSqureBoard(n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int v = BigValueAt(big, x, y);
      // Only the sign survives: influence 12 becomes 1, -7 becomes 2 and 0 stays 0, so the fill
      // can read influence like stones.
      signs[y][x] = v == 0 ? 0 : (v > 0 ? 1 : 2);
    }
  for (TLoosePattern* y : RelativePatterns) {
    MarkPointsOnBoard(y->ExceptPoints(), signs, 0);
    MarkPointsOnBoard(y->OuterPoints(), signs, 0);
  }
  // The fill starts at a liberty; a pattern without one has no space to flood.
  const TPointSet& liberties = RelativePatterns.back()->QisData();
  if (liberties.size() < 2) return false;
  TPointSet region;
  int border = Opponent(indexPattern->Color());
  if (!FillClosedRegion(liberties[0], liberties[1], signs, region, border, 0)) return false;
  // The index has been a relative since construction, so it dies too.
  for (TLoosePattern* y : RelativePatterns) y->ForceSetLiveStatus(TLiveStatus::LSDead);
  return true;
}

}  // namespace qz
