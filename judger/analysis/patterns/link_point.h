#pragma once
#include <cstdint>

#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A link point: an empty point, a liberty two or more dragons of one pattern share, through
// which they connect. It keeps the dragons it joins (not owned) and the point's character, fixed
// when the creator refreshes it: whether an opponent stone touches it, whether it is a tiger's
// mouth, a false tiger's mouth or a false eye of the dragons' colour. The pattern's route search
// numbers it through Level (255 while unreached).
class TLinkPoint : public TAnalysisObject {
 public:
  static constexpr int kUnreached = 255;

  TLinkPoint(int inx, int iny) : Fx(static_cast<std::uint8_t>(inx)), Fy(static_cast<std::uint8_t>(iny)) {}
  TLinkPoint(const TLinkPoint&) = delete;
  TLinkPoint& operator=(const TLinkPoint&) = delete;

  // Appends a dragon that is not yet a parent; with none, refreshes the colour and the flags
  // from the first parent's board (nothing without parents).
  void AddDragon(TDragon* inD);
  [[nodiscard]] const TDragonList& GetDragons() const { return parentDragons; }
  [[nodiscard]] int Count() const { return static_cast<int>(parentDragons.size()); }
  // The empty orthogonal neighbours of the point on the first parent's board (none without).
  [[nodiscard]] int Qi() const { return PointCount(Qis()); }
  [[nodiscard]] TPointSet Qis() const;

  [[nodiscard]] int Level() const { return FLevel; }
  void SetLevel(int inLevel) { FLevel = static_cast<std::uint8_t>(inLevel); }
  [[nodiscard]] int Color() const { return FColor; }
  [[nodiscard]] int x() const { return Fx; }
  [[nodiscard]] int y() const { return Fy; }
  // The point's character, set by the refresh; an owner may also write it.
  [[nodiscard]] bool NearOpp() const { return FNearOpp; }
  void SetNearOpp(bool value) { FNearOpp = value; }
  [[nodiscard]] bool inTigerMouse() const { return FinTigerMouse; }
  void SetinTigerMouse(bool value) { FinTigerMouse = value; }
  [[nodiscard]] bool inFakeTigerMouse() const { return FinFakeTigerMouse; }
  void SetinFakeTigerMouse(bool value) { FinFakeTigerMouse = value; }
  [[nodiscard]] bool inFakeEye() const { return FinFakeEye; }
  void SetinFakeEye(bool value) { FinFakeEye = value; }

 private:
  [[nodiscard]] TSqureBoard ParentBoard() const;
  void RefreshLinkPoint();

  std::uint8_t FColor = 1;
  std::uint8_t Fx;
  std::uint8_t Fy;
  std::uint8_t FLevel = kUnreached;
  bool FNearOpp = false;
  bool FinFakeTigerMouse = false;
  bool FinTigerMouse = false;
  bool FinFakeEye = false;
  TDragonList parentDragons;
};

}  // namespace qz
