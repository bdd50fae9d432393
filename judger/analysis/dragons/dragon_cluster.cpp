#include "judger/analysis/dragons/dragon_cluster.h"

#include <algorithm>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/dragons/dragon_links.h"
#include "judger/analysis/board/point_sets.h"

namespace qz {
namespace {

bool Holds(const TDragonList& list, const TDragon* d) { return std::find(list.begin(), list.end(), d) != list.end(); }

void AppendOnce(TDragonList& list, TDragon* d) {
  if (!Holds(list, d)) list.push_back(d);
}

TDragon* TakeAt(TDragonList& list, std::size_t i) {
  TDragon* d = list[i];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  return d;
}

// Whether o may join beside member m: of m's colour and linked to it. The growths ask their cheap
// test (a shared area, shared liberties) first: the link test reads the board around both.
bool LinksTo(const TDragon& o, const TDragon& m) { return &o != &m && o.Color() == m.Color() && DragonsCanLink(o, &m); }

// Grows members by the dragons that link to a member and share a valued area with it: each member
// that can link at all is looked at again after every dragon it gained.
void GrowByAreas(TDragonList& members, TDragonList& dragons) {
  for (std::size_t i = 0; i < members.size() && !dragons.empty();) {
    TDragon& m = *members[i];
    auto found = dragons.end();
    if (DragonsCanLink(m, nullptr))
      found = std::find_if(dragons.begin(), dragons.end(),
                           [&](TDragon* o) { return DragonsShareArea(m, *o) && LinksTo(*o, m); });
    if (found == dragons.end()) {
      ++i;
      continue;
    }
    AppendOnce(members, TakeAt(dragons, static_cast<std::size_t>(found - dragons.begin())));
  }
}

// Grows the cluster by the dragons that link to a member and share liberties with it. With
// restart, the search over the remaining dragons starts again from the first after each find;
// without, it goes on with the dragon that moved into the place of the one taken.
void GrowByLiberties(TDragonList& cluster, TDragonList& dragons, bool restart) {
  for (std::size_t q = 0; q < cluster.size() && !dragons.empty(); ++q) {
    TDragon& m = *cluster[q];
    if (!DragonsCanLink(m, nullptr)) continue;
    for (std::size_t r = 0; r < dragons.size();) {
      TDragon& o = *dragons[r];
      if (!(o.Color() == m.Color() && DragonBoxesNear(o, m) && PointSetsOverlap(o.QisData(), m.QisData()) &&
            LinksTo(o, m))) {
        ++r;
        continue;
      }
      AppendOnce(cluster, TakeAt(dragons, r));
      if (restart) r = 0;
    }
  }
}

}  // namespace

TDragonList TakeDragonCluster(TDragonList& dragons) {
  if (dragons.empty()) return {};
  TDragon* d0 = TakeAt(dragons, 0);
  TDragonList cluster{d0};
  if (dragons.empty()) return cluster;

  // The dragons that share an area with the first one, searched from the first one each time.
  TDragonList sharing;
  while (!dragons.empty()) {
    const auto found = std::find_if(dragons.begin(), dragons.end(), [&](TDragon* o) {
      return o->Color() == d0->Color() && !o->AllValuedAreas().empty() && DragonsShareArea(*d0, *o);
    });
    if (found == dragons.end()) break;
    sharing.push_back(TakeAt(dragons, static_cast<std::size_t>(found - dragons.begin())));
  }

  if (!sharing.empty()) {
    if (!dragons.empty()) GrowByAreas(sharing, dragons);
    cluster.insert(cluster.end(), sharing.begin(), sharing.end());
    if (!dragons.empty()) GrowByLiberties(cluster, dragons, true);
    return cluster;
  }
  GrowByLiberties(cluster, dragons, false);
  GrowByAreas(cluster, dragons);
  return cluster;
}

TDragonClusters DragonClusters(const TDragonList& dragons) {
  TDragonClusters clusters;
  TDragonList remaining = dragons;
  while (!remaining.empty()) {
    const TDragonList cluster = TakeDragonCluster(remaining);
    if (cluster.empty()) break;
    std::vector<std::size_t>& positions = clusters.emplace_back();
    for (const TDragon* d : cluster)
      positions.push_back(static_cast<std::size_t>(std::find(dragons.begin(), dragons.end(), d) - dragons.begin()));
  }
  return clusters;
}

TByteArray DragonClusterKey(const TDragonList& dragons, const TValuedAreaList& areas) {
  TByteArray key;
  const auto addSet = [&](const TPointSet& set) {
    key.push_back(static_cast<std::uint8_t>(set.size() >> 8));
    key.push_back(static_cast<std::uint8_t>(set.size()));
    key.insert(key.end(), set.begin(), set.end());
  };
  for (const TDragon* d : dragons) {
    key.insert(key.end(), {static_cast<std::uint8_t>(d->Color()), static_cast<std::uint8_t>(d->ML()),
                           static_cast<std::uint8_t>(d->MR()), static_cast<std::uint8_t>(d->MT()),
                           static_cast<std::uint8_t>(d->MB())});
    addSet(d->Dragon());
    addSet(d->QisData());
    key.push_back(static_cast<std::uint8_t>(d->AllValuedAreas().size()));
    for (const TValuedArea* a : d->AllValuedAreas()) {
      const auto at = std::find(areas.begin(), areas.end(), a);
      if (at == areas.end() || d->AllValuedAreas().size() > 0xFF) return {};
      const auto position = static_cast<std::size_t>(at - areas.begin());
      key.push_back(static_cast<std::uint8_t>(position >> 8));
      key.push_back(static_cast<std::uint8_t>(position));
    }
  }
  return key;
}

}  // namespace qz
