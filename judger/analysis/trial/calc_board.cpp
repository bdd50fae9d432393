/*
 * Sets up a position on a private judging board and reads off how a given pattern or group came
 * out there. The pass methods nest, the larger running the smaller first, and the pattern checks
 * search the resulting LoosePatterns through FirstOverlap. JustPatterns or DoTheJudge therefore
 * has to run before a check has trial patterns to compare. An empty input leaves FCurrentBoard
 * null, which the passes and results test for.
 */
#include "judger/analysis/trial/calc_board.h"

#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/judging_board.h"

namespace qz {
namespace {

// Overlap codes and trial verdicts.
constexpr int kNoOverlap = 5;
// An overlap code, not a verdict: CheckPattern turns it into 0, while its own answer 1 means equal
// status.
constexpr int kSamePoints = 1;
constexpr int kLivesAfterTrial = 2;

}  // namespace

TcalcBoard::TcalcBoard(const TSqureBoard& inBoard) {
  if (inBoard.empty()) return;
  CheckJudgeBoard(inBoard);
  FSize = static_cast<int>(inBoard.size());
  OriBoard = inBoard;
  FCurrentBoard = std::make_unique<TAIaliasRealBoard>(FSize);
  FCurrentBoard->FeedPureBoard(OriBoard);
}

// Defined here because the header only forward-declares TAIaliasRealBoard, and unique_ptr needs
// the complete type to delete it.
TcalcBoard::~TcalcBoard() = default;

void TcalcBoard::DoBigV() {
  if (!FCurrentBoard) return;
  FCurrentBoard->FillBigValue();
  FCurrentBoard->GetAllValuedBlocks();
}

void TcalcBoard::JustPatterns() {
  if (!FCurrentBoard) return;
  DoBigV();
  FCurrentBoard->GetAllDragons();
  FCurrentBoard->GetAllLoosePatterns();
}

void TcalcBoard::DoTheJudge() {
  if (!FCurrentBoard) return;
  JustPatterns();
  FCurrentBoard->GetAllGroup();
  FCurrentBoard->GetAllLivedP();
}

TLoosePattern* TcalcBoard::FirstOverlap(const TLoosePattern* inPattern, int& code) const {
  code = 0;
  if (!FCurrentBoard || FCurrentBoard->LoosePatterns.empty()) return nullptr;
  for (const auto& t : FCurrentBoard->LoosePatterns) {
    code = ComparePatternOverlap(inPattern, t.get());
    if (code != 0) return t.get();
  }
  // The loop ends with code 0, which would read as no trial patterns at all.
  code = kNoOverlap;
  return nullptr;
}

int TcalcBoard::CheckPattern(TLoosePattern* inPattern) const {
  int code = 0;
  TLoosePattern* t = FirstOverlap(inPattern, code);
  if (t == nullptr) return code;
  if (code == kSamePoints) return 0;
  if (t->Eyes() == 1 && t->Semis() == 1) return 0;
  const TLiveStatus trial = t->Live();
  // Two dead patterns give 1, not 4; two living ones fall through to the switch and give 2.
  if (inPattern->Live() == trial && trial != TLiveStatus::LSLive) return 1;
  switch (trial) {
    case TLiveStatus::LSLive: return kLivesAfterTrial;
    case TLiveStatus::LSNotClear: return 3;
    case TLiveStatus::LSDead: return 4;
    default: return 0;
  }
}

int TcalcBoard::CheckPattern(const TPatternGroup* inGroup) const {
  int answer = 0;
  if (inGroup == nullptr) return answer;
  for (TLoosePattern* p : inGroup->Patterns) {
    // Each answer replaces the one before: verdicts 4, 3 return 3, while 4, 2, 1 stop at 2.
    answer = CheckPattern(p);
    if (answer == kLivesAfterTrial) break;
  }
  return answer;
}

int TcalcBoard::SimpleCheckPattern(const TLoosePattern* inPattern, int& OutQi, int& OutEyes, int& OutSemis) const {
  int code = 0;
  TLoosePattern* t = FirstOverlap(inPattern, code);
  if (t == nullptr) return code;
  OutQi = t->Qi();
  OutEyes = t->Eyes();
  OutSemis = t->Semis();
  return code;
}

int TcalcBoard::BlackResult() const { return FCurrentBoard ? FCurrentBoard->blackZi() + FCurrentBoard->blackKo() : 0; }

int TcalcBoard::WhiteResult() const { return FCurrentBoard ? FCurrentBoard->whiteZi() + FCurrentBoard->whiteKo() : 0; }

}  // namespace qz
