// A pattern group's membership: its patterns, the patterns holding given points, the near
// patterns of the whole group, and the small helpers the group's tests share.
#include "judger/analysis/groups/pattern_group.h"

#include <algorithm>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/groups/group_terms.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/judge_common.h"

namespace qz {
namespace {

using group_terms::AppendOnce;

}  // namespace

void TPatternGroup::DeleteIndexFromPatterns() {
  if (indexPattern == nullptr) return;
  const auto found = std::find(Patterns.begin(), Patterns.end(), indexPattern);
  if (found != Patterns.end()) Patterns.erase(found);
}

bool TPatternGroup::PatternInPatterns(const TLoosePattern* thePattern) const {
  return thePattern != nullptr && std::find(Patterns.begin(), Patterns.end(), thePattern) != Patterns.end();
}

TLoosePatternList TPatternGroup::GetPatternsFromDragon(const TPointSet& inD) const {
  TLoosePatternList found;
  if (indexPattern == nullptr || Patterns.empty() || !indexPattern->OnGetPatterns) return found;
  TLoosePatternList all;
  indexPattern->OnGetPatterns(indexPattern, all);
  // A point set is flat, x at 2 * i and y at 2 * i + 1, so the loop counts points and not entries.
  // Walking from the last point back makes the pattern under the last point come first in the
  // result, and AppendOnce keeps a pattern that holds several of the points from being listed
  // twice.
  for (int i = PointCount(inD) - 1; i >= 0; --i)
    if (TLoosePattern* p = PatternHoldingPoint(inD[2 * i], inD[2 * i + 1], all)) AppendOnce(p, found);
  return found;
}

TLoosePatternList TPatternGroup::AllNearPatterns() const {
  TLoosePatternList all;
  for (TLoosePattern* p : Patterns)
    for (TLoosePattern* q : p->FetchNearPatterns()) AppendOnce(q, all);
  return all;
}

int TPatternGroup::BoardSize() const {
  const TSqureBoard& board = IndexBoard();
  // The board's own size wins over the size stored in the index pattern. 19 is used only when
  // there is neither a board nor an index pattern.
  if (!board.empty()) return static_cast<int>(board.size());
  return indexPattern != nullptr ? indexPattern->Size() : 19;
}

const TSqureBoard& TPatternGroup::IndexBoard() const {
  return BoardFrom(indexPattern != nullptr ? indexPattern->OnGetBoard : TSendBoard{});
}

bool TPatternGroup::EveryPatternAlive() const {
  // With no patterns this is true, because all_of holds for an empty range. A caller that needs at
  // least one pattern has to check that separately.
  return std::all_of(Patterns.begin(), Patterns.end(), group_terms::Lives);
}

bool TPatternGroup::IndexCutTestOnEmptiedBoard() const {
  // A copy, because the stones are lifted below and the judging board must keep them. An index
  // pattern must be set before this call.
  TSqureBoard board = IndexBoard();
  const TPointSet& stones = indexPattern->Pattern();
  if (board.empty() || stones.size() < 2) return false;
  MarkPointsOnBoard(stones, board, 0);
  return IsFakeEyeWithCutters(stones[0], stones[1], board, Opponent(indexPattern->Color()));
}

void TPatternGroup::MakePatternsDead() {
  for (TLoosePattern* p : Patterns) p->ForceSetLiveStatus(TLiveStatus::LSDead);
}

bool TPatternGroup::IndexDead() {
  // Needs an index pattern. The constant true lets a verdict step end by returning this call.
  indexPattern->ForceSetLiveStatus(TLiveStatus::LSDead);
  return true;
}

TPointSet TPatternGroup::PatternLiberties() const {
  TPointSet points;
  for (TLoosePattern* p : Patterns) PointSetAddAll(p->QisData(), points);
  return points;
}

bool PatternSharedByOtherGroup(const TPatternGroup* group, const std::vector<std::unique_ptr<TPatternGroup>>* groups) {
  if (group == nullptr || groups == nullptr || group->Patterns.size() != 1 || group->indexPattern == nullptr)
    return false;
  // The group itself is in the list, so it is skipped by address. Patterns are also compared by
  // address: two equal-looking patterns that are separate objects do not count as shared.
  return std::any_of(groups->begin(), groups->end(), [&](const std::unique_ptr<TPatternGroup>& g) {
    return g.get() != group && g->Patterns.size() == 1 && g->indexPattern != nullptr &&
           g->indexPattern->Color() == group->indexPattern->Color() && g->Patterns.front() == group->Patterns.front();
  });
}

}  // namespace qz
