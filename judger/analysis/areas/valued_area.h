#pragma once
#include <cstdint>

#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A valued area: an empty region of the influence square that one colour owns, with the dragons
// around it (its parents) and its one verdict, the eye status: how many eyes the region gives
// its parents. The judging board creates and owns areas for one judging round; the parent list
// never owns its dragons.
class TValuedArea : public TAnalysisObject {
 public:
  // A new area: closed, no points, no parents, eye status not computed, open point not found,
  // box 255/0/255/0.
  TValuedArea() = default;
  TValuedArea(const TValuedArea&) = delete;
  TValuedArea& operator=(const TValuedArea&) = delete;

  // Takes a copy of the points (an empty set changes nothing), sets the count and widens the box
  // over them (from its current values).
  void AddData(const TPointSet& inData);
  void SetOpen(bool inValue) { isOpen = inValue; }
  // Whether the region touches the outside.
  [[nodiscard]] bool GetOpen() const { return isOpen; }
  // Appends a parent dragon unless it is already one.
  void AddParent(TDragon* inDragon);
  // The region's points in the order of the fill.
  [[nodiscard]] const TPointSet& GetData() const { return TheData; }
  // The number of points (counted from the points when not yet set).
  [[nodiscard]] int Count();
  // The i-th point packed as x + 256 * y; kNoPoint outside the points.
  [[nodiscard]] std::uint16_t GetPoint(int i) const;
  // The influence value at (x, y); -3333 for a no-point coordinate or without influence callback.
  [[nodiscard]] int InfluenceAt(int x, int y) const;
  // The number of stones of the parent dragons (0 without parents).
  [[nodiscard]] int StonesCount() const;
  // The opponent stones that make the region a false eye: a copy when the board callback is
  // attached and the eye status is ESFake, else empty.
  [[nodiscard]] TPointSet GetFakePoints();
  // The diagonal points on the board of a one-point region, in the order of its position class;
  // empty for other regions or without board callback.
  [[nodiscard]] TPointSet GetCornerPoints() const;
  // Finds the single open point of the region once (see OpenPoint).
  void GetOpenPoint();
  // The eye status, computed on first reading and kept; a reading that gives ESNotDefined (no
  // board yet) or one of the unstored answers computes again next time.
  TEyeStatus EyeStatus();

  // The bounding box of the points: smallest and largest x, smallest and largest y.
  [[nodiscard]] int ML() const { return FML; }
  [[nodiscard]] int MR() const { return FMR; }
  [[nodiscard]] int MT() const { return FMT; }
  [[nodiscard]] int MB() const { return FMB; }
  // The colour the region belongs to: 1 black, 2 white.
  [[nodiscard]] int Color() const { return FColor; }
  void SetColor(int inColor) { FColor = static_cast<std::uint8_t>(inColor); }
  // The board size the creator gives.
  [[nodiscard]] int BZ() const { return FBZ; }
  void SetBZ(int inSize) { FBZ = static_cast<std::uint8_t>(inSize); }
  // The number of open points the region fill counted.
  [[nodiscard]] int openPoints() const { return FOpenPoints; }
  void SetOpenPoints(int inCount) { FOpenPoints = inCount; }
  // The dragons around the region, in attaching order.
  [[nodiscard]] const TDragonList& Parents() const { return ParentDragons; }
  // The single open point found by GetOpenPoint; (255, 255) when none was found.
  [[nodiscard]] TPointB OpenPointOf() const { return OpenPoint; }

  TSendBoard OnGetBoard;        // the board of colours; attached by the first parent dragon
  TSendBigBoard OnGetBigBoard;  // the influence square
  TSendBlock OnGetBlock;        // kept for the judging board; the area does not call it
  TSendPatterns OnGetPatterns;  // kept for the judging board; the area does not call it

 private:
  friend class TEyeStatusRules;

  // The board of colours, empty without a callback.
  [[nodiscard]] const TSqureBoard& FetchBoard() const;

  bool isOpen = false;
  int FCount = 0;
  int FOpenPoints = 0;
  std::uint8_t FColor = 0;
  std::uint8_t FBZ = 0;
  std::uint8_t FML = 255;
  std::uint8_t FMR = 0;
  std::uint8_t FMT = 255;
  std::uint8_t FMB = 0;
  TPointSet TheData;
  TPointSet FFakePoints;
  TDragonList ParentDragons;
  TEyeStatus FEyeStatus = TEyeStatus::ESNotDefined;
  TPointB OpenPoint{255, 255};
};

// The cut-out of an area's points in its box (CutOutPointsInBox); nothing for two points or fewer.
void CutOutArea(const TValuedArea& area, TByteArray& line, xyLines& grid);

}  // namespace qz
