// Capture races of a loose pattern: trial captures judged on a trial board, the joins of
// short-of-liberty dragons, and the small tests of links and false tiger's mouths.
#include <algorithm>
#include <utility>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/board/trial_moves.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/judge_common.h"

namespace qz {

// Candidates are flat x, y pairs, and each is tried on a fresh copy, so one trial cannot leak into
// the next. The judge runs just for moves that were played and captured something, and its first
// true answer ends the walk. With several captures on offer, the order of the candidates therefore
// decides which one is reported. An empty board or an empty list gives false.
template <typename Judge>
bool TLoosePattern::FirstCapture(const TPointSet& candidates, int colour, Judge judge) {
  const TSqureBoard& board = FetchBoard();
  if (board.empty()) return false;
  for (std::size_t i = 0; i + 1 < candidates.size(); i += 2) {
    TSqureBoard copy = board;
    int captured = 0;
    if (PlayStoneOnBoard(candidates[i], candidates[i + 1], colour, copy, captured) && captured > 0 && judge(copy))
      return true;
  }
  return false;
}

// With a given inside pattern the capturing moves come from that pattern's atari liberties,
// otherwise from those found near this one. Verdict 2 of OnTrialCheck counts as success, and
// captures with other verdicts are passed over in search of a better one.
bool TLoosePattern::EatingDragonAndMakeSelfLive(TLoosePattern* insideP) {
  if (!OnTrialCheck) return false;
  TPointSet candidates;
  if (insideP != nullptr) {
    AtariLibertiesOf(insideP, candidates);
  } else {
    AtariLibertiesOfNear(this, nullptr, candidates);
  }
  return FirstCapture(candidates, FColor, [&](const TSqureBoard& trial) { return OnTrialCheck(this, trial) == 2; });
}

// The three outputs are zeroed first, so they read 0 when no callback is set or no capture is
// possible. The callback takes them in the order Qi, eyes, semis, which differs from the parameter
// order here. Answer 5 rejects a trial and the next capture is tried.
bool TLoosePattern::EatingDragonAndReturnData(int& OutEyes, int& OutSemis, int& OutQi, TLoosePattern* ex) {
  OutEyes = 0;
  OutSemis = 0;
  OutQi = 0;
  if (!OnTrialSimpleCheck) return false;
  TPointSet candidates;
  AtariLibertiesOfNear(this, ex, candidates);
  return FirstCapture(candidates, FColor, [&](const TSqureBoard& trial) {
    return OnTrialSimpleCheck(this, trial, OutQi, OutEyes, OutSemis) != 5;
  });
}

// The mirror of EatingDragonAndReturnData: here the opponent plays on this pattern's own atari
// liberties and captures. At least two dragons are required, so something can remain to be judged
// after one is taken. The outputs are not reset here, so the caller has to set them beforehand.
bool TLoosePattern::BeEatingAndreturnData(int& OutEyes, int& OutSemis, int& OutQi, TLoosePattern* /*ex*/) {
  if (Dragons.size() < 2 || !OnTrialSimpleCheck) return false;
  TPointSet candidates;
  AtariLibertiesOf(this, candidates);
  return FirstCapture(candidates, Opponent(FColor), [&](const TSqureBoard& trial) {
    return OnTrialSimpleCheck(this, trial, OutQi, OutEyes, OutSemis) != 5;
  });
}

bool TLoosePattern::EatingDragonAndLinkOutSide(int& st) {
  st = 0;
  if (!OnTrialCheck) return false;
  const TSqureBoard& board = FetchBoard();
  TPointSet candidates;
  const TDragonList eaten = EatenDragonsOf(this);
  if (eaten.empty()) {
    AtariLibertiesOfNear(this, nullptr, candidates);
  } else {
    // Compared below with the liberties of each eaten dragon. A dragon whose liberties are exactly
    // this pattern's own adds no candidates.
    const TPointSet own = QisData();
    for (const TDragon* x : eaten) {
      const TPointSet liberties = GroupLiberties(x->Dragon(), x->Color(), board);
      if (!SamePointSet(liberties, own)) PointSetAddAll(liberties, candidates);
    }
  }
  // The first capture decides, whatever its verdict.
  FirstCapture(candidates, FColor, [&](const TSqureBoard& trial) {
    // The verdict goes out through st, and returning true stops FirstCapture after this trial. If
    // nothing is captured, st keeps the 0 set at the top and the result is false.
    st = OnTrialCheck(this, trial);
    return true;
  });
  return st == 2 || st == 3;
}

// Tries the liberties shared with the inside pattern, whether or not the move captures. That is
// why it has its own loop instead of FirstCapture, which skips moves without a capture.
bool TLoosePattern::StepOnShareQiAndMakeSelfLive(TLoosePattern* inSideP) {
  if (inSideP == nullptr || !OnTrialCheck) return false;
  // The returned counts are dropped; the calls stand here for their effect, ahead of the read of
  // Qis of both patterns.
  static_cast<void>(Qi());
  static_cast<void>(inSideP->Qi());
  const TPointSet shared = CommonPoints(Qis, inSideP->Qis);
  const TSqureBoard& board = FetchBoard();
  if (board.empty()) return false;
  for (std::size_t i = 0; i + 1 < shared.size(); i += 2) {
    TSqureBoard copy = board;
    int captured = 0;
    if (!PlayStoneOnBoard(shared[i], shared[i + 1], FColor, copy, captured)) continue;
    // A move that captures nothing leaves the copy as it was: the trial board must see it.
    copy[shared[i + 1]][shared[i]] = FColor;
    if (OnTrialCheck(this, copy) == 2) return true;
  }
  return false;
}

// Applies when eyes and FSemis add up to exactly 1, so that a capture could supply what is
// lacking. Each eaten dragon is tested on its own copy, and then it or its holder is marked dead.
// A false return from inside the loop leaves the marks already made on earlier dragons in place.
bool TLoosePattern::KillDragonAndMakeSelfLive() {
  if (Eyes() + FSemis != 1) return false;
  const TDragonList eaten = EatenDragonsOf(this);
  const TSqureBoard& board = FetchBoard();
  if (eaten.empty() || board.empty()) return false;
  for (TDragon* x : eaten) {
    TSqureBoard copy = board;
    const TPointSet liberties = GroupLiberties(x->Dragon(), x->Color(), board);
    // Builds the position after the capture: the dragon's points become empty and its former
    // liberties are filled with this pattern's colour. The liberties have to be collected from the
    // untouched board before this.
    MarkPointsOnBoard(x->Dragon(), copy, 0);
    MarkPointsOnBoard(liberties, copy, FColor);
    if (x->Count() < 3) {
      // Four numbers are two points. A lone stone has two numbers, so the minimum keeps the range
      // inside the dragon. Larger dragons skip the test, as SmallSetFakeEye rejects sets of more
      // than two points anyway.
      const TPointSet firstTwo(x->Dragon().begin(), x->Dragon().begin() + std::min<std::ptrdiff_t>(4, x->Dragon().size()));
      if (SmallSetFakeEye(firstTwo, copy, FColor)) return false;
    }
    const TLoosePatternList near = FetchNearPatterns();
    if (near.empty()) return false;
    const auto holder = std::find_if(near.begin(), near.end(), [&](TLoosePattern* p) { return p->CheckDragonIn(x); });
    if (holder == near.end()) continue;
    // A holder down to one Qi or less is marked dead as a whole. Otherwise the dragon alone is
    // marked dead and its stones are taken out of the holder.
    if ((*holder)->Qi() <= 1) {
      (*holder)->ForceSetLiveStatus(TLiveStatus::LSDead);
    } else {
      x->ForceSetLiveStatus(TLiveStatus::LSDead);
      (*holder)->delDragonfromData(x->Dragon());
    }
  }
  return true;
}

// True when a near pattern that is not marked living has no more Qi than this one. Equal counts
// are enough: 3 against 3 passes, 3 against 4 does not.
bool TLoosePattern::CanKillOthers() {
  const TLoosePatternList near = FetchNearPatterns();
  if (near.empty()) return false;
  const int own = Qi();
  return std::any_of(near.begin(), near.end(),
                     [&](TLoosePattern* p) { return p->Live() != TLiveStatus::LSLive && p->Qi() <= own; });
}

// Counts the points of GetQiHave0Qi where an opponent's stone can be captured at once and this
// pattern then has more Qi than before. The count is stored in FpB, which keeps its old value if
// there are no such points or no board.
void TLoosePattern::MakeAStepSequence() {
  const TPointSet closed = GetQiHave0Qi();
  if (closed.empty()) return;
  const TSqureBoard& board = FetchBoard();
  if (board.empty()) return;
  const int opp = Opponent(FColor);
  const int size = static_cast<int>(board.size());
  const int own = Qi();
  int count = 0;
  ForEachPoint(closed, [&](int x, int y) {
    TSqureBoard copy = board;
    int captured = 0;
    if (!PlayStoneOnBoard(x, y, opp, copy, captured) || captured > 0) return;
    // Written by hand because a move without a capture leaves the copy unchanged, and CollectGroup
    // must find the new stone.
    copy[y][x] = static_cast<std::uint8_t>(opp);
    TPointSet excluded;
    TPointSet group;
    CollectGroup(x, y, opp, excluded, group, copy, size);
    const TPointSet liberties = GroupLiberties(group, opp, copy);
    // Goes on just for a group with a single liberty, which makes liberties[0] and liberties[1]
    // the capturing move. The reply is played on the same copy, so the trial board shows both
    // moves.
    if (CountGroupQi(group, copy) >= 2 || PointCount(liberties) != 1) return;
    int taken = 0;
    PlayStoneOnBoard(liberties[0], liberties[1], FColor, copy, taken);
    int outQi = 0;
    int outEyes = 0;
    int outSemis = 0;
    if (OnTrialSimpleCheck) static_cast<void>(OnTrialSimpleCheck(this, copy, outQi, outEyes, outSemis));
    // Without a callback outQi stays 0, so the point is not counted.
    if (own < outQi) ++count;
  });
  FpB = count;
}

// Liberties of the two dragons and a new stone at x, y taken as one group. The stone is put on the
// copy first, so its own point no longer counts as a liberty.
int TLoosePattern::JoinedQi(TDragon* D1, TDragon* D2, int x, int y, const TSqureBoard& board) const {
  TSqureBoard copy = board;
  copy[y][x] = FColor;
  TPointSet stones = D1->Dragon();
  PointSetAddAll(D2->Dragon(), stones);
  PointSetAdd(x, y, stones);
  return PointCount(GroupLiberties(stones, FColor, copy));
}

// Result codes for two dragons of two liberties each. With one shared point, joining there gives 1
// if two liberties result, 0 if one, otherwise 5. With two shared points, 2 means both joins give
// two liberties, 3 that the first gives one, or two and the second one, and 5 covers the rest. For
// example, liberties {A, B} and {A, C} joined at A leave B and C, hence code 1, provided A opens
// no new liberty. Null dragons or other liberty counts give 0.
int TLoosePattern::CheckTwoDragonAfterConnectNoIncreaseQi(TDragon* D1, TDragon* D2) {
  const TSqureBoard& board = FetchBoard();
  if (D1 == nullptr || D2 == nullptr || board.empty()) return 0;
  const TPointSet l1 = GroupLiberties(D1->Dragon(), D1->Color(), board);
  const TPointSet l2 = GroupLiberties(D2->Dragon(), D2->Color(), board);
  if (PointCount(l1) != 2 || PointCount(l2) != 2) return 0;
  const TPointSet common = CommonPoints(l1, l2);
  const int shared = PointCount(common);
  if (shared < 1 || shared > 2) return 0;
  const int a = JoinedQi(D1, D2, common[0], common[1], board);
  if (a == 2) {
    if (shared == 1) return 1;
    const int b = JoinedQi(D1, D2, common[2], common[3], board);
    return b == 2 ? 2 : (b == 1 ? 3 : 5);
  }
  if (a == 1) return shared == 2 ? 3 : 0;
  return 5;
}

// Counts pairs of two-liberty dragons whose joining gains nothing, less the pairs that a further
// dragon shares alike. Before and After are set to 0 and not changed again.
bool TLoosePattern::StepInThenCanNotGo(int& Points, int& Before, int& After) {
  Points = 0;
  Before = 0;
  After = 0;
  if (Dragons.size() < 2) return false;
  const TSqureBoard& board = FetchBoard();
  if (board.empty()) return false;
  TDragonList two;
  std::vector<TPointSet> liberties;
  for (TDragon* d : Dragons) {
    TPointSet l = GroupLiberties(d->Dragon(), d->Color(), board);
    if (PointCount(l) != 2) continue;
    two.push_back(d);
    // Kept in step with two, so one index serves both lists.
    liberties.push_back(std::move(l));
  }
  if (two.size() < 2) return false;

  std::vector<std::pair<std::size_t, std::size_t>> pairs;  // indices into two
  std::vector<std::size_t> repeated;                        // pairs another dragon sits between alike
  for (std::size_t d = 0; d < two.size(); ++d) {
    std::vector<std::size_t> noted;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      // Checks dragon d against pairs found so far. If it shares the same points with both
      // members, the pair is noted; a different set of equal size ends the scan, while no shared
      // points or unequal sizes just move on.
      const auto [p1, p2] = pairs[i];
      if (d == p1 || d == p2) continue;
      const TPointSet r = CommonPoints(liberties[d], liberties[p1]);
      const TPointSet s = CommonPoints(liberties[d], liberties[p2]);
      if (r.empty() || r.size() != s.size()) continue;
      if (r != s) break;
      noted.push_back(i);
    }
    for (std::size_t i : noted)
      if (std::find(repeated.begin(), repeated.end(), i) == repeated.end()) repeated.push_back(i);
    // A dragon that matched an existing pair opens no pairs of its own in this turn.
    if (!noted.empty()) continue;
    for (std::size_t e = 0; e < two.size(); ++e) {
      if (e == d) continue;
      const int common = CommonPointCount(liberties[d], liberties[e]);
      if (common < 1 || common > 2) continue;
      const int code = CheckTwoDragonAfterConnectNoIncreaseQi(two[d], two[e]);
      const bool known = std::find(pairs.begin(), pairs.end(), std::pair{d, e}) != pairs.end() ||
                         std::find(pairs.begin(), pairs.end(), std::pair{e, d}) != pairs.end();
      // Codes 0 and 5 are refused. Looking for the pair in both orders keeps (0, 1) from being
      // entered again as (1, 0) when the second dragon has its turn.
      if (code >= 1 && code <= 4 && !known) pairs.emplace_back(d, e);
    }
  }
  int n = static_cast<int>(pairs.size());
  if (n == 0) return false;
  // Each repeated pair is taken off once, as repeated holds no duplicates: 2 pairs with 1 repeated
  // give Points = 1.
  n -= static_cast<int>(repeated.size());
  if (n == 0) return false;
  Points = n;
  return true;
}

bool TLoosePattern::HaveDuRoute() {
  return std::any_of(Dragons.begin(), Dragons.end(), [&](TDragon* d) {
    TPointSet out;
    return d->CheckPossibleLink(out, theData);
  });
}

// Takes one or two stones off a private copy and asks whether the space they leave is a fake eye
// of the opponent. The stones must be lifted because the question is about empty points.
bool TLoosePattern::PatternInFakeTigerMouse() {
  if (Count() >= 3 || theData.empty()) return false;
  TSqureBoard board = FetchBoard();
  if (board.empty()) return false;
  MarkPointsOnBoard(theData, board, 0);
  return SmallSetFakeEye(theData, board, Opponent(FColor));
}

}  // namespace qz
