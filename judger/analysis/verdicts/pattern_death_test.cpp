// The death test of a loose pattern that is not alive: from its own liberties, eyes and shape and
// from its near patterns, whether it is dead, whether a neighbour dies instead, or whether it
// lives by capturing.
#include <algorithm>
#include <optional>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/verdicts/death_test.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

using enum TShapeName;
using Verdict = std::optional<bool>;  // a decided answer, or none to go on

bool DeathTestIn(TAIaliasRealBoard& board, TLoosePattern* P, bool& killOther, TLoosePatternList& chain);

// One run of the test on one pattern. Liberty counts are whole numbers: no difference wraps.
class DeathTestRun {
 public:
  DeathTestRun(TAIaliasRealBoard& board, TLoosePattern* P, bool& killOther, TLoosePatternList& chain)
      : t_{board, P, killOther}, chain_(chain) {}

  bool Run() {
    TLoosePattern* P = t_.P;
    if (Alive(P)) return false;
    if (P->Qi() == 1 && P->allDragons().size() > 1) return true;
    if (!Wrapped(P)) return EdgeBoundVerdict();
    int st = 0;
    if (P->EatingDragonAndLinkOutSide(st)) {
      // Lives by capturing: the board notes it, so that the verdict can outlast the capture.
      if (st == 2) {
        P->ForceSetLiveStatus(TLiveStatus::LSLive);
        t_.board.LivingByCapture.push_back(P->Pattern());
      }
      return false;
    }
    TPointSet linkOut;
    if (P->checkPossibleLink(linkOut)) return false;
    E0_ = P->Eyes();
    R_ = P->Qi();
    t_.N = P->FetchNearPatterns();
    if (t_.N.empty()) return false;
    for (const auto step : {&DeathTestRun::KillNeighbourThatCannotGoHome, &DeathTestRun::CapturedStoneFillsLiberties,
                            &DeathTestRun::KillDefectiveNeighbour}) {
      if (const Verdict v = (this->*step)()) return *v;
    }
    SortNearPatterns();
    for (const auto step : {&DeathTestRun::NeighboursDecide, &DeathTestRun::BlockedBothWays,
                            &DeathTestRun::LaterNeighboursDecide, &DeathTestRun::OneSharingNeighbour,
                            &DeathTestRun::OneApartNeighbour, &DeathTestRun::OneSharingBesideOneLiving,
                            &DeathTestRun::CompareWithNeighbours}) {
      if (const Verdict v = (this->*step)()) return *v;
    }
    return FinalComparison();
  }

 private:
  // A pattern that is not wrapped dies only with few liberties, all on the first line, among
  // neighbours with more.
  bool EdgeBoundVerdict() {
    TLoosePattern* P = t_.P;
    const TSqureBoard& board = BoardFrom(P->OnGetBoard);
    const int size = board.empty() ? P->Size() : static_cast<int>(board.size());
    if (Act(P) > 2 || !AllPointsOnEdge(P->QisData(), size)) return false;
    const TLoosePatternList N = P->FetchNearPatterns();
    return !N.empty() && std::all_of(N.begin(), N.end(), [](TLoosePattern* X) { return Act(X) > 2; });
  }

  Verdict KillNeighbourThatCannotGoHome() {
    TLoosePattern* P = t_.P;
    if (!P->CheckNearPatternsHaveCanNotGoHome() || !P->KillDragonAndMakeSelfLive()) return std::nullopt;
    for (TLoosePattern* X : t_.N) {
      int points = 0;
      int before = 0;
      int after = 0;
      if (Alive(X) || !X->StepInThenCanNotGo(points, before, after)) continue;
      return KillNeighbours({X});
    }
    return std::nullopt;
  }

  // In atari with several stones: dead when the only stone it can capture fills exactly its
  // liberties.
  Verdict CapturedStoneFillsLiberties() {
    TLoosePattern* P = t_.P;
    if (P->Qi() != 1 || P->Count() <= 1) return std::nullopt;
    const TDragonList eaten = t_.board.ReturnEatingDragon(P);
    if (std::any_of(eaten.begin(), eaten.end(),
                    [P](TDragon* d) { return d->Count() <= 1 && SamePointSet(d->QisData(), P->QisData()); }))
      return true;
    return std::nullopt;
  }

  Verdict KillDefectiveNeighbour() {
    TLoosePattern* P = t_.P;
    if (Act(P) < 2) return std::nullopt;
    for (TLoosePattern* X : t_.N) {
      if (Alive(X)) continue;
      if (HasDoubleKillPoint(X)) {
        const TLoosePatternList M = X->FetchNearPatterns();
        if (!M.empty() && !ExactlyP(M, P)) return false;
        continue;
      }
      if (Act(X) >= 4 || !X->AlwaysDefect() || EyeLike(P)) continue;
      bool kill = true;
      if (X->Count() <= 7 && Wrapped(X)) {
        bool flag = false;
        X->GetShapeAfterDelFakePoint(flag, {});
        kill = flag;
      }
      if (kill) return KillNeighbours({X});
    }
    return std::nullopt;
  }

  void SortNearPatterns() {
    for (TLoosePattern* X : t_.N) {
      const bool sharing = Common(t_.P, X) > 0;
      if (Alive(X)) {
        (sharing ? t_.C : t_.D).push_back(X);
      } else {
        (sharing ? t_.A : t_.B).push_back(X);
      }
    }
  }

  // Every near pattern alive; captives of P that die together; the deciders of one and two
  // neighbours.
  Verdict NeighboursDecide() {
    TLoosePattern* P = t_.P;
    if (t_.A.empty() && t_.B.empty()) return true;
    if (t_.A.size() >= 2) {
      TLoosePatternList captives;
      for (TLoosePattern* X : t_.A)
        if (!X->HaveDuRoute() && !X->EatingDragonAndMakeSelfLive(nullptr) && CaptiveOf(t_.board, X, P))
          captives.push_back(X);
      if (captives.size() >= 2) return KillNeighbours(captives);
    }
    if (t_.N.size() == 1) return FromDecider(OneNeighbourDecider(t_));
    if (t_.N.size() == 2) return FromDecider(TwoNeighbourDecider(t_));
    return std::nullopt;
  }

  // The shared points cannot be played by either side.
  Verdict BlockedBothWays() {
    TLoosePattern* P = t_.P;
    if (!SharedPointsBlocked()) return std::nullopt;
    if (t_.A.size() != 1) return false;
    if (t_.N.size() == 1) return SingleSmallNeighbour();
    if (t_.N.size() == 3) {
      if (t_.D.size() == 2 || t_.D.empty()) {
        if (const Verdict v = FromDecider(ThreeNeighbourDecider(t_))) return *v;
      } else if (t_.B.size() == 1 && t_.B.size() + t_.C.size() + t_.D.size() == 2) {
        TLoosePattern* Y = t_.B.front();
        TLoosePattern* X = t_.A.front();
        const bool skip = !EyeLike(Y) && EyeLike(P) && Act(P) + Common(Y, P) >= Act(Y);
        if (Act(Y) > Act(X) && !skip && X->PatternInFakeTigerMouse()) return true;
      }
    }
    return BlockedAgainstFirstSharing();
  }

  bool SharedPointsBlocked() {
    TLoosePattern* P = t_.P;
    if (t_.A.empty()) return false;
    for (TLoosePattern* X : t_.A)
      if (!SharesPointBothWays(t_.board, P, X) || !SharesPointBothWays(t_.board, X, P)) return false;
    return std::none_of(t_.B.begin(), t_.B.end(),
                        [P](TLoosePattern* Y) { return Wrapped(Y) && ExactlyP(Y->FetchNearPatterns(), P); });
  }

  // A pattern of at most two stones whose single neighbour is the one sharing its liberties: the
  // neighbour dies when its own test says so. The chain of patterns under test cuts a neighbour
  // that tests this pattern back.
  bool SingleSmallNeighbour() {
    if (t_.P->Count() > 2) return false;
    TLoosePattern* Y = t_.N.front();
    if (DeathTestIn(t_.board, Y, t_.killOther, chain_)) {
      Kill(Y);
      t_.killOther = true;
    } else {
      t_.killOther = false;
    }
    return false;
  }

  bool BlockedAgainstFirstSharing() {
    TLoosePattern* P = t_.P;
    TLoosePattern* X = t_.A.front();
    if (EyeLike(X) && !EyeLike(P)) return true;
    const int c = Common(P, X);
    if (c == 1) {
      return std::any_of(t_.N.begin(), t_.N.end(), [&](TLoosePattern* Z) {
        return Z != X && Common(P, Z) > 0 && !ShortQiPatternsShareQi(P, Z);
      });
    }
    if (c == 2) {
      if (ShortQiPatternsShareQi(P, X)) return false;
      return ExactlyP(X->FetchNearPatterns(), P) && Wrapped(X) && ShapeNotAlive(X, {});
    }
    return false;
  }

  // Every sharing neighbour kills itself both ways; capturing and linking out; the deciders of
  // three and four neighbours.
  Verdict LaterNeighboursDecide() {
    TLoosePattern* P = t_.P;
    const bool killSelfBothWays =
        !t_.A.empty() && std::all_of(t_.A.begin(), t_.A.end(), [&](TLoosePattern* X) {
          return t_.board.PatternKillSelf(P, X) && t_.board.PatternKillSelf(X, P);
        });
    if (killSelfBothWays) return t_.B.empty() && !t_.C.empty();
    int st = 0;
    if (P->EatingDragonAndLinkOutSide(st)) return false;
    if (t_.N.size() == 3) return FromDecider(ThreeNeighbourDecider(t_));
    if (t_.N.size() == 4) return FromDecider(FourNeighbourDecider(t_));
    return std::nullopt;
  }

  // A single not-alive neighbour X that shares liberties, and none that does not.
  Verdict OneSharingNeighbour() {
    if (t_.A.size() != 1 || !t_.B.empty()) return std::nullopt;
    TLoosePattern* P = t_.P;
    TLoosePattern* X = t_.A.front();
    if (!Wrapped(X)) {
      if (!t_.D.empty()) return PatternTouchesAnyInList(X, t_.D) ? Verdict(true) : SkipToComparison();
      if (t_.C.empty()) return SkipToComparison();
      if (PatternTouchesAnyInList(X, t_.C) || t_.board.PatternKillEachOther(X)) return true;
      R_ = Act(P);
      return Act(X) < R_ ? Verdict(true) : SkipToComparison();
    }
    const TLoosePatternList M = X->FetchNearPatterns();
    if (M.empty()) return SkipToComparison();
    if (M.size() >= 2) {
      R_ = Act(P);
      if (Act(X) == R_) return false;
      if (Act(X) > R_) {
        TDragon* three = StraightThreeDragon();
        return three == nullptr || StraightThreeSharedPoint(CommonLiberties(P, X), three->Dragon(), MaxIndex());
      }
      if (t_.board.PatternKillSelf(P, X) && !t_.board.PatternKillSelf(X, P)) return true;
      return EyeLike(X) && !EyeLike(P) ? Verdict(true) : SkipToComparison();
    }
    if (!ExactlyP(M, P)) return SkipToComparison();
    if (!t_.D.empty() && PatternTouchesAnyInList(X, t_.D)) return true;
    if (EyeLike(P)) return EyesAndSemis(X) == 1 ? Verdict(false) : SkipToComparison();
    if (EyeLike(X)) return EyeLikeCaptive(X);
    return PlainCaptive(X);
  }

  // P without eyes against its eye-like single neighbour X, which has P as its only neighbour.
  Verdict EyeLikeCaptive(TLoosePattern* X) {
    TLoosePattern* P = t_.P;
    const TPointSet q = CommonLiberties(X, P);
    if (q.empty()) return SkipToComparison();
    if (X->Count() < 4) {
      const TShapeName filled = X->FillEyeThenGetShapeName();
      if (filled == TSL3 || filled == TSD4) return MorphyTest(X, q) ? Verdict(true) : SkipToComparison();
      return ShapeNotAlive(X, {}) ? Verdict(true) : SkipToComparison();
    }
    const int n = PointCount(q);
    if (X->Count() == 4 && n >= 2 && X->FillEyeThenGetShapeName() == TSDB5) return true;
    TDragon* G = P->DragonWithQi(q);
    if (P->ActualQiFromDragon(G) - n <= Act(X) - n + 1) return true;
    return SkipToComparison();
  }

  // Neither P nor its single neighbour X, which has P as its only neighbour, has an eye.
  Verdict PlainCaptive(TLoosePattern* X) {
    TLoosePattern* P = t_.P;
    const TPointSet q = CommonLiberties(X, P);
    if (P->Fakes() > 0 && FakeEyeTouchesPattern(P, X)) {
      R_ = Act(P);
      if (Act(X) == R_) return false;
    }
    const TShapeName filled = X->FillEyeThenGetShapeName();
    if (filled == TSL3 || filled == TSD4) return MorphyTest(X, q) ? Verdict(true) : SkipToComparison();
    if (X->Count() > 3) return SkipToComparison();
    if (X->Count() == 3 && X->allDragons().size() == 1 && X->allDragons().front()->ShapeName() == TSZ3)
      return StraightThreeSharedPoint(q, X->allDragons().front()->Dragon(), MaxIndex());
    return ShapeNotAlive(X, {});
  }

  // A single not-alive neighbour Y that shares no liberty, and none that does.
  Verdict OneApartNeighbour() {
    if (skipToComparison_ || t_.B.size() != 1 || !t_.A.empty()) return std::nullopt;
    TLoosePattern* Y = t_.B.front();
    if (t_.C.empty() && t_.D.empty()) return SkipToComparison();
    R_ = Act(t_.P);
    if (t_.board.PatternKillEachOther(Y)) return true;
    if (Act(Y) < R_) return false;
    if (Act(Y) == R_) return EyeLike(Y) ? Verdict(true) : SkipToComparison();
    return true;
  }

  // A single sharing neighbour X beside a single living one that shares nothing.
  Verdict OneSharingBesideOneLiving() {
    if (skipToComparison_ || t_.D.size() != 1 || t_.A.size() != 1) return std::nullopt;
    TLoosePattern* P = t_.P;
    TLoosePattern* X = t_.A.front();
    if (t_.board.PatternKillEachOther(P, X)) return false;
    R_ = Act(P);
    if (Act(X) < R_) return false;
    if (Act(X) == R_) {
      if (t_.board.PatternKillSelf(P, X) && !t_.board.PatternKillSelf(X, P)) return true;
      if (EyeLike(X) && !EyeLike(P)) return true;
    }
    return std::nullopt;
  }

  Verdict CompareWithNeighbours() {
    TLoosePattern* P = t_.P;
    if (!t_.A.empty()) {
      if (t_.A.size() == 1 && t_.C.size() == 1 && t_.B.empty()) {
        TLoosePattern* X = t_.A.front();
        const int c = Common(P, X);
        R_ = Act(P);
        if (Act(X) > R_ && (c < 2 || Act(X) > c - 2)) return true;
      }
      for (TLoosePattern* X : t_.A) {
        if (P->Eyes() > X->Eyes()) return false;
        const int c = Common(P, X);
        if (P->Qi() - P->Fakes() == c && P->Eyes() == 0 && X->Qi() - X->Fakes() == c && X->Eyes() == 0) return false;
      }
      return std::nullopt;
    }
    if (!t_.B.empty()) {
      for (TLoosePattern* Y : t_.B) {
        if (Y->Qi() > P->Qi() || !CompareQiWithNearPatterns(Y, P)) continue;
        if (Y->Qi() < P->Qi()) return false;
        if (P->Eyes() > Y->Eyes()) return false;
      }
      return true;  // P is wrapped by now
    }
    if (!t_.D.empty() && t_.C.empty() && P->Count() <= 4) return true;
    return std::nullopt;
  }

  // The last word: P against its near patterns, by its eyes at the start of the test.
  bool FinalComparison() {
    TLoosePattern* P = t_.P;
    TAIaliasRealBoard& board = t_.board;
    const TLoosePatternList& N = t_.N;
    if (E0_ == 0) {
      if (N.size() == 1) {
        TLoosePattern* X = N.front();
        if (board.PatternKillSelf(P, X)) return false;
        if (board.PatternKillEachOther(P, X))
          return X->Eyes() > 0 && std::any_of(P->allDragons().begin(), P->allDragons().end(),
                                              [](TDragon* d) { return d->Qi() < 2; });
        if (X->Qi() < R_) return false;
        if (X->Eyes() > 0) return true;
        if (Common(P, X) >= 2) return false;
        return X->Qi() > R_;
      }
      if (N.size() == 2) return TwoNeighboursWithoutEyes(N[0], N[1]);
      return std::all_of(N.begin(), N.end(), [&](TLoosePattern* X) {
        if (Alive(X)) return true;
        if (board.PatternKillEachOther(X, P) || CanKillWithOneQiLeft(P, X)) return false;
        return X->Qi() > R_ || X->Eyes() > E0_;
      });
    }
    if (N.size() == 1) {
      TLoosePattern* X = N.front();
      if (board.PatternKillSelf(P, X)) return true;
      if (board.PatternKillEachOther(P, X) || X->Qi() < R_ || X->Eyes() == 0) return false;
      return X->Qi() - R_ < Common(P, X) - 2;
    }
    if (N.size() == 2) return board.PatternKillSelf(P, N[0]) || board.PatternKillSelf(P, N[1]);
    return std::all_of(N.begin(), N.end(), [P](TLoosePattern* X) { return Alive(X) || (X->Qi() > P->Qi() && P->Qi() == 1); });
  }

  bool TwoNeighboursWithoutEyes(TLoosePattern* X, TLoosePattern* Y) {
    TLoosePattern* P = t_.P;
    TAIaliasRealBoard& board = t_.board;
    if (board.PatternKillSelf(P, X) || board.PatternKillSelf(P, Y)) return false;
    if (CanKillWithOneQiLeft(P, X) || CanKillWithOneQiLeft(P, Y)) return false;
    if (board.PatternKillEachOther(P, X) || board.PatternKillEachOther(P, Y)) return false;
    const auto morePoints = [](TLoosePattern* Z) { return Z->Pattern().size() > 4; };
    if (Alive(X)) return Y->Eyes() > 0 ? Y->Qi() >= R_ && morePoints(Y) : Y->Qi() > R_ && P->Qi() < 3;
    if (Alive(Y)) return X->Eyes() > 0 ? X->Qi() >= R_ && morePoints(X) : X->Qi() > R_ && Y->Qi() > R_ && P->Qi() <= 3;
    return X->Qi() >= R_ + 2 && Y->Qi() >= R_ + 2 && P->Qi() <= 3;
  }

  // P's single dragon when P holds three stones in a straight line; none otherwise.
  TDragon* StraightThreeDragon() {
    TLoosePattern* P = t_.P;
    if (P->Count() != 3 || P->allDragons().size() != 1) return nullptr;
    TDragon* d = P->allDragons().front();
    return d->ShapeName() == TSZ3 ? d : nullptr;
  }

  int MaxIndex() const {
    const TSqureBoard& board = BoardFrom(t_.P->OnGetBoard);
    return (board.empty() ? t_.P->Size() : static_cast<int>(board.size())) - 1;
  }

  bool KillNeighbours(const TLoosePatternList& victims) {
    for (TLoosePattern* X : victims) Kill(X);
    t_.killOther = true;
    return false;
  }

  Verdict FromDecider(int code) {
    if (code == kPatternDead) return true;
    if (code == kPatternNotDead) return false;
    if (code == kNeighboursKilled) {
      t_.killOther = true;
      return false;
    }
    return std::nullopt;
  }

  // Marks that the remaining neighbour steps do not apply: the comparison with all neighbours
  // decides next.
  Verdict SkipToComparison() {
    skipToComparison_ = true;
    return std::nullopt;
  }

  TDeathTest t_;
  TLoosePatternList& chain_;
  int E0_ = 0;
  int R_ = 0;
  bool skipToComparison_ = false;
};

// Runs the test on P unless P is already under test further up the chain of calls.
bool DeathTestIn(TAIaliasRealBoard& board, TLoosePattern* P, bool& killOther, TLoosePatternList& chain) {
  killOther = false;
  if (P == nullptr || std::find(chain.begin(), chain.end(), P) != chain.end()) return false;
  chain.push_back(P);
  const bool dead = DeathTestRun(board, P, killOther, chain).Run();
  chain.pop_back();
  return dead;
}

}  // namespace

bool TAIaliasRealBoard::PatternIsDead(TLoosePattern* inPattern, bool& killOther) {
  TLoosePatternList chain;
  return DeathTestIn(*this, inPattern, killOther, chain);
}

}  // namespace qz
