#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "judger/analysis/board/analysis_types.h"

namespace qz {

// A trial board's verdict on a group once a move has been played on trialBoard, a copy of the
// board: after the full analysis of the copy, the group's patterns are checked in order and the
// check stops at the first that lives there (2); the answer is the last code obtained (0 for a
// group without patterns).
using TGroupTrialCheck = std::function<int(TPatternGroup* Sender, const TSqureBoard& trialBoard)>;

// A pattern group: a weak loose pattern (the index pattern) with the opponent's loose patterns
// around it. The judging board creates and owns these objects for one judging round: it creates
// the group and fills Patterns, sets indexPattern, calls DeleteIndexFromPatterns and attaches
// AllGroups; the combine passes set combined and fill indexs. The verdict passes then ask the
// group whether its index pattern lives (CheckIndexLiveStatus) and whether the index patterns of
// a combined group die together (CheckIndexes).
//
// The group keeps no verdict of its own: its decisions are forced statuses and eyes of loose
// patterns, final for the rest of the analysis pass. Sums over the patterns are full integers, so
// a large position never wraps a total. Missing lists, patterns and callbacks give the negative
// answers (false, 0, an empty list).
class TPatternGroup : public TAnalysisObject {
 public:
  // Cutting points found by IndexMayCutPattern; the index verdicts read, fill and clear it.
  TPointSet CutPoints;
  // Kept for the group's readers; nothing in the analysis sets or reads it.
  bool FindexTreated = false;
  [[nodiscard]] bool indexTreated() const { return FindexTreated; }
  // The group was made by a combine pass and holds several index patterns in indexs.
  bool combined = false;
  // The index pattern (not owned); none in a combined group.
  TLoosePattern* indexPattern = nullptr;
  // The index patterns of a combined group (the patterns are not owned); none until a combine
  // pass creates the list.
  std::optional<TLoosePatternList> indexs;
  // The group's patterns (not owned); the index pattern is taken out when the group is
  // registered.
  TLoosePatternList Patterns;
  // The judging board's list of every group, attached when the group is registered; never owned.
  const std::vector<std::unique_ptr<TPatternGroup>>* AllGroups = nullptr;
  // Judges a trial move with a full analysis; attached by the judging board. Without it the
  // trial tests answer false.
  TGroupTrialCheck OnTrialCheck;

  // Membership.
  // Removes the first entry of Patterns that is the index pattern, when there is an index pattern
  // and Patterns is not empty.
  void DeleteIndexFromPatterns();
  // Whether thePattern is given and is one of Patterns.
  [[nodiscard]] bool PatternInPatterns(const TLoosePattern* thePattern) const;
  // The loose patterns (of the index pattern's list of all patterns) whose stones hold the points
  // of inD, taken from the last point to the first, each once. Empty without an index pattern,
  // without patterns or without a hit.
  [[nodiscard]] TLoosePatternList GetPatternsFromDragon(const TPointSet& inD) const;
  // The near patterns of every pattern of the group, each once, in the order met; empty when none.
  [[nodiscard]] TLoosePatternList AllNearPatterns() const;

  // Totals over Patterns (0 without patterns).
  [[nodiscard]] int TotalEyes() const;
  [[nodiscard]] int TotalSemis() const;
  [[nodiscard]] int TotalFakes() const;
  [[nodiscard]] int TotalQis() const;
  // The index pattern's liberties that are liberties of some pattern, counted only when the index
  // pattern has two liberties or more.
  [[nodiscard]] int ShareQis() const;
  // The points of the patterns' areas that give a half eye or more (ESSemi, ESOne, ESOneSemi,
  // ESMore), each once.
  [[nodiscard]] TPointSet EyeOrSemisD() const;

  // Yes-or-no questions over Patterns (false without patterns).
  // Some pattern has areas.
  [[nodiscard]] bool AreasNotNil() const;
  // Every pattern has an eye or a half eye.
  [[nodiscard]] bool EveryPatternHaveEyeOrSemi() const;
  // Every pattern has an eye.
  [[nodiscard]] bool CheckAllHaveEye() const;
  // Every pattern has more liberties than the index pattern.
  [[nodiscard]] bool CheckAllQiLargerThanIndex() const;
  // Some dragon of the index pattern holds an opponent dragon in atari.
  [[nodiscard]] bool IndexEatingDragons() const;
  // No pattern loses the race against the index pattern: none is short of liberties at the shared
  // ones, and each has at least the index pattern's liberties (an eye or half eye counts the
  // shared liberties in its favour).
  [[nodiscard]] bool CalcIndexWhenTotalEyesLargerThan1() const;

  // Enclosure.
  // Whether the pattern (the index pattern when none is given) is sealed in: true without areas;
  // false with areas but no influence callback, or when from a point of its areas two neutral
  // points follow in a row towards the left, right, top or bottom (rightwards and downwards only
  // when both stay off the last line).
  [[nodiscard]] bool IndexBeWarped(TLoosePattern* thePattern) const;
  // Whether the group's patterns are enclosed: the one pattern's own enclosure test; with several,
  // every open area of half an eye or more touches the index pattern's liberties.
  [[nodiscard]] bool GroupBeWraped() const;
  // Whether a not living near pattern of the group holding one of the points is wrapped and short
  // of liberties against its own near patterns.
  [[nodiscard]] bool PatternIsShortQi(const TPointSet& inPoints) const;

  // Tactical tests between the index pattern and the group.
  // A dragon of a pattern, without an eye, that shares two liberties or more with the index
  // pattern's first dragon and has outside the shared ones at least as many liberties as that
  // dragon, but not so many more that the shared ones stop mattering; it goes to co_liveD.
  bool FindOutShareQisWithDragon(TDragon*& co_liveD) const;
  // For an index pattern of at most two liberties: the first pattern of at most two liberties
  // sharing one with the index pattern's first dragon; it goes to co_liveP.
  bool FindOutKillEachOther(TLoosePattern*& co_liveP) const;
  // Whether the index pattern lives in seki with a pattern of the group: it has two liberties,
  // one of them its eye, the other shared with a pattern that is not alive and has an eye, and
  // a stone of either colour on the shared liberty would be in atari.
  bool IndexLivesInSeki();
  // For a one-stone index pattern with two liberties or more: whether the opponent cuts one of its
  // liberties diagonally.
  [[nodiscard]] bool CheckIndexNearFakeTigerMouse() const;
  // Whether the pattern, of at most two stones, stands on a false eye of the opponent.
  [[nodiscard]] bool PatternInFakeTigerMouse(TLoosePattern* thePattern) const;
  // For an index pattern in atari: whether capturing it lets a pattern of the group live (asked of
  // the trial board through OnTrialCheck).
  bool EatingIndexAndMakeSelfLive();
  // Whether a false eye of a pattern exists only because of the index pattern's stones.
  [[nodiscard]] bool checkFakeRelativeWithIndex() const;
  // Whether the index pattern cuts a pattern of several dragons at a single shared liberty (then
  // CutPoints holds it). When it does not and CutPoints is empty, the link points of the patterns
  // diagonal to the index pattern's stones go to CutPoints.
  bool IndexMayCutPattern();
  // 0 when Pattern2 loses its race with Pattern1: Pattern2 is in atari with five stones or more
  // (and Pattern1 is not), or a near pattern of Pattern1 that does not live, other than Pattern2,
  // reaches no more liberties than Pattern1 and does not stand independently of it. 1 otherwise;
  // the near patterns are not looked at when either pattern has more than one kill point.
  [[nodiscard]] int ComparePatternShort(TLoosePattern* Pattern1, TLoosePattern* Pattern2) const;
  // For an index pattern of two liberties: whether a two-liberty dragon of a pattern can take
  // their one shared liberty and leave the index pattern in atari without being in atari itself.
  [[nodiscard]] bool IndexBeSingleKill() const;
  // For a combined group: 0 no decision, 1 the index patterns were made dead, 2 the group's
  // patterns were made dead.
  int CheckIndexes();

  // Index verdicts.
  // Whether the index pattern can kill the group's patterns; may force statuses on the way.
  bool IndexMayKillPatterns();
  // Decides the life of the index pattern at a verdict level (0 to 3); true when it decided
  // something (a status forced on the index pattern, the group's patterns or their neighbours).
  bool CheckIndexLiveStatus(int level);

 private:
  // How a test of the index verdict ends: not killed, killed at once, or killed when the
  // confirmation agrees.
  enum class TKill { No, Yes, Confirm };

  [[nodiscard]] int BoardSize() const;
  [[nodiscard]] const TSqureBoard& IndexBoard() const;
  [[nodiscard]] bool OnePattern() const { return Patterns.size() == 1; }
  [[nodiscard]] bool SeveralPatterns() const { return Patterns.size() > 1; }
  [[nodiscard]] bool EveryPatternAlive() const;
  // The cut test for the opponent at the index pattern's first stone, with its stones off the board.
  [[nodiscard]] bool IndexCutTestOnEmptiedBoard() const;
  [[nodiscard]] TPointSet PatternLiberties() const;
  void MakePatternsDead();
  // Makes the index pattern dead; true.
  bool IndexDead();
  // The index pattern's shape test; true when the shape does not live.
  bool ShapeTestSaysDead(const TValuedAreaList* list, int mode, const TPointSet& points);

  // Steps of IndexMayKillPatterns.
  bool KillWithEyeOrSemi(TDragon* D);
  TKill KillWithTwoLiberties(TDragon* D);
  TKill KillWithManyLiberties();
  TKill KillInAtari(TDragon* D);
  bool ConfirmKill();

  // Steps of CheckIndexLiveStatus: the index pattern in atari (its capture, then at level 3 the
  // kill tests, then the edge and the influence at its liberty, then whether it cannot kill) and,
  // for the rest, its eyes and liberties against the group's.
  bool IndexInAtari(int level);
  bool AtariKillTests(int level);
  bool AtariByEdgeAndInfluence(int level);
  bool IndexCannotKill(int level);
  bool ByEyesAndLiberties(int level);
  bool ByEyesWithAreas(int level);
  bool ByEyesOnePattern(int level);
  bool ByEyesSeveralPatterns();
  bool IndexKillsThePattern();
  bool EatingByIndex(int level);
};

// Whether the group holds exactly one pattern and another group of the list, with an index
// pattern of the same colour, holds that same pattern as its only one.
[[nodiscard]] bool PatternSharedByOtherGroup(const TPatternGroup* group,
                                             const std::vector<std::unique_ptr<TPatternGroup>>* groups);

}  // namespace qz
