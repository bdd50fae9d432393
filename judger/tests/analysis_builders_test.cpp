// The builders of the judging board: the order and contents of its analysis lists, the pruning of
// unclaimed areas, groups, twines, combined groups and the cyclic accessors.
#include <gtest/gtest.h>

#include <algorithm>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/builders/dragon_searches.h"
#include "judger/analysis/builders/object_lists.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/dragons/dragon_cluster.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/groups/twines.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_collection.h"
#include "judger/analysis/trial/calc_board.h"
#include "judger/tests/judging_round.h"

namespace qz {
namespace {
using test::Board;
using test::JudgedRound;
using test::JudgeOf;
using test::NineLines;
using test::NumberIn;
using test::PointsText;
using test::Square;

// The index patterns of the groups, by pattern number, in list order.
std::string GroupIndexes(const TAIaliasRealBoard& judge) {
  std::string text;
  for (const auto& g : judge.GroupList) text += std::to_string(NumberIn(judge.LoosePatterns, g->indexPattern));
  return text;
}

// Pattern numbers of a list.
std::string PatternNumbers(const TAIaliasRealBoard& judge, const TLoosePatternList& list) {
  std::string text;
  for (const TLoosePattern* p : list) text += std::to_string(NumberIn(judge.LoosePatterns, p));
  return text;
}

// F10 of the reading notes: a black group inside white's, with two white stones in its space.
const std::string kFalseSeki = NineLines({".O.XO", "XOXXO", "XXXOO", "OOOO."});
// F9: the inner black and white groups share the liberty C9 in seki.
const std::string kSeki =
    NineLines({".X.O.OX", "XXXOOOX", "OOOXXXX", "..OX", "..OX", "..OX", "..OX", "..OX", "..OX"});

// What a round built: the influence square, the areas, the dragons with their liberties and
// areas, the patterns' dragons and the live patterns.
std::string RoundText(const TAIaliasRealBoard& judge) {
  std::string text;
  for (const auto& row : judge.BigValue)
    for (const std::int16_t v : row) text += std::to_string(v) + ",";
  for (const auto& a : judge.ValuedBlocks)
    text += "\narea " + PointsText(a->GetData()) + (a->GetOpen() ? " open" : "") + " " + std::to_string(a->Color());
  for (const auto& d : judge.Dragons) {
    text += "\ndragon " + PointsText(d->Dragon()) + " qi " + PointsText(d->QisData()) + " chains " +
            std::to_string(d->QisList().size()) + " areas";
    for (const TValuedArea* a : d->AllValuedAreas()) text += " " + std::to_string(NumberIn(judge.ValuedBlocks, a));
  }
  for (const auto& p : judge.LoosePatterns) {
    text += "\npattern";
    for (const TDragon* d : p->allDragons()) text += " " + std::to_string(NumberIn(judge.Dragons, d));
  }
  text += "\nlive " + PatternNumbers(judge, *judge.LiveP());
  return text;
}

// One judging board fed position after position, some again, and rebuilt on each builds what a
// new board builds on that position: nothing of an earlier position is taken for a later one.
TEST(AnalysisBuilders, ABoardFedAgainBuildsWhatANewBoardBuilds) {
  const std::string kSmall = "X.O..\n.XO..\nXXO.O\n..XO.\n.X.O.\n";
  const std::vector<std::string> positions = {kSeki, kFalseSeki, kSeki, kSeki, kSmall, kFalseSeki};
  auto reused = JudgeOf(positions.front());
  for (const std::string& position : positions) {
    const TSqureBoard board = Board(position);
    reused->FeedPureBoard(board);
    reused->FillBigValue();
    RunFirstStage(*reused);
    EXPECT_EQ(RoundText(*reused), RoundText(*JudgedRound(position))) << position;
  }
}

// The key of the clustering changes with what the clustering reads of the dragons (here their
// areas), and there is none when a dragon holds an area the list does not name.
TEST(AnalysisBuilders, TheClusterKeyFollowsTheDragons) {
  auto judge = JudgedRound(kSeki);
  const TDragonList dragons = NamesOf(judge->Dragons);
  const TValuedAreaList areas = NamesOf(judge->ValuedBlocks);
  const TByteArray key = DragonClusterKey(dragons, areas);
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(DragonClusterKey(dragons, areas), key);
  const auto withAreas =
      std::find_if(dragons.begin(), dragons.end(), [](TDragon* d) { return !d->AllValuedAreas().empty(); });
  ASSERT_NE(withAreas, dragons.end());
  EXPECT_TRUE(DragonClusterKey(dragons, {}).empty());
  (*withAreas)->ClearValuedAreas();
  EXPECT_NE(DragonClusterKey(dragons, areas), key);
}

TEST(AnalysisBuilders, AnEmptyBoardBuildsNothing) {
  auto judge = JudgedRound(NineLines({}));
  for (const auto& row : judge->BigValue)
    for (const std::int16_t v : row) EXPECT_EQ(v, 0);
  EXPECT_TRUE(judge->ValuedBlocks.empty());
  EXPECT_TRUE(judge->Dragons.empty());
  EXPECT_TRUE(judge->LoosePatterns.empty());
  EXPECT_TRUE(judge->GroupList.empty());
  EXPECT_EQ(judge->NextDragon(), nullptr);
  EXPECT_EQ(judge->NextLPattern(), nullptr);
  EXPECT_EQ(judge->NextGroup(), nullptr);
  EXPECT_EQ(judge->NextTWines(), nullptr);
  EXPECT_TRUE(judge->allLooseP().empty());
  ASSERT_TRUE(judge->LiveP().has_value());
  EXPECT_TRUE(judge->LiveP()->empty());
}

TEST(AnalysisBuilders, DragonsAreListedColumnByColumn) {
  // The stones touch only diagonally: two dragons, the one in the left column first although
  // the other comes first row by row.
  auto judge = JudgeOf(R"(
      . . . . .
      . . X . .
      . X . . .
      . . . . .
      . . . . .)");
  judge->GetAllDragons();
  ASSERT_EQ(judge->Dragons.size(), 2u);
  EXPECT_EQ(PointsText(judge->Dragons[0]->Dragon()), "(1,2)");
  EXPECT_EQ(PointsText(judge->Dragons[1]->Dragon()), "(2,1)");
  EXPECT_EQ(judge->NextDragon(), judge->Dragons[0].get());
}

TEST(AnalysisBuilders, AreasNoDragonClaimsAreNeutralised) {
  auto judge = JudgeOf(R"(
      X . . . .
      . . . . .
      . . . . .
      . . . . .
      . . . . O)");
  // Black's areas at (0,1) and (1,0) hold liberties of the black stone; the black area at (3,2)
  // and the white one at (4,0) touch no liberty of a dragon of their colour.
  judge->BigValue = Square(R"(
      9999   50     0   0   -30
        50    0     0   0     0
         0    0     0  20     0
         0    0     0   0     0
         0    0     0   0 -9999)");
  judge->GetAllValuedBlocks();
  ASSERT_EQ(judge->ValuedBlocks.size(), 4u);
  judge->GetAllDragons();
  ASSERT_EQ(judge->ValuedBlocks.size(), 2u);
  EXPECT_EQ(PointsText(judge->ValuedBlocks[0]->GetData()), "(0,1)");
  EXPECT_EQ(PointsText(judge->ValuedBlocks[1]->GetData()), "(1,0)");
  EXPECT_EQ(judge->BigValue, Square(R"(
      9999   50     0     0 -6666
        50    0     0     0     0
         0    0     0  6666     0
         0    0     0     0     0
         0    0     0     0 -9999)"));
}

TEST(AnalysisBuilders, MarkerValuesMakeNoAreaAndNoPattern) {
  auto judge = JudgeOf(R"(
      X . .
      . . .
      . . O)");
  judge->BigValue = Square(R"(
      9999  6666     0
     -6666     0     0
         0     0 -9999)");
  judge->GetAllValuedBlocks();
  judge->GetAllDragons();
  judge->GetAllLoosePatterns();
  EXPECT_TRUE(judge->ValuedBlocks.empty());
  EXPECT_EQ(judge->Dragons.size(), 2u);
  EXPECT_TRUE(judge->LoosePatterns.empty());
  EXPECT_EQ(judge->NextLPattern(), nullptr);
}

TEST(AnalysisBuilders, GroupsAreSortedByTheirIndexPatternsStones) {
  auto judge = JudgedRound(kFalseSeki);
  // Patterns: 1 black (7 stones), 2 white outside (8), 3 white B9/B8 (2).
  ASSERT_EQ(judge->LoosePatterns.size(), 3u);
  EXPECT_EQ(GroupIndexes(*judge), "312");
  // The cyclic walk starts at the smallest group and comes back to it after a full turn.
  EXPECT_EQ(judge->NextGroup(), judge->GroupList[0].get());
  EXPECT_EQ(judge->NextGroup(), judge->GroupList[1].get());
  EXPECT_EQ(judge->NextGroup(), judge->GroupList[2].get());
  EXPECT_EQ(judge->NextGroup(), judge->GroupList[0].get());
  // A group's patterns are the opponent patterns around its index, the index taken out.
  EXPECT_EQ(PatternNumbers(*judge, judge->GroupList[1]->Patterns), "32");
  EXPECT_EQ(judge->GroupList[1]->AllGroups, &judge->GroupList);
  EXPECT_EQ(judge->CheckPatternInGroupPattern(judge->LoosePatterns[1].get()), judge->GroupList[1].get());
  EXPECT_EQ(PatternNumbers(*judge, judge->CreateAMultiGroup(judge->LoosePatterns[0].get())), "32");
}

TEST(AnalysisBuilders, APatternWithoutOpponentsHasNoNearPatternsAndNoGroup) {
  auto judge = JudgedRound(NineLines({"", ".X", "", "", "", "", "", "", ".......O"}));
  ASSERT_EQ(judge->LoosePatterns.size(), 2u);
  TLoosePattern* black = judge->LoosePatterns[0].get();
  EXPECT_TRUE(judge->CreateAMultiGroup(black).empty());
  TLoosePatternList near{black};
  black->OnGetNearPatterns(black, near);
  EXPECT_TRUE(near.empty());
  EXPECT_EQ(judge->CreateAGroup(black), nullptr);
  EXPECT_TRUE(judge->GroupList.empty());
}

TEST(AnalysisBuilders, APatternOfTwoDragonsGetsNoGroup) {
  // White's B9/A8 stones are two dragons of one pattern beside black's stone.
  auto judge = JudgedRound(NineLines({".OX", "O.X", "XXX"}));
  const TLoosePattern* white = nullptr;
  for (const auto& p : judge->LoosePatterns)
    if (p->Color() == 2) white = p.get();
  ASSERT_NE(white, nullptr);
  ASSERT_EQ(white->allDragons().size(), 2u);
  EXPECT_EQ(judge->CreateAGroup(const_cast<TLoosePattern*>(white)), nullptr);
  for (const auto& g : judge->GroupList) EXPECT_NE(g->indexPattern, white);
}

TEST(AnalysisBuilders, TwinesJoinOpposingGroupsThatShareLiberties) {
  auto judge = JudgedRound(kSeki);
  // Patterns: 1 black inside (4 stones), 2 white outside, 3 white inside, 4 black outside. Only
  // the two inner groups share a liberty (C9); same-coloured groups never twine.
  ASSERT_EQ(judge->LoosePatterns.size(), 4u);
  ASSERT_EQ(judge->TWinesList.size(), 1u);
  const TTWines& twine = *judge->TWinesList[0];
  EXPECT_EQ(NumberIn(judge->LoosePatterns, twine.indexPattern1), 1);
  EXPECT_EQ(NumberIn(judge->LoosePatterns, twine.indexPattern2), 3);
  EXPECT_EQ(PatternNumbers(*judge, twine.Patterns), "3214");
  EXPECT_EQ(twine.Status, TTWinesStatus::TWUNClear);
  judge->TWinesList[0]->CalcStatus();
  EXPECT_EQ(twine.Status, TTWinesStatus::TWUNClear) << "the status stays undecided";
  EXPECT_EQ(judge->NextTWines(), &twine);
  EXPECT_EQ(judge->NextTWines(), &twine);
}

// Hand-made groups for the combine passes: index patterns of a forced verdict and opponent
// patterns that are only compared.
struct CombineSetup {
  std::vector<std::unique_ptr<TLoosePattern>> patterns;
  TAIaliasRealBoard judge{9};

  TLoosePattern* Pattern(TLiveStatus live = TLiveStatus::LSNotClear) {
    patterns.push_back(std::make_unique<TLoosePattern>());
    patterns.back()->ForceSetLiveStatus(live);
    return patterns.back().get();
  }
  void Group(TLoosePattern* index, TLoosePatternList opponents) {
    auto g = std::make_unique<TPatternGroup>();
    g->indexPattern = index;
    g->Patterns = std::move(opponents);
    judge.GroupList.push_back(std::move(g));
  }
};

TEST(AnalysisBuilders, CombinePasses) {
  const struct {
    const char* name;
    bool strict;
    std::vector<int> opponentsPerGroup;  // opponent patterns of each group, all sharing the first
    bool liveSecond;                     // the second group's index pattern lives
    int combined;                        // groups combined into the one combined group, 0 none
    int patterns;                        // the combined group's patterns: every partner's, then
                                         // the finder's not yet among them
  } cases[] = {
      {"strict: one opponent with two", true, {1, 2}, false, 2, 2},
      {"strict: one opponent with one", true, {1, 1}, false, 0, 0},
      {"strict: one opponent with three", true, {1, 3}, false, 0, 0},
      {"strict: two opponents with one", true, {2, 1}, false, 0, 0},
      {"loose: any two sharing", false, {3, 1}, false, 2, 3},
      {"loose: three sharing", false, {1, 1, 2}, false, 3, 3},
      {"loose: a live index stays out", false, {1, 1}, true, 0, 0},
  };
  for (const auto& c : cases) {
    CombineSetup s;
    TLoosePattern* shared = s.Pattern();
    std::vector<TLoosePattern*> indexes;
    for (std::size_t g = 0; g < c.opponentsPerGroup.size(); ++g) {
      indexes.push_back(s.Pattern(g == 1 && c.liveSecond ? TLiveStatus::LSLive : TLiveStatus::LSNotClear));
      TLoosePatternList opponents{shared};
      for (int k = 1; k < c.opponentsPerGroup[g]; ++k) opponents.push_back(s.Pattern());
      s.Group(indexes.back(), opponents);
    }
    if (c.strict) {
      s.judge.CombineTheGroupStrict();
    } else {
      s.judge.CombineTheGroup();
    }
    if (c.combined == 0) {
      EXPECT_TRUE(s.judge.CombinedGroups.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(s.judge.CombinedGroups.size(), 1u) << c.name;
    const TPatternGroup& combined = *s.judge.CombinedGroups[0];
    EXPECT_TRUE(combined.combined) << c.name;
    ASSERT_TRUE(combined.indexs.has_value()) << c.name;
    // The partners come first, the group that found them last; the shared pattern once.
    TLoosePatternList expected(indexes.begin() + 1, indexes.begin() + c.combined);
    expected.push_back(indexes[0]);
    EXPECT_EQ(*combined.indexs, expected) << c.name;
    EXPECT_EQ(static_cast<int>(combined.Patterns.size()), c.patterns) << c.name;
    EXPECT_EQ(combined.Patterns.front(), shared) << c.name;
  }
}

// Everything of a round an operation could change: the objects of every list in order, the
// cursors, the verdicts and both squares.
struct RoundState {
  std::vector<const void*> objects;
  std::vector<int> numbers;
  TSqureSmallInt influence;
  TSqureBoard board;
  bool operator==(const RoundState&) const = default;
};

RoundState StateOf(const TAIaliasRealBoard& judge) {
  RoundState state{{}, {}, judge.BigValue, judge.Board()};
  const auto add = [&](const auto& list) {
    state.numbers.push_back(static_cast<int>(list.size()));
    for (const auto& item : list) state.objects.push_back(&*item);
  };
  add(judge.ValuedBlocks);
  add(judge.Dragons);
  add(judge.LoosePatterns);
  add(judge.GroupList);
  add(judge.TWinesList);
  add(judge.CombinedGroups);
  add(judge.LastNotLiveB);
  add(judge.LastNotLiveW);
  if (judge.LiveP()) add(*judge.LiveP());
  for (const auto& p : judge.LoosePatterns) state.numbers.push_back(static_cast<int>(p->Live()));
  state.numbers.insert(state.numbers.end(),
                       {judge.CurrentDragonIndex, judge.CurrentCPatternIndex, judge.CurrentLPatternIndex,
                        judge.CurrentAreaIndex, judge.CurrentGroupIndex, judge.CurrentTWinesIndex});
  return state;
}

TEST(AnalysisBuilders, EveryObjectABoardBuildsAsksThatBoard) {
  auto round = JudgedRound(kFalseSeki);
  const TSqureBoard position = Board(kFalseSeki);
  TcalcBoard full(position);
  full.DoTheJudge();
  TcalcBoard patternsOnly(position);
  patternsOnly.JustPatterns();
  const struct {
    const char* name;
    TAIaliasRealBoard* judge;
  } builds[] = {
      {"judging round", round.get()},
      {"trial board, full judge", full.CurrentBoard()},
      {"trial board, patterns only", patternsOnly.CurrentBoard()},
  };
  for (const auto& b : builds) {
    const TAIaliasRealBoard& judge = *b.judge;
    ASSERT_EQ(judge.LoosePatterns.size(), 3u) << b.name;
    for (const auto& a : judge.ValuedBlocks) EXPECT_TRUE(a->OnGetBigBoard) << b.name;
    for (const auto& d : judge.Dragons) {
      // The board of colours is shared, never a copy.
      ASSERT_TRUE(d->OnGetBoard) << b.name;
      EXPECT_EQ(&d->OnGetBoard(), &judge.Board()) << b.name;
      EXPECT_TRUE(d->OnGetBigBoard && d->OnGetPatterns && d->OnGetNearDragon) << b.name;
    }
    for (const auto& p : judge.LoosePatterns) {
      ASSERT_TRUE(p->OnGetBoard) << b.name;
      EXPECT_EQ(&p->OnGetBoard(), &judge.Board()) << b.name;
      EXPECT_TRUE(p->OnGetBigBoard && p->OnGetPatterns && p->OnGetNearPatterns) << b.name;
      // The check hands back the list it was given, whatever it names.
      ASSERT_TRUE(p->OnSendCheck) << b.name;
      TAnalysisObjectList index{judge.LoosePatterns.back().get(), judge.Dragons.front().get()};
      const TAnalysisObjectList given = index;
      p->OnSendCheck(p.get(), index);
      EXPECT_EQ(index, given) << b.name;
      TAnalysisObjectList none;
      p->OnSendCheck(p.get(), none);
      EXPECT_TRUE(none.empty()) << b.name;
    }
  }
}

TEST(AnalysisBuilders, StepsWithFixedAnswersLeaveTheRoundAsItWas) {
  // Rounds whose lists all hold something such a step could drop: the seki has closed areas, live
  // patterns, groups and a twine; the crossed stones in the corner combined groups and a scatter
  // collection; the empty board nothing at all.
  std::size_t twines = 0, combined = 0, collections = 0;
  for (const std::string& diagram : {kSeki, NineLines({"XO", "XO", "OX", "OX"}), NineLines({})}) {
    auto judge = JudgedRound(diagram);
    judge->CombineTheGroupStrict();
    judge->CombineTheGroup();
    judge->CollectScatter();
    twines += judge->TWinesList.size();
    combined += judge->CombinedGroups.size();
    collections += judge->LastNotLiveB.size() + judge->LastNotLiveW.size();
    const RoundState before = StateOf(*judge);
    judge->FirstStep();
    judge->ClearCPatterns();
    EXPECT_EQ(judge->MostInnerPattern(nullptr), nullptr) << diagram;
    for (const auto& p : judge->LoosePatterns) EXPECT_EQ(judge->MostInnerPattern(p.get()), nullptr) << diagram;
    EXPECT_TRUE(judge->BlankPointsWithOutCArea().empty()) << diagram;
    EXPECT_EQ(StateOf(*judge), before) << diagram;
    // The walks go on from where the builders left them.
    EXPECT_EQ(judge->NextLPattern(), judge->LoosePatterns.empty() ? nullptr : judge->LoosePatterns[0].get());
    EXPECT_EQ(judge->NextGroup(), judge->GroupList.empty() ? nullptr : judge->GroupList[0].get());
  }
  EXPECT_GT(twines, 0u);
  EXPECT_GT(combined, 0u);
  EXPECT_GT(collections, 0u);
}

// The verdicts of the patterns in list order.
std::vector<TLiveStatus> Verdicts(const TAIaliasRealBoard& judge) {
  std::vector<TLiveStatus> verdicts;
  for (const auto& p : judge.LoosePatterns) verdicts.push_back(p->Live());
  return verdicts;
}

TEST(AnalysisBuilders, RebuiltAreasTakeWhatNamedTheOldOnesWithThem) {
  // Areas built again after a round: the dragons and patterns of the round name the old areas, so
  // a later builder or verdict would read freed areas through them. They go with the old areas.
  auto judge = JudgedRound(kSeki);
  const std::vector<TLiveStatus> verdicts = Verdicts(*judge);
  ASSERT_FALSE(judge->Dragons.front()->AllValuedAreas().empty());
  judge->GetAllValuedBlocks();
  EXPECT_FALSE(judge->ValuedBlocks.empty());
  EXPECT_TRUE(judge->Dragons.empty());
  EXPECT_TRUE(judge->LoosePatterns.empty());
  EXPECT_TRUE(judge->GroupList.empty());
  EXPECT_TRUE(judge->TWinesList.empty());
  judge->GetAllLoosePatterns();
  EXPECT_TRUE(judge->LoosePatterns.empty());
  // The round built again in its order judges as before.
  RunFirstStage(*judge);
  EXPECT_EQ(Verdicts(*judge), verdicts);

  // A trial board asked for its influence and areas after a full judge has no patterns left to
  // compare with.
  TcalcBoard trial(Board(kSeki));
  trial.DoTheJudge();
  ASSERT_FALSE(trial.CurrentBoard()->LoosePatterns.empty());
  trial.DoBigV();
  EXPECT_TRUE(trial.CurrentBoard()->LoosePatterns.empty());
  EXPECT_EQ(trial.CheckPattern(judge->LoosePatterns.front().get()), 0);
}

TEST(DragonSearches, BesideAPointAndNearADragon) {
  auto judge = JudgeOf(R"(
      . O . .
      O a X .
      . X O .
      . . . .)");
  judge->GetAllDragons();
  const TDragonList all = NamesOf(judge->Dragons);
  const TSqureBoard board = judge->Board();
  // Dragons by column: 1 white (0,1), 2 white (1,0), 3 black (1,2), 4 black (2,1), 5 white (2,2).
  const auto number = [&](const TDragon* d) { return NumberIn(judge->Dragons, d); };
  // Neighbours are tried left, right, up, down.
  EXPECT_EQ(number(DragonBesidePoint(1, 1, board, all, 2)), 1);
  EXPECT_EQ(number(DragonBesidePoint(1, 1, board, all, 1)), 4);
  const TDragonList white = DragonsBesidePoint(1, 1, board, all, 2);
  ASSERT_EQ(white.size(), 2u);
  EXPECT_EQ(number(white[0]), 1);
  EXPECT_EQ(number(white[1]), 2);
  EXPECT_TRUE(DragonsBesidePoint(3, 3, board, all, 1).empty());
  EXPECT_EQ(DragonBesidePoint(1, 1, board, {}, 2), nullptr);
  // The black stone at (2,1) touches white's (2,2) only; black's (1,2) touches (2,2) too.
  const TDragonList near = NearDragonsOf(judge->Dragons[3].get(), all, board);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(number(near[0]), 5);
  EXPECT_TRUE(NearDragonsOf(nullptr, all, board).empty());
}

}  // namespace
}  // namespace qz
