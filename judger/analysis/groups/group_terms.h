#pragma once
#include <algorithm>
#include <initializer_list>

#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"

// The small terms the pattern group's tests are written in.
namespace qz::group_terms {

// A pattern lives when its verdict is LSLive, and only then.
[[nodiscard]] inline bool Lives(TLoosePattern* p) { return p->Live() == TLiveStatus::LSLive; }

// A pattern with an eye or a half eye.
[[nodiscard]] inline bool HasEyeOrSemi(TLoosePattern* p) { return p->Eyes() + p->Semis() > 0; }

// The number of liberties two patterns share.
[[nodiscard]] inline int SharedLiberties(TLoosePattern* a, TLoosePattern* b) {
  return CommonPointCount(a->QisData(), b->QisData());
}

// The first dragon of a pattern; none for a pattern without dragons.
[[nodiscard]] inline TDragon* FirstDragon(const TLoosePattern* p) {
  return p->allDragons().empty() ? nullptr : p->allDragons().front();
}

// Whether a pattern is enclosed by the opponent (its own enclosure test).
[[nodiscard]] inline bool Enclosed(TLoosePattern* p) {
  bool isFull = false;
  return p->PatternBeWrapped(isFull);
}

// Appends a pattern to a list unless it is there already.
inline void AppendOnce(TLoosePattern* p, TLoosePatternList& list) {
  if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}

// Whether a shape name is one of the names.
[[nodiscard]] inline bool OneOfShapes(TShapeName name, std::initializer_list<TShapeName> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace qz::group_terms
