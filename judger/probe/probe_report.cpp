/*
 * Builds the analysis of a position step by step and writes it as text: dragons, areas, clusters,
 * then patterns with their link, shape and race lines. Objects refer to each other by their
 * 1-based list numbers, so a list must not be rebuilt between printing an object and printing the
 * lines that refer to it. Calling it replaces analysis already held by the judging board.
 */
#include "judger/probe/probe_report.h"

#include "judger/analysis/board/analysis_names.h"
#include "judger/analysis/dragons/dragon_cluster.h"

namespace qz {
namespace {

// Reads the flat list two entries at a time: 3, 4, 5, 4 becomes "(3,4)(5,4)". An odd last entry is
// left out.
std::string PointsText(const TPointSet& points) {
  if (points.size() < 2) return "-";
  std::string text;
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    text += "(" + std::to_string(points[i]) + "," + std::to_string(points[i + 1]) + ")";
  return text;
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

const char* ColourText(int colour) { return colour == 1 ? "black" : (colour == 2 ? "white" : "none"); }

// Expects a list of pointers and a function that turns one into its number. The second and fifth
// objects print as "2 5"; an object missing from its list prints as 0.
template <typename List, typename Number>
std::string NumbersText(const List& list, Number number) {
  if (list.empty()) return "-";
  std::string text;
  for (const auto* item : list) text += (text.empty() ? "" : " ") + std::to_string(number(item));
  return text;
}

std::string DescribePattern(const TAnalysisPosition& position, TLoosePattern& p) {
  const auto dragonNumber = [&](const TDragon* d) { return position.NumberOf(d); };
  const int number = position.NumberOf(&p);
  // Separate statements fix the order Qi, Live, Eyes; the operands of one + chain may be evaluated
  // in any order.
  const int qi = p.Qi();
  const TLiveStatus live = p.Live();
  const int eyes = p.Eyes();
  std::string text = "pattern " + std::to_string(number) + " " + ColourText(p.Color()) + " dragons " +
                     NumbersText(p.allDragons(), dragonNumber) + " stones " + std::to_string(p.Count()) + " qi " +
                     std::to_string(qi) + " live " + std::string(LiveStatusText(live)) + " eyes " +
                     std::to_string(eyes) + " semis " + std::to_string(p.Semis()) + " fakes " +
                     std::to_string(p.Fakes()) + " areas " +
                     NumbersText(p.AllAreas(), [&](const TValuedArea* a) { return position.NumberOf(a); });
  const int actual = p.ActualQiFromDragon(nullptr);
  text += " actual-qi " + std::to_string(actual) + " routes " + std::to_string(p.AllRoutes().size()) +
          " liberties " + PointsText(p.QisData()) + "\n";
  for (const TLinkPoint* l : p.LinkPoints()) {
    text += "link " + std::to_string(l->x()) + "," + std::to_string(l->y()) + " pattern " + std::to_string(number) +
            " level " + (l->Level() == TLinkPoint::kUnreached ? std::string("-") : std::to_string(l->Level())) +
            " dragons " + NumbersText(l->GetDragons(), dragonNumber);
    if (l->NearOpp()) text += " near-opp";
    if (l->inTigerMouse()) text += " tiger-mouth";
    if (l->inFakeTigerMouse()) text += " false-tiger-mouth";
    if (l->inFakeEye()) text += " false-eye";
    text += "\n";
  }
  // An output of CalcShapeName, which therefore has to finish before the text below reads it;
  // isFull and PatternBeWrapped work the same way.
  bool isLive = false;
  const TShapeName shape = p.CalcShapeName(isLive, nullptr, 1, {});
  bool isFull = false;
  const bool wrapped = p.PatternBeWrapped(isFull);
  text += "shape pattern " + std::to_string(number) + " " + std::string(ShapeNameText(shape)) + " lives " +
          YesNo(isLive) + " eye-space " + std::string(ShapeNameText(p.FillEyeThenGetShapeName())) + " wrapped " +
          YesNo(wrapped) + " closed " + YesNo(isFull) + "\n";
  // StepInThenCanNotGo takes all three as arguments, but only pairs is printed, and only when the
  // answer is true; otherwise the field shows 0.
  int pairs = 0;
  int before = 0;
  int after = 0;
  const bool stuck = p.StepInThenCanNotGo(pairs, before, after);
  text += "race pattern " + std::to_string(number) + " can-kill-others " + YesNo(p.CanKillOthers()) +
          " joins-gain-nothing " + std::to_string(stuck ? pairs : 0) + " route-out " + YesNo(p.HaveDuRoute()) +
          " false-tiger-mouth " + YesNo(p.PatternInFakeTigerMouse()) + "\n";
  return text;
}

}  // namespace

// Dragons are built before areas here, the reverse of BuildAnalysis. BuildDragons drops areas that
// no dragon claims, so areas built after it escape that, and AttachAreas then has to link the two.
std::string DescribeAnalysis(TAnalysisPosition& position) {
  position.BuildDragons();
  position.BuildAreas();
  position.AttachAreas();
  const auto dragonNumber = [&](const TDragon* d) { return position.NumberOf(d); };
  const auto areaNumber = [&](const TValuedArea* a) { return position.NumberOf(a); };

  std::string text = "board " + std::to_string(position.Board().size()) + "\n";
  for (const auto& d : position.Dragons) {
    const int qi = d->Qi();
    text += "dragon " + std::to_string(dragonNumber(d.get())) + " " + ColourText(d->Color()) + " stones " +
            std::to_string(d->Count()) + " qi " + std::to_string(qi) + " shape " +
            std::string(ShapeNameText(d->ShapeName())) + " areas " + NumbersText(d->AllValuedAreas(), areaNumber) +
            " at " + PointsText(d->Dragon()) + "\n";
  }
  for (const auto& a : position.Areas) {
    const TEyeStatus status = a->EyeStatus();
    text += "area " + std::to_string(areaNumber(a.get())) + " " + ColourText(a->Color()) + " points " +
            std::to_string(a->Count()) + (a->GetOpen() ? " open" : " closed") + " open-points " +
            std::to_string(a->openPoints());
    const TPointB open = a->OpenPointOf();
    // kNoCoordinate in either coordinate means there is no open point, and the field is left out
    // instead of printing the marker value.
    if (open.x != kNoCoordinate && open.y != kNoCoordinate)
      text += " open-point " + PointsText({open.x, open.y});
    text += " parents " + NumbersText(a->Parents(), dragonNumber) + " eye " + std::string(EyeStatusText(status));
    if (status == TEyeStatus::ESFake) text += " fake " + PointsText(a->GetFakePoints());
    text += " at " + PointsText(a->GetData()) + "\n";
  }
  // These pointers do not own the dragons. The loop ends because TakeDragonCluster removes the
  // dragons it returns from this list, so each is printed in one cluster.
  TDragonList remaining;
  for (const auto& d : position.Dragons) remaining.push_back(d.get());
  while (!remaining.empty()) text += "cluster " + NumbersText(TakeDragonCluster(remaining), dragonNumber) + "\n";
  // Patterns come last, once dragons and areas have the numbers that the pattern lines quote.
  position.BuildPatterns();
  for (const auto& p : position.Patterns) text += DescribePattern(position, *p);
  return text;
}

}  // namespace qz
