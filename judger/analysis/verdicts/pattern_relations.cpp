// Whether two weak patterns of opposite colours kill each other over their shared liberties, and
// whether one of them cannot play on a shared point.
#include <algorithm>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/verdicts/pattern_terms.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// A pattern of one dragon against a pattern of two, each dragon of the pair short of liberties:
// the liberties the single pattern shares with the pair's first dragon (first) and with its
// second (second). False when a dragon of the pair has more than two liberties.
bool SplitSharedLiberties(TLoosePattern* single, TLoosePattern* pair, TPointSet& first, TPointSet& second) {
  bool isFirst = true;
  for (TDragon* d : pair->allDragons()) {
    if (d->Qi() > 2) return false;
    const TPointSet shared = CommonPoints(single->QisData(), d->QisData());
    TPointSet& into = isFirst ? first : second;
    into.insert(into.end(), shared.begin(), shared.end());
    isFirst = false;
  }
  return true;
}

// The code of the side that cannot play on a shared point: 3 both in atari, 1 KeyP, 2 P2, 0
// neither.
int AtariSide(int keyQi, int otherQi) {
  if (keyQi == 1 && otherQi == 1) return 3;
  if (keyQi == 1) return 1;
  return otherQi == 1 ? 2 : 0;
}

// The first dragon of P with at most two liberties that touches the shared liberties, and the
// first of its liberties among them; none when no dragon does.
TDragon* ShortDragonOnShared(TLoosePattern* P, const TPointSet& shared, int& qx, int& qy) {
  for (TDragon* d : P->allDragons()) {
    if (d->Qi() > 2 || !PointSetsOverlap(d->QisData(), shared)) continue;
    const std::uint16_t q = FirstCommonPoint(d->QisData(), shared);
    qx = PackedX(q);
    qy = PackedY(q);
    return d;
  }
  return nullptr;
}

// Whether (x, y) is a liberty of a dragon of P other than d.
bool LibertyOfOtherDragon(TLoosePattern* P, const TDragon* d, int x, int y) {
  return std::any_of(P->allDragons().begin(), P->allDragons().end(),
                     [&](TDragon* o) { return o != d && InPointSet(x, y, o->QisData()); });
}

}  // namespace

bool TAIaliasRealBoard::PatternKillEachOther(TLoosePattern* P1, TLoosePattern* P2) {
  if (P1 == nullptr) return false;
  if (P2 == nullptr) {
    bool answer = false;
    for (TLoosePattern* C : P1->FetchNearPatterns()) {
      if (Alive(C) || Common(P1, C) == 0) continue;
      answer = PatternKillEachOther(P1, C);
      if (answer) continue;
      bool isLinkPoint = false;
      int stype = 0;
      if (PatternSharePointCanNotStep(P1, C, isLinkPoint, stype)) return stype == 2 || stype == 3;
    }
    return answer;
  }
  if (P1->Qi() == 3 || P2->Qi() == 3) {
    TPointSet A;
    TPointSet B;
    if (P1->allDragons().size() == 1 && P2->allDragons().size() == 2) {
      if (P1->Qi() > 2 || !SplitSharedLiberties(P1, P2, A, B)) return false;
      if (A.size() == B.size()) return !PointSetsOverlap(A, B);
      return P1->Eyes() == 1 && P2->Eyes() == 1;
    }
    if (P2->allDragons().size() == 1 && P1->allDragons().size() == 2) {
      if (P2->Qi() > 2 || !SplitSharedLiberties(P2, P1, A, B)) return false;
      if (A.empty() || B.empty()) return true;
      return A.size() == B.size() && !PointSetsOverlap(A, B);
    }
  }
  if (Act(P1) > 2 || Act(P2) > 2) return false;
  const int n = Common(P1, P2);
  if (n == 0) return false;
  if (n == 1) return !TwoPointsAdjacent(P1->QisData()) && !TwoPointsAdjacent(P2->QisData());
  return true;
}

bool TAIaliasRealBoard::PatternKillSelf(TLoosePattern* KeyP, TLoosePattern* P2) {
  if (KeyP == nullptr || P2 == nullptr) return false;
  return KeyP->Qi() <= 2 && P2->Qi() >= 3 && Common(KeyP, P2) > 0;
}

bool TAIaliasRealBoard::PatternSharePointCanNotStep(TLoosePattern* KeyP, TLoosePattern* P2, bool& isLinkPoint,
                                                    int& stype) {
  stype = 0;
  isLinkPoint = false;
  if (KeyP == nullptr || P2 == nullptr) return false;
  const TPointSet S = CommonLiberties(KeyP, P2);
  const int shared = PointCount(S);
  if (shared == 0) return false;
  const int keyQi = KeyP->Qi();
  const int otherQi = P2->Qi();
  if (keyQi == 2 && shared == 2) {
    stype = 1;
    return true;
  }
  if ((keyQi == 1 && KeyP->Count() <= 2) || (otherQi == 1 && P2->Count() <= 2)) {
    stype = AtariSide(keyQi, otherQi);
    return shared == 1;
  }
  stype = 0;
  int qx = 0;
  int qy = 0;
  if (shared == 1) {
    const TSqureBoard& board = BoardFrom(KeyP->OnGetBoard);
    const int a = QiAfterStep(KeyP->Pattern(), KeyP->Color(), S[0], S[1], board);
    const int b = QiAfterStep(P2->Pattern(), P2->Color(), S[0], S[1], board);
    if (a == 1 && b == 1) {
      stype = AtariSide(keyQi, otherQi);
      return true;
    }
    if (a != 1 && b != 1) {
      if (const TDragon* d = ShortDragonOnShared(KeyP, S, qx, qy); d != nullptr) {
        if (LibertyOfOtherDragon(KeyP, d, qx, qy)) {
          isLinkPoint = true;
        } else if (EmptyNeighbourCount(qx, qy, board) == 0) {
          stype = 1;
          return true;
        }
      }
    }
  }
  if (P2->allDragons().size() < 2) return false;
  stype = 0;
  const TSqureBoard& board = BoardFrom(P2->OnGetBoard);
  const TDragon* d = ShortDragonOnShared(P2, S, qx, qy);
  if (d == nullptr) return false;
  if (isLinkPoint || LibertyOfOtherDragon(P2, d, qx, qy)) {
    isLinkPoint = true;
    return false;
  }
  if (EmptyNeighbourCount(qx, qy, board) != 0) return false;
  stype = 2;
  return true;
}

}  // namespace qz
