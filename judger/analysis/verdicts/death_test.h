#pragma once
#include "judger/analysis/board/analysis_types.h"

// The working state of one death test of a loose pattern, shared with the deciders that settle
// the cases of one to four near patterns, and the questions they ask in common.
namespace qz {

class TAIaliasRealBoard;

struct TDeathTest {
  TDeathTest(TAIaliasRealBoard& inBoard, TLoosePattern* inP, bool& inKillOther)
      : board(inBoard), P(inP), killOther(inKillOther) {}

  TAIaliasRealBoard& board;
  TLoosePattern* P;   // the pattern under test
  bool& killOther;    // set when a near pattern was killed instead of P
  TLoosePatternList N;  // P's near patterns, in list order
  // N sorted: not alive and sharing liberties with P (A) or not (B); alive and sharing (C) or
  // not (D).
  TLoosePatternList A, B, C, D;
  int shared = 0;        // the liberties a decider last found P and a neighbour share
  TPointSet linkPoints;  // link points a decider found beside a neighbour
};

// The codes of the near-pattern deciders.
inline constexpr int kNoDecision = 0;
inline constexpr int kPatternDead = 1;
inline constexpr int kPatternNotDead = 2;
inline constexpr int kNeighboursKilled = 3;

// One decider for each number of near patterns; each answers one of the codes above.
int OneNeighbourDecider(TDeathTest& t);
int TwoNeighbourDecider(TDeathTest& t);
int ThreeNeighbourDecider(TDeathTest& t);
int FourNeighbourDecider(TDeathTest& t);

// Forces X dead.
void Kill(TLoosePattern* X);
// Whether P cannot play on a liberty it shares with X (or X on it, as the shared-point test
// tells).
bool SharesPointBothWays(TAIaliasRealBoard& board, TLoosePattern* P, TLoosePattern* X);
// Whether X is held captive by P: no race between them, X wrapped, with fewer liberties along its
// routes than P, and P its only near pattern.
bool CaptiveOf(TAIaliasRealBoard& board, TLoosePattern* X, TLoosePattern* P);
// Whether X's shape, without the points q, does not live (the shape check over all its points).
bool ShapeNotAlive(TLoosePattern* X, const TPointSet& q);
// Whether filling X's eye space gives a bent three or a T four that the points q turn into a
// shape that lives in a pinch (TSPJQ4, TSF4, TSDB5 or TSMH5).
bool MorphyTest(TLoosePattern* X, const TPointSet& q);
// Whether q holds two points and one of them, in order, lies next to the middle of the straight
// three of stones or is its corner point on the other edge.
bool StraightThreeSharedPoint(const TPointSet& q, const TPointSet& stones, int maxIndex);
// The step race of X against Y: 2 when X's count of answered ataris is below Y's, 1 when they
// differ the other way, 0 when equal.
int StepRace(TLoosePattern* X, TLoosePattern* Y);

}  // namespace qz
