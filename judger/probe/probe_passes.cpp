/*
 * Runs the first stage of a judging round once, then a fixed list of verdict passes on the same
 * objects, and reports what each one altered. The effect is found by comparing a snapshot taken
 * before the pass with one taken after it. Later passes start from what earlier ones left, so the
 * order of the list shapes the output.
 */
#include "judger/probe/probe_passes.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "judger/analysis/board/analysis_names.h"

namespace qz {
namespace {

const char* ColourText(int colour) { return colour == 1 ? "black" : (colour == 2 ? "white" : "none"); }

// Points are stored as x, y pairs, so the first two entries are the first stone; a shorter list
// prints "-".
std::string At(const TPointSet& stones) {
  if (stones.size() < 2) return "-";
  return std::to_string(stones[0]) + "," + std::to_string(stones[1]);
}

// What a pass may change: the verdicts of the patterns and dragons and the stones of the patterns.
struct Verdicts {
  // Held by value, so a pass that changes the objects cannot alter a snapshot already taken.
  std::vector<std::pair<TLiveStatus, int>> patterns;  // live, stones
  std::vector<TLiveStatus> dragons;
};

Verdicts Read(TAnalysisPosition& position) {
  Verdicts v;
  for (const auto& p : position.Patterns) v.patterns.emplace_back(p->Live(), p->Count());
  for (const auto& d : position.Dragons) v.dragons.push_back(d->Live());
  return v;
}

std::string Change(const char* what, std::string_view old, std::string_view now) {
  return std::string(" ") + what + " " + std::string(old) + " -> " + std::string(now) + "\n";
}

// Objects are matched by list index, which relies on a pass keeping their order; if a list changes
// length, only the indices present in both snapshots are compared. Colour and first stone are read
// from the position as it is after the pass.
std::string Differences(TAnalysisPosition& position, const Verdicts& before, const Verdicts& after) {
  std::string text;
  for (std::size_t i = 0; i < after.patterns.size() && i < before.patterns.size(); ++i) {
    const TLoosePattern& p = *position.Patterns[i];
    const std::string name = "  pattern " + std::to_string(i + 1) + " " + ColourText(p.Color()) + " at " + At(p.Pattern());
    const auto& [oldLive, oldStones] = before.patterns[i];
    const auto& [newLive, newStones] = after.patterns[i];
    if (oldLive != newLive) text += name + Change("live", LiveStatusText(oldLive), LiveStatusText(newLive));
    if (oldStones != newStones) text += name + Change("stones", std::to_string(oldStones), std::to_string(newStones));
  }
  for (std::size_t i = 0; i < after.dragons.size() && i < before.dragons.size(); ++i) {
    if (before.dragons[i] == after.dragons[i]) continue;
    const TDragon& d = *position.Dragons[i];
    text += "  dragon " + std::to_string(i + 1) + " " + ColourText(d.Color()) + " at " + At(d.Dragon()) +
            Change("live", LiveStatusText(before.dragons[i]), LiveStatusText(after.dragons[i]));
  }
  return text;
}

}  // namespace

std::string DescribePasses(TAnalysisPosition& position) {
  position.RunFirstStage();
  TAIaliasRealBoard& judge = position.Judge;
  // The functions capture judge by reference and must not outlive this call. They run from top to
  // bottom.
  const std::vector<std::pair<std::string, std::function<bool()>>> passes = {
      {"CheckGroup(0)", [&] { return judge.CheckGroup(0); }},
      {"CheckGroup(1)", [&] { return judge.CheckGroup(1); }},
      {"CheckGroup(2)", [&] { return judge.CheckGroup(2); }},
      {"CheckGroup(3)", [&] { return judge.CheckGroup(3); }},
      {"CheckCombined", [&] { return judge.CheckCombined(); }},
      {"LastCheck", [&] { return judge.LastCheck(); }},
      {"LastCheckAgain", [&] { return judge.LastCheckAgain(); }},
      {"CheckScatter",
       [&] {
         // Collecting happens inside the same step, so anything it changes is reported under
         // CheckScatter.
         judge.CollectScatter();
         return judge.CheckScatter();
       }},
      {"TreateNotClear", [&] { return judge.TreateNotClear(); }},
  };
  std::string text = "passes\n";
  for (const auto& [name, run] : passes) {
    // Taken anew for each pass, so its lines show its own effect and not the sum so far.
    const Verdicts before = Read(position);
    const bool changed = run();
    // Differences are listed whatever the pass answered, so a pass printed as false can still be
    // followed by change lines.
    const std::string changes = Differences(position, before, Read(position));
    text += "pass " + name + (changed ? " true\n" : " false\n") + changes;
    // A pass may force a verdict an object already had, e.g. on a neighbour killed before.
    if (changed && changes.empty()) text += "  no verdict differs\n";
  }
  return text;
}

}  // namespace qz
