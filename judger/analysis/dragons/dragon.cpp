/*
 * Keeps one dragon's stones, bounding box, liberties and areas, and answers questions about its
 * life, captures and links from them. Stones are stored as x, y byte pairs, and come in through
 * AddByBlock or AddStep before anything is counted. Qi counts liberties on the board and passes
 * them to RecordQis, which fills Qis, its bits and the chains; methods that read Qis without
 * calling Qi see what was recorded last. The board, the influence and the near dragons come
 * through handlers, so these must be set first.
 */
#include "judger/analysis/dragons/dragon.h"

#include <algorithm>
#include <cstdlib>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/board/board_geometry.h"
#include "judger/analysis/dragons/dragon_shape.h"
#include "judger/analysis/dragons/edge_links.h"
#include "judger/analysis/shapes/eye_points.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/areas/valued_area.h"
#include "judger/judge_common.h"

namespace qz {
// The box can only grow: a box around (3, 3) that takes in (5, 2) spans x 3 to 5 and y 2 to 3.
void TDragon::WidenBox(int x, int y) {
  FML = static_cast<std::uint8_t>(std::min<int>(FML, x));
  FMR = static_cast<std::uint8_t>(std::max<int>(FMR, x));
  FMT = static_cast<std::uint8_t>(std::min<int>(FMT, y));
  FMB = static_cast<std::uint8_t>(std::max<int>(FMB, y));
}

// Replaces the stones held, while the box is widened from its present limits. Input under one pair
// changes nothing, and an odd last byte is cut off: 7 bytes give 3 stones.
void TDragon::AddByBlock(const TPointSet& inDragon) {
  if (inDragon.size() < 2) return;
  TheData.assign(inDragon.begin(), inDragon.begin() + static_cast<std::ptrdiff_t>(inDragon.size() / 2 * 2));
  StoneBits = TPointBits(TheData);
  ForEachPoint(TheData, [&](int x, int y) { WidenBox(x, y); });
  FCount = PointCount(TheData);
}

// Refuses a stone of another colour and, when NeedCheck is set, one that touches no stone held. It
// does not look for a stone already present, so a caller must pass each point once or FCount grows
// too far.
bool TDragon::AddStep(int x, int y, int inColor, bool NeedCheck) {
  if (inColor != FColor) return false;
  if (!TheData.empty() && NeedCheck && !PointAdjacentToSet(x, y, TheData)) return false;
  // The first stone sets all four limits, so that the box starts from it and not from the values
  // the limits held before.
  if (TheData.empty()) {
    FML = FMR = static_cast<std::uint8_t>(x);
    FMT = FMB = static_cast<std::uint8_t>(y);
  }
  TheData.push_back(static_cast<std::uint8_t>(x));
  TheData.push_back(static_cast<std::uint8_t>(y));
  StoneBits.Add(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
  WidenBox(x, y);
  ++FCount;
  return true;
}

// Stone i lies in bytes 2i and 2i + 1, so stone 2 is read from bytes 4 and 5; an index out of
// range answers (255, 255).
TPointB TDragon::index(int i) const {
  if (i < 0 || i >= PointCount(TheData)) return {255, 255};
  const auto at = static_cast<std::size_t>(i) * 2;
  return {TheData[at], TheData[at + 1]};
}

const TSqureBoard& TDragon::FetchBoard() const { return BoardFrom(OnGetBoard); }

int TDragon::SizeOf(const TSqureBoard& board) const {
  return board.empty() ? BoardSize : static_cast<int>(board.size());
}

// The first chains entries of FQisList belong to the current count, and later ones are left over.
// The outcome depends on the order of the points: (1, 0), (3, 0), (2, 0) give the chains (1, 0),
// (2, 0) and (3, 0), though the last point touches both.
void TDragon::AddToQisList(int x, int y, std::size_t& chains) {
  // Chains are never merged: a point touching two chains joins the first.
  for (std::size_t i = 0; i < chains; ++i) {
    TByteArray& line = FQisList[i];
    if (PointAdjacentToSet(x, y, line)) {
      line.push_back(static_cast<std::uint8_t>(x));
      line.push_back(static_cast<std::uint8_t>(y));
      return;
    }
  }
  // A chain of an earlier count is emptied and refilled, keeping its storage.
  if (chains == FQisList.size()) FQisList.emplace_back();
  FQisList[chains].assign({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
  ++chains;
}

// Counts afresh on each call and records the result, so callers use it to refresh Qis before
// reading it. Without a board handler or stones it answers kNoBoardQi and the record stays as it
// was.
int TDragon::Qi() {
  if (!OnGetBoard) return kNoBoardQi;
  const TSqureBoard& board = FetchBoard();
  if (FCount <= 0) return kNoBoardQi;
  // The liberties the count finds, in a buffer kept across counts so that a count allocates
  // nothing for them; nothing else uses it.
  thread_local TPointSet found;
  found.clear();
  const int count = CollectGroupQis(TheData, FColor, board, found);
  RecordQis(found);
  return count;
}

// Qis is added to, while the chains are rebuilt from found alone.
void TDragon::RecordQis(const TPointSet& found) {
  Qis.reserve(Qis.size() + found.size());
  FQisList.reserve(found.size() / 2);
  std::size_t chains = 0;
  ForEachPoint(found, [&](int x, int y) {
    PointSetAdd(x, y, Qis, QisBits);
    AddToQisList(x, y, chains);
  });
  // Drops the chains left from an earlier count: if there were three and this count made two, the
  // third goes.
  FQisList.resize(chains);
}

// Makes the same count as Qi, but into a local set, so Qis and the chains stay untouched.
int TDragon::QiWithOutEyes() const {
  if (!OnGetBoard || FCount <= 0) return kNoBoardQi;
  TPointSet found;
  return CollectGroupQis(TheData, FColor, FetchBoard(), found);
}

// Each recorded liberty adds 1 or takes 1 by the sign of its influence, and zero influence counts
// for the dragon's own colour. For colour 2, influences -5, -3, 0 and 4 sum to -2 and answer 2.
int TDragon::Activity() const {
  if (Qis.empty() || !OnGetBigBoard) return 0;
  TSqureSmallInt influence;
  OnGetBigBoard(influence);
  int sum = 0;
  ForEachPoint(Qis, [&](int x, int y) {
    const int v = BigValueAt(influence, x, y);
    if (v != 0) sum += v > 0 ? 1 : -1;
    else sum += FColor == 1 ? 1 : -1;
  });
  return std::abs(sum);
}

// A name once found is kept, even if stones are added later; while the result is TSUNNamed, each
// call works it out again.
TShapeName TDragon::ShapeName() {
  if (FShapeName != TShapeName::TSUNNamed) return FShapeName;
  const TShapeBox box{FML, FMR, FMT, FMB};
  FShapeName = DragonShapeName(TheData, box, SizeOf(FetchBoard()));
  return FShapeName;
}

int TDragon::Eyes() const {
  return static_cast<int>(
      std::count_if(ValuedAreaList.begin(), ValuedAreaList.end(), [](const TValuedArea* a) { return !a->GetOpen(); }));
}

void TDragon::ForceSetLiveStatus(TLiveStatus inStatus) {
  FS = true;
  FLive = inStatus;
}

// Links both ways, dragon to area and area to dragon. The handlers are copied as they are now, so
// the dragon must be wired before it claims areas; an area claimed by several dragons ends with
// the handlers of the last.
bool TDragon::AddArea(TValuedArea* inArea) {
  if (std::find(ValuedAreaList.begin(), ValuedAreaList.end(), inArea) != ValuedAreaList.end()) return false;
  ValuedAreaList.push_back(inArea);
  inArea->AddParent(this);
  inArea->OnGetBoard = OnGetBoard;
  inArea->OnGetBigBoard = OnGetBigBoard;
  return true;
}

void TDragon::QueryNearDragons() {
  if (OnGetNearDragon) OnGetNearDragon(this, NearDragons);
}

int TDragon::NearDragonCount() {
  QueryNearDragons();
  return static_cast<int>(NearDragons.size());
}

const TDragonList& TDragon::GetOutNearDragons() {
  QueryNearDragons();
  return NearDragons;
}

TDragonList TDragon::EatingOther() {
  QueryNearDragons();
  TDragonList inAtari;
  if (NearDragons.empty()) return inAtari;
  for (TDragon* d : NearDragons)
    if (d->Qi() == 1) inAtari.push_back(d);
  // This also empties the list behind a reference obtained earlier from GetOutNearDragons.
  NearDragons.clear();
  return inAtari;
}

// A near dragon with one liberty settles the answer at once. Otherwise the whole list is walked
// and leftqi keeps the count of the last dragon that qualified; when none does, leftqi is
// unchanged.
bool TDragon::PossibleKillOthers(int& leftqi) {
  QueryNearDragons();
  bool answer = false;
  for (TDragon* d : NearDragons) {
    const int qi = d->Qi();
    if (qi == 1) {
      leftqi = 1;
      return true;
    }
    if (qi >= 3) continue;
    const bool shares = PointSetsOverlap(d->QisData(), Qis);
    if (SamePointSet(d->QisData(), Qis)) {
      leftqi = qi;
      answer = true;
    }
    const int closed = d->QiCanNotStepIn();
    // With no closed liberty on d, it qualifies if nothing is shared or this dragon has no closed
    // liberty either; with one closed, it qualifies only if nothing is shared; with two, this test
    // fails.
    if ((closed == 0 && (!shares || QiCanNotStepIn() == 0)) || (closed == 1 && !shares)) {
      leftqi = qi;
      answer = true;
    }
  }
  return answer;
}

// Looks at the first two recorded liberties, so the answer is 0 to 2. More than two liberties, or
// fewer than two recorded, answer 0; the latter check also keeps the four byte reads within Qis.
int TDragon::QiCanNotStepIn() {
  if (Qi() > 2 || !OnGetBoard) return 0;
  if (PointCount(Qis) < 2) return 0;
  const TSqureBoard& board = FetchBoard();
  int count = 0;
  for (std::size_t i = 0; i < 4; i += 2) {
    const int x = Qis[i];
    const int y = Qis[i + 1];
    if (PointHeldByColour(x, y, board, false, 0) || PointBelongsToColour(x, y, board, FColor)) ++count;
  }
  return count;
}

// Goes over every recorded liberty without a new count, and applies only the first of the two
// tests in QiCanNotStepIn. Points are added to what theData already holds, so the answer can
// differ from its size.
int TDragon::AllQiCanNotStepIn(TPointSet& theData) const {
  if (!OnGetBoard || Qis.empty()) return 0;
  const TSqureBoard& board = FetchBoard();
  int count = 0;
  ForEachPoint(Qis, [&](int x, int y) {
    if (!PointHeldByColour(x, y, board, false, 0)) return;
    ++count;
    PointSetAdd(x, y, theData);
  });
  return count;
}

// Tries two routes. With two liberties that the opponent can both play without self-atari, the
// link must come from CollectLinkPoints, and failure there is final. Otherwise the edge is tried,
// which needs a liberty on the first line. OutD is filled by the first route only, so true can
// come with OutD unchanged.
bool TDragon::CheckPossibleLink(TPointSet& OutD, const TPointSet& selfDragon) {
  if (!OnGetBoard) return false;
  const int qi = Qi();
  if (qi <= 1) return false;
  const TPointSet& own = selfDragon.empty() ? TheData : selfDragon;
  const int opponent = Opponent(FColor);
  if (qi == 2 && PointCount(Qis) >= 2) {
    const TSqureBoard& board = FetchBoard();
    if (!StepIsSelfAtari(Qis[0], Qis[1], opponent, board) && !StepIsSelfAtari(Qis[2], Qis[3], opponent, board)) {
      for (std::size_t i = 0; i < 4; i += 2) {
        // Each liberty starts from a fresh copy, so the first attempt leaves no points in the
        // second.
        TPointSet linked = own;
        CollectLinkPoints(Qis[i], Qis[i + 1], FColor, linked, board);
        if (!linked.empty()) {
          PointSetAddAll(linked, OutD);
          return true;
        }
      }
      return false;
    }
  }
  const TSqureBoard& board = FetchBoard();
  const int size = SizeOf(board);
  const int last = size - 1;
  const auto onFirstLine = [&](int x, int y) { return x == 0 || y == 0 || x == last || y == last; };
  bool libertyOnFirstLine = false;
  ForEachPoint(Qis, [&](int x, int y) { libertyOnFirstLine = libertyOnFirstLine || onFirstLine(x, y); });
  if (!libertyOnFirstLine) return false;

  bool stoneOnFirstLine = false;
  ForEachPoint(TheData, [&](int x, int y) { stoneOnFirstLine = stoneOnFirstLine || onFirstLine(x, y); });
  TPointSet candidates;
  // A dragon of up to three stones with one on the first line is tested from its first-line
  // liberties; others are tested from stones on the second line, which on a 19-row board means a
  // coordinate of 1 or 17.
  if (FCount <= 3 && stoneOnFirstLine) {
    ForEachPoint(Qis, [&](int x, int y) {
      if (onFirstLine(x, y)) PointSetAdd(x, y, candidates);
    });
  } else {
    const auto onSecondLine = [&](int x, int y) { return x == 1 || y == 1 || x == last - 1 || y == last - 1; };
    ForEachPoint(TheData, [&](int x, int y) {
      if (onSecondLine(x, y) && x != 0 && y != 0) PointSetAdd(x, y, candidates);
    });
  }
  bool linked = false;
  ForEachPoint(candidates, [&](int x, int y) { linked = linked || EdgeLinkTest(x, y, FColor, own, board); });
  return linked;
}

bool TDragon::CheckPointOnQi(TPointB inPoint) const {
  return QisBits.Has(inPoint.x, inPoint.y);
}

// True when inQis is exactly one whole chain, in whatever order its points come: two points of a
// three-point chain do not match, nor do points spread over two chains.
bool TDragon::FindOutQisPoints(const TPointSet& inQis) const {
  return std::any_of(FQisList.begin(), FQisList.end(), [&](const TByteArray& line) {
    return line.size() == inQis.size() && CommonPointCount(inQis, line) == PointCount(inQis);
  });
}

}  // namespace qz
