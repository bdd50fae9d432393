// The handlers through which the analysis objects ask the judging board for its data, and the
// wiring that gives every new object its handlers.
#include "judger/analysis/builders/dragon_searches.h"
#include "judger/analysis/builders/object_lists.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/trial/calc_board.h"
#include "judger/judging_board.h"

namespace qz {

const TSqureBoard& TAIaliasRealBoard::SendBoard() const { return Board(); }

void TAIaliasRealBoard::SendBigBoard(TSqureSmallInt& theBoard) const { theBoard = BigValue; }

void TAIaliasRealBoard::SendPatterns(TAnalysisObject* /*Sender: every pattern is named*/,
                                     TLoosePatternList& AllP) const {
  AllP = allLooseP();
}

void TAIaliasRealBoard::SendNearPatterns(TAnalysisObject* Sender, TLoosePatternList& AllP) {
  AllP = CreateAMultiGroup(dynamic_cast<TLoosePattern*>(Sender));
}

void TAIaliasRealBoard::SendNearDragons(TAnalysisObject* Sender, TDragonList& inDragons) const {
  if (Dragons.empty()) return;
  inDragons = NearDragonsOf(dynamic_cast<TDragon*>(Sender), NamesOf(Dragons), Board());
}

void TAIaliasRealBoard::SendCheck(TAnalysisObject* /*Sender*/, TAnalysisObjectList& /*theIndex*/) const {}

void TAIaliasRealBoard::WireDragon(TDragon& d) {
  d.OnGetBoard = [this]() -> const TSqureBoard& { return SendBoard(); };
  d.OnGetBigBoard = [this](TSqureSmallInt& b) { SendBigBoard(b); };
  d.OnGetPatterns = [this](TAnalysisObject* s, TLoosePatternList& l) { SendPatterns(s, l); };
  d.OnGetNearDragon = [this](TAnalysisObject* s, TDragonList& l) { SendNearDragons(s, l); };
}

void TAIaliasRealBoard::WirePattern(TLoosePattern& p) {
  p.OnGetBoard = [this]() -> const TSqureBoard& { return SendBoard(); };
  p.OnGetBigBoard = [this](TSqureSmallInt& b) { SendBigBoard(b); };
  p.OnGetPatterns = [this](TAnalysisObject* s, TLoosePatternList& l) { SendPatterns(s, l); };
  p.OnGetNearPatterns = [this](TAnalysisObject* s, TLoosePatternList& l) { SendNearPatterns(s, l); };
  p.OnSendCheck = [this](TAnalysisObject* s, TAnalysisObjectList& l) { SendCheck(s, l); };
  // A trial move is judged on a private board of its own, never on this one.
  p.OnTrialCheck = [](TAnalysisObject* s, const TSqureBoard& trial) {
    TcalcBoard calc(trial);
    calc.DoTheJudge();
    return calc.CheckPattern(dynamic_cast<TLoosePattern*>(s));
  };
  p.OnTrialSimpleCheck = [](TAnalysisObject* s, const TSqureBoard& trial, int& qi, int& eyes, int& semis) {
    TcalcBoard calc(trial);
    calc.JustPatterns();
    return calc.SimpleCheckPattern(dynamic_cast<TLoosePattern*>(s), qi, eyes, semis);
  };
}

void TAIaliasRealBoard::WireGroup(TPatternGroup& g) {
  // Like a pattern's, a group's trial move is judged on a private board.
  g.OnTrialCheck = [](TPatternGroup* group, const TSqureBoard& trial) {
    TcalcBoard calc(trial);
    calc.DoTheJudge();
    return calc.CheckPattern(group);
  };
}

}  // namespace qz
