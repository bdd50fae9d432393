#pragma once
#include "judger/analysis/board/analysis_types.h"

// Small questions about one loose pattern or a pair of them, asked by the death tests, the
// pattern-group verdicts and the patterns themselves. They change nothing but the point set a
// caller hands in; a missing pattern answers false, 0 or an empty result; the near-pattern lists
// they ask for are their own. A pattern "lives" when its Live is LSLive.
namespace qz {

// Adds to points each link point of P1 (of two dragons or more) next to a stone of P2, diagonally
// or orthogonally; true when points is not empty afterwards (it is not cleared first).
bool LinkPointsNearPattern(TLoosePattern* P1, TLoosePattern* P2, TPointSet& points);
// Whether some double kill point of P is a plain one (status neither 2 nor 3).
[[nodiscard]] bool HasDoubleKillPoint(TLoosePattern* P);
// Whether some dragon of P1 can kill a near dragon that is left with one liberty.
[[nodiscard]] bool CanKillWithOneQiLeft(TLoosePattern* P1, TLoosePattern* P2);
// Whether the living P holds its own against every near pattern but exceptP in the shared
// liberties; false when it does not live or has no near patterns.
[[nodiscard]] bool CompareQiWithNearPatterns(TLoosePattern* P, TLoosePattern* exceptP);
// How the stones of P1 lie against P2's: 0 apart, 1 the same, 2 P1 inside P2, 3 P2 inside P1,
// 4 or 5 a partial overlap with P1 the smaller or the larger.
[[nodiscard]] int ComparePatternOverlap(const TLoosePattern* P1, const TLoosePattern* P2);
// Whether the two share neither liberties nor second-order liberties.
[[nodiscard]] bool PatternsQiApart(TLoosePattern* P1, TLoosePattern* P2);
// 2 when the two-liberty P1 loses the race over its shared liberties with P2, else 0.
[[nodiscard]] int SharedQiRaceCode(TLoosePattern* P1, TLoosePattern* P2);
// Whether PatternOuterTouchesQi holds for P and some pattern of the list.
[[nodiscard]] bool PatternTouchesAnyInList(TLoosePattern* P, const TLoosePatternList& list);
// Whether the ring around the smaller pattern (its own points when the ring is empty) touches the
// other's liberties.
[[nodiscard]] bool PatternOuterTouchesQi(TLoosePattern* P1, TLoosePattern* P2);
// The liberties of P's dragons in atari, each once.
void AtariLibertiesOf(TLoosePattern* P, TPointSet& points);
// The liberties of the dragons in atari of P's near patterns other than exceptP, each once.
void AtariLibertiesOfNear(TLoosePattern* P, TLoosePattern* exceptP, TPointSet& points);
// The distinct opponent dragons P's dragons hold in atari.
[[nodiscard]] TDragonList EatenDragonsOf(TLoosePattern* P);
// Whether each shared liberty, once P1 steps in, leaves it short of liberties.
[[nodiscard]] bool SharedQiStepsAreShort(TLoosePattern* P1, TLoosePattern* P2);
// The number of two-liberty dragons of P2 whose single liberty shared with P1 is closed.
[[nodiscard]] int SharedQiAtariCount(TLoosePattern* P1, TLoosePattern* P2);
// Whether a false eye of P1 away from the edge is made by a stone of P2.
[[nodiscard]] bool FakeEyeTouchesPattern(TLoosePattern* P1, TLoosePattern* P2);
// 3 when a near pattern of P but exceptP does not live; else 2 or 1 for two or one living near
// patterns with eyes or half eyes; 0 with fewer than two near patterns.
[[nodiscard]] int NearPatternsLifeCode(TLoosePattern* P, TLoosePattern* exceptP);
// Whether two patterns of at most two working liberties each share liberties that matter.
[[nodiscard]] bool ShortQiPatternsShareQi(TLoosePattern* P1, TLoosePattern* P2);
// Whether a stone of P's colour at (x, y) is self-atari while P has a dragon of two liberties
// or fewer.
[[nodiscard]] bool PatternStepIsSelfAtari(int x, int y, TLoosePattern* P);
// The first pattern of the list holding a stone at (x, y); none when none does.
[[nodiscard]] TLoosePattern* PatternHoldingPoint(int x, int y, const TLoosePatternList& list);
// How many stones of D1 stand on a false eye of the opponent once D1 and D2 are off the board.
[[nodiscard]] int DragonSpaceFakeEyes(TDragon* D1, TDragon* D2);

}  // namespace qz
