// The death test's decider for a pattern with two near patterns X1 and X2.
#include <optional>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/verdicts/death_test.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

using enum TShapeName;
using Code = std::optional<int>;  // a decided code, or none for the tail

bool OneOf(TShapeName s, std::initializer_list<TShapeName> names) {
  for (const TShapeName n : names)
    if (s == n) return true;
  return false;
}

// The link points of P beside Y left out of Y's shape, then the morphy test over the liberties
// they share.
Code ShapeOfY(TLoosePattern* P, TLoosePattern* Y) {
  TPointSet links;
  LinkPointsNearPattern(P, Y, links);
  if (ShapeNotAlive(Y, links) || MorphyTest(Y, CommonLiberties(P, Y))) return kPatternDead;
  return std::nullopt;
}

// Built for a single decision and then dropped. L and Y stay null unless exactly one neighbour
// lives, and c1_ means something only once Y is set.
class TwoNeighbours {
 public:
  // Reads N[0] and N[1] unchecked, so the test must hold two non-null patterns. Their order
  // matters, since NoneAlive and Tail treat X1 and X2 differently.
  explicit TwoNeighbours(TDeathTest& t) : t_(t), P(t.P), X1(t.N[0]), X2(t.N[1]) {}

  int Decide() {
    const int alive = (Alive(X1) ? 1 : 0) + (Alive(X2) ? 1 : 0);
    Code code;
    if (alive == 2) return kPatternDead;
    if (alive == 1) {
      L = Alive(X1) ? X1 : X2;
      Y = Alive(X1) ? X2 : X1;
      code = OneAlive();
    } else {
      code = NoneAlive();
    }
    // kNoDecision counts as a decided code and skips Tail; only an empty code goes on to it.
    return code ? *code : Tail();
  }

 private:
  Code OneAlive() {
    int st = 0;
    if (PatternOuterTouchesQi(L, Y) || (Y->EatingDragonAndLinkOutSide(st) && st != 1)) return kPatternDead;
    if (t_.board.PatternHaveIndex(Y, Y)) {
      const bool both = SharesPointBothWays(t_.board, P, Y);
      // A point shared both ways lowers the bar for Y by one: with Act(P) 4 and one shared
      // liberty, Y needs 3, or 2 when both holds.
      if (!EyeLike(P) && Act(Y) >= Act(P) - Common(P, Y) - (both ? 1 : 0)) return kPatternDead;
      if (EyeLike(P) && both) return kPatternNotDead;
    }
    // Every return above carries a code, so Tail never sees Y set with c1_ still unset.
    c1_ = Common(Y, P);
    if (c1_ == 0) {
      if (t_.board.PatternKillEachOther(Y)) return kPatternDead;
      // With nothing shared, plain Qi decides first; only a P with more Qi than Y reaches the
      // tests below.
      if (P->Qi() < Y->Qi()) return kNoDecision;
      if (P->Qi() == Y->Qi()) return StepRace(Y, P);
    }
    if (c1_ == 1 && !EyeLike(P) && P->Fakes() == 0 && SharesPointBothWays(t_.board, P, Y)) return kPatternDead;
    if (Act(Y) == 1 && !EyeLike(P) && Y->allDragons().size() == 1 && ExactlyP(Y->FetchNearPatterns(), P) &&
        OneOf(Y->FillEyeThenGetShapeName(), {TS1, TS2, TSZ3, TSL3, TSDB5, TSMH5, TSMH6}))
      return kPatternDead;
    if (Act(P) == 1 && Act(Y) > 1) return kPatternDead;
    if (Act(P) == 2 && Act(Y) == 2) return TwoLibertiesEach();
    if (Act(P) < Act(Y)) {
      const int eyesP = EyesAndSemis(P);
      const int eyesY = EyesAndSemis(Y);
      if (eyesP < eyesY || (P->Semis() > 0 && P->Qi() <= 2)) return kPatternDead;
      // The shared liberties come off Y's count. With Act(P) 3 and Act(Y) 5, one shared liberty
      // gives 3 < 4, dead; two give 3 < 3, not dead.
      if (eyesY < eyesP) return Act(P) < Act(Y) - Common(Y, P) ? kPatternDead : kPatternNotDead;
      return kPatternDead;
    }
    if (Act(P) == Act(Y)) {
      // The size tests come first because front() needs a non-empty list. Equal counts that this
      // area test does not settle go to Tail.
      const bool smallerArea = P->AllAreas().size() == 1 && Y->AllAreas().size() == 1 &&
                               P->AllAreas().front()->Count() < Y->AllAreas().front()->Count();
      if (smallerArea && !CanKillWithOneQiLeft(P, nullptr)) return kPatternDead;
      return std::nullopt;
    }
    return FewerLibertiesThanP();
  }

  Code TwoLibertiesEach() {
    const int cy = Common(P, Y);
    // Code(...) gives both arms of the conditional a common type, as an int and nullopt have none.
    if (EyesAndSemis(Y) == 1 && !EyeLike(P)) return cy > 1 ? std::nullopt : Code(kPatternDead);
    if (EyeLike(P)) return std::nullopt;
    const int cl = Common(P, L);
    if (cy == 1 && cl == 1) return kPatternDead;
    if (cy == 1 && cl == 0) return t_.board.FakeRelativeWithPattern(P, L) ? Code(kPatternDead) : std::nullopt;
    // Leaves for Tail a Y that shares nothing or more than two liberties with P, and the case of
    // one shared with Y but two or more with L.
    if (cy != 2) return std::nullopt;
    if (Y->Count() > 2 || t_.board.PatternHaveIndex(P)) {
      TPointSet links;
      if (Y->Count() == 3 && !t_.board.PatternHaveIndex(P, Y) && Y->FillEyeThenGetShapeName() == TSL3 &&
          LinkPointsNearPattern(P, Y, links))
        return kPatternDead;
      return std::nullopt;
    }
    return Y->FetchNearPatterns().size() <= 1 ? Code(kPatternDead) : std::nullopt;
  }

  // Y reaches fewer liberties than P.
  Code FewerLibertiesThanP() {
    if (Act(Y) == 1) return Y->PatternInFakeTigerMouse() ? kPatternDead : kPatternNotDead;
    if (EyeLike(Y)) {
      if (EyeLike(P) || Y->Qi() <= 1) return kPatternNotDead;
      const TPointSet shared = CommonLiberties(Y, P);
      const int c = PointCount(shared);
      // A point set keeps x and y in consecutive entries, so [0] and [1] are the one shared point.
      // If just one side would put itself in atari there, that side loses; otherwise the count
      // below decides.
      if (c == 1) {
        const bool selfAtariP = PatternStepIsSelfAtari(shared[0], shared[1], P);
        const bool selfAtariY = PatternStepIsSelfAtari(shared[0], shared[1], Y);
        if (selfAtariP && !selfAtariY) return kPatternDead;
        if (!selfAtariP && selfAtariY) return kPatternNotDead;
      }
      // P has to spend the shared liberties: Act(P) 5 with 2 shared leaves 3, which loses to
      // Act(Y) 4.
      if (Act(P) - c < Act(Y)) return kPatternDead;
      return ShapeOfY(P, Y);
    }
    const TLoosePatternList M = Y->FetchNearPatterns();
    if (M.size() == 2) return Wrapped(Y) ? Code(kPatternNotDead) : std::nullopt;
    if (ExactlyP(M, P)) return EyeLike(P) ? Code(kPatternNotDead) : ShapeOfY(P, Y);
    // Past this line Y has at least three near patterns, and P is dead only if none of them, P
    // aside, lives.
    if (M.size() < 3) return std::nullopt;
    if (Y->Count() > 2 || !P->AllAreas().empty()) return std::nullopt;
    for (TLoosePattern* Z : M)
      if (Z != P && Alive(Z)) return std::nullopt;
    return kPatternDead;
  }

  Code NoneAlive() {
    if (EyeLike(P)) return std::nullopt;
    if (P->Count() <= 7 && Wrapped(P) && !(Act(P) == Act(X1) && Act(P) == Act(X2)) && !EyeLike(X1) &&
        !EyeLike(X2) && !t_.board.PatternHaveIndex(X1, P) && !t_.board.PatternHaveIndex(X2, P)) {
      bool flag = false;
      P->GetShapeAfterDelFakePoint(flag, {});
      // CalcShapeName runs only if the first call raised flag, and KillBoth needs flag to be down
      // afterwards.
      if (flag) P->CalcShapeName(flag, nullptr, 0, {});
      if (!flag && Wrapped(X1) && Wrapped(X2)) return KillBoth();
    }
    const int act = Act(P);
    if (act < Act(X1) && act < Act(X2)) {
      if (!Wrapped(P)) return kPatternDead;
      // P can escape only when X1 and X2 together have at most one eye or half eye; X1 with one
      // and X2 with none passes, one each does not.
      if (EyeLike(X1) ? EyesAndSemis(X1) != 1 || EyeLike(X2) : EyesAndSemis(X2) > 1) return kPatternDead;
      if (!OneOf(P->FillQiThenGetShapeName(), {TS1, TS2, TSZ3})) return kPatternDead;
      return P->PatternInFakeTigerMouse() ? KillBoth() : kPatternDead;
    }
    if (act < Act(X1)) {
      if (Act(X2) == act && act == 2 && Common(P, X2) == 1 && !SharesPointBothWays(t_.board, P, X1))
        return kPatternDead;
      return std::nullopt;
    }
    // X1 reaches no more liberties than P from here on; if it reaches fewer, Tail decides.
    if (Act(X1) != act) return std::nullopt;
    if (act < Act(X2)) {
      if (act == 2 && Common(P, X1) == 1 && !SharesPointBothWays(t_.board, P, X2)) return kPatternDead;
      return std::nullopt;
    }
    // All three must stand at two liberties with exactly one shared with X1. The number shared
    // with X2 then decides, so swapping X1 and X2 can change the answer.
    if (Act(X2) != act || act != 2 || Common(P, X1) != 1) return std::nullopt;
    const int c2 = Common(P, X2);
    if (c2 == 1) return kPatternNotDead;
    if (c2 == 2) return SharesPointBothWays(t_.board, X2, P) ? kPatternNotDead : kPatternDead;
    return kPatternDead;
  }

  // More than a verdict: it marks the caller's test and passes both neighbours to Kill, so call it
  // only when the result is final.
  Code KillBoth() {
    t_.killOther = true;
    Kill(X1);
    Kill(X2);
    return kPatternNotDead;
  }

  int Tail() {
    // The null test keeps this to the case of one living neighbour. With Act(P) 4 and c1_ 1, an
    // eye-like Y needs 3 liberties to win.
    if (Y != nullptr && !EyeLike(P) && EyeLike(Y) && Act(Y) >= Act(P) - c1_) return kPatternDead;
    const TLoosePatternList M1 = X1->FetchNearPatterns();
    const TLoosePatternList M2 = X2->FetchNearPatterns();
    if (M1.empty() || M2.empty()) return kNoDecision;
    const int q1 = PointCount(CommonLiberties(P, X1));
    // An X1 with a single near pattern is settled inside this block, so the test of M2 below is
    // reached only when X1 has two or more.
    if (M1.size() == 1) {
      if (!Wrapped(X1) || Alive(X1) || EyeLike(P)) return kNoDecision;
      if (EyeLike(X1)) {
        const TShapeName filled = X1->FillEyeThenGetShapeName();
        if (filled == TSDB5) return q1 > 2 ? kPatternNotDead : (Act(P) < Act(X2) ? kPatternDead : kNoDecision);
        if (filled == TSD4 && q1 <= 3 && Alive(X2)) return kPatternDead;
      } else if (X1->Fakes() == 1 && X1->FillFakesThenGetShapeName() == TSD4) {
        return q1 > 3 ? kPatternNotDead : kPatternDead;
      }
      return kNoDecision;
    }
    if (M2.size() == 2) {
      // If P is not in the list, the first entry is taken.
      TLoosePattern* other = M2[0] == P ? M2[1] : M2[0];
      if (Alive(other)) return kPatternNotDead;
    }
    return kNoDecision;
  }

  TDeathTest& t_;
  TLoosePattern* P;
  TLoosePattern* X1;
  TLoosePattern* X2;
  TLoosePattern* L = nullptr;  // the living neighbour when one is
  TLoosePattern* Y = nullptr;  // the other one then
  int c1_ = 0;                 // the liberties Y shares with P
};

}  // namespace

int TwoNeighbourDecider(TDeathTest& t) { return TwoNeighbours(t).Decide(); }

}  // namespace qz
