// The iterative judge's stage control, driven by a scripted board, and the judge on the judging
// board as the library builds it.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "judger/judge/do_judge.h"
#include "judger/judge/judging_stage_board.h"
#include "judger/tests/diagram.h"
#include "judger/tests/reference_positions.h"

namespace qz {
namespace {

using test::Board;

// A board whose passes answer from scripts. A script step may change the live count or mark a
// stone dead, which the next position rebuild leaves out.
struct Step {
  bool changed = false;
  int liveDelta = 0;
  std::optional<std::pair<int, int>> kill;
};

class ScriptedBoard final : public TJudgeStageBoard {
 public:
  struct Script {
    std::map<std::string, std::deque<Step>> steps;  // per pass; an empty script answers false
    std::map<std::string, bool> always;              // passes that always answer true
    std::optional<int> live = 0;                     // none: no live list
    bool restless = false;                           // every rebuild gives a new position
    TSqureBoard mu;
    TSqureBoard ko;
  };
  struct Log {
    std::map<std::string, int> calls;
    int positionRebuilds = 0;
  };

  ScriptedBoard(const TSqureBoard& position, Script& script, Log& log)
      : position_(position), script_(script), log_(log) {}

  int Size() const override { return static_cast<int>(position_.size()); }
  void RebuildAnalysis(bool) override {}
  void RebuildPatternsOnly() override {}
  std::optional<int> LiveCount() const override { return script_.live; }
  bool CheckGroup(int level) override { return Pass("CheckGroup" + std::to_string(level)); }
  bool CheckCombined() override { return Pass("CheckCombined"); }
  bool LastCheck() override { return Pass("LastCheck"); }
  bool LastCheckAgain() override { return Pass("LastCheckAgain"); }
  bool CheckScatter() override { return Pass("CheckScatter"); }
  bool TreateNotClear() override { return Pass("TreateNotClear"); }
  int NotClearCount() override { return 0; }
  TSqureBoard LivingStones() override {
    TSqureBoard stones = position_;
    for (const auto& [x, y] : dead_) stones[y][x] = 0;
    if (script_.restless) stones[0][0] = stones[0][0] == 0 ? 1 : 0;
    return stones;
  }
  void FeedPureBoard(const TSqureBoard& board) override {
    position_ = board;
    ++log_.positionRebuilds;
  }
  TSqureBoard MuBoard() override { return script_.mu; }
  TSqureBoard KoBoard() override { return script_.ko; }

 private:
  bool Pass(const std::string& name) {
    ++log_.calls[name];
    if (script_.always[name]) return true;
    auto& steps = script_.steps[name];
    if (steps.empty()) return false;
    const Step step = steps.front();
    steps.pop_front();
    if (script_.live) *script_.live += step.liveDelta;
    if (step.kill) dead_.insert(*step.kill);
    return step.changed;
  }

  TSqureBoard position_;
  std::set<std::pair<int, int>> dead_;
  ScriptedBoard::Script& script_;
  ScriptedBoard::Log& log_;
};

constexpr const char* kTwoGroups = R"(
  . X . O .
  X X . O O
  . X . O .
  X X . O O
  . X . O .)";

struct JudgeRun {
  ScriptedBoard::Log log;
  TSqureBoard final;
  TSqureBoard mu;
  int notDefined = 0;
};

JudgeRun Judge(ScriptedBoard::Script script, const TSqureBoard& position = Board(kTwoGroups)) {
  JudgeRun run;
  TDoJudge judge(position, [&](const TSqureBoard& board) {
    return std::make_unique<ScriptedBoard>(board, script, run.log);
  });
  judge.DoTheJudge();
  run.final = judge.GetFinalBoard();
  run.mu = judge.GetMuResult();
  run.notDefined = judge.NotDefined();
  return run;
}

Step Changed() { return Step{true, 0, std::nullopt}; }
Step Unchanged() { return Step{false, 0, std::nullopt}; }

TEST(DoJudgeStages, ConvergingStageIterations) {
  struct Row {
    const char* name;
    std::deque<Step> reports;
    bool always;
    int live;
    int iterations;
  };
  const Row rows[] = {
      {"no change", {Unchanged()}, false, 0, 1},
      {"one change", {Changed(), Unchanged()}, false, 0, 2},
      {"always a change, empty live list", {}, true, 0, 11},
      {"two changes, one live pattern", {Changed(), Changed()}, false, 1, 2},
  };
  for (const Row& row : rows) {
    ScriptedBoard::Script script;
    script.steps["CheckGroup0"] = row.reports;
    script.always["CheckGroup0"] = row.always;
    script.live = row.live;
    EXPECT_EQ(Judge(script).log.calls["CheckGroup0"], row.iterations) << row.name;
  }
}

// "No live list" means a missing list: an empty list lets every stage run and the territory be
// counted, a missing one ends the judgement before the final board and the territory are made.
TEST(DoJudgeStages, MissingLiveListIsNotAnEmptyOne) {
  ScriptedBoard::Script empty;
  empty.live = 0;
  empty.mu = Board(kTwoGroups);
  JudgeRun withEmpty = Judge(empty);
  EXPECT_EQ(withEmpty.log.calls["CheckGroup0"], 1);
  EXPECT_EQ(withEmpty.log.calls["LastCheckAgain"], 1);
  EXPECT_EQ(withEmpty.mu, Board(kTwoGroups));
  EXPECT_EQ(withEmpty.final, Board(kTwoGroups));

  ScriptedBoard::Script missing;
  missing.live = std::nullopt;
  JudgeRun withMissing = Judge(missing);
  EXPECT_EQ(withMissing.log.calls["CheckGroup0"], 0);
  EXPECT_EQ(withMissing.log.calls["CheckGroup1"], 0);
  EXPECT_EQ(withMissing.log.calls["CheckGroup2"], 1);  // stage 3 asks for no live list
  EXPECT_EQ(withMissing.log.calls["LastCheckAgain"], 0);
  EXPECT_TRUE(withMissing.mu.empty());
  EXPECT_TRUE(withMissing.final.empty());
}

TEST(DoJudgeStages, LastCheckStages) {
  // Stage 5 repeats while LastCheck reports a change that leaves the live count alone: such
  // iterations do not count towards its limit of eleven.
  {
    ScriptedBoard::Script script;
    script.live = 1;
    script.restless = true;
    script.steps["LastCheck"] = std::deque<Step>(15, Changed());
    EXPECT_EQ(Judge(script).log.calls["LastCheck"], 16 + 3) << "15 changes, then one per later stage";
  }
  // A check that changes the live count is repeated on the same analysis until the count holds,
  // and the stage ends.
  {
    ScriptedBoard::Script script;
    script.live = 3;
    script.steps["LastCheck"] = {Step{true, -1, std::nullopt}, Step{true, -1, std::nullopt}, Unchanged()};
    EXPECT_EQ(Judge(script).log.calls["LastCheck"], 3 + 3);
  }
}

// A check that keeps reporting a change while the rebuilt position stays as it was would repeat
// forever: the stage ends when a rebuild leaves the position unchanged.
TEST(DoJudgeStages, LastCheckEndsWhenThePositionHoldsStill) {
  ScriptedBoard::Script script;
  script.live = 1;
  script.always["LastCheck"] = true;
  EXPECT_EQ(Judge(script).log.calls["LastCheck"], 4);  // stages 5, 7, 10 and 12
}

TEST(DoJudgeStages, DeadStonesLeaveTheFinalBoard) {
  ScriptedBoard::Script script;
  script.live = 2;
  script.steps["CheckGroup0"] = {Step{true, 0, std::pair{3, 0}}, Unchanged()};
  script.ko = Board(R"(
    X . X . O
    . . X . .
    X . . . O
    . . X . .
    X . X . .)");
  JudgeRun run = Judge(script);
  EXPECT_EQ(run.final, Board(R"(
    . X . . .
    X X . O O
    . X . O .
    X X . O O
    . X . O .)"));
  // Empty on the final board and 0 on the area board: (3, 0), where the dead stone stood, (2, 2)
  // and (4, 4), each once.
  EXPECT_EQ(run.notDefined, 3);
}

TEST(DoJudge, WithoutAPositionNothingIsJudged) {
  TDoJudge judge{TSqureBoard{}};
  judge.DoTheJudge();
  EXPECT_TRUE(judge.GetFinalBoard().empty());
  EXPECT_EQ(judge.NotDefined(), 0);
  EXPECT_EQ(judge.BlackZi(), 0);
  EXPECT_EQ(judge.WhiteZi(), 0);
  EXPECT_TRUE(judge.GetNotDefinedDragon().empty());
}

// On the judging board the library builds: judging without removal keeps the position, and
// territory is every empty region bordered by one colour.
TEST(DoJudge, JudgingBoardCountsSingleColourRegions) {
  const TSqureBoard position = Board(kTwoGroups);
  for (const bool clear : {false, true}) {
    TDoJudge judge(position);
    if (clear) judge.DoTheJudgeWithOutClear();
    else judge.DoTheJudge();
    EXPECT_EQ(judge.GetFinalBoard(), position);
    EXPECT_EQ(judge.GetMuResult(), Board(R"(
      X . . . O
      . . . . .
      X . . . O
      . . . . .
      X . . . O)"));
    EXPECT_EQ(judge.NotDefined(), 5);                    // the middle column
    EXPECT_EQ(judge.BlackZi(), 7 + 3);
    EXPECT_EQ(judge.WhiteZi(), 7 + 3);
    const TPointSet neutral = judge.GetNotDefinedDragon();
    EXPECT_EQ(neutral, (TPointSet{2, 0, 2, 1, 2, 2, 2, 3, 2, 4}));
  }
}

TEST(DoJudge, RecordTextReplaysBeforeJudging) {
  // Judged without removal, the final board is the replayed position: the capture is made.
  TDoJudge judge("B[BA];W[BB];B[AB];W[EE];B[CB];W[ED];B[BC];", 5);
  judge.DoTheJudgeWithOutClear();
  EXPECT_EQ(judge.GetFinalBoard(), Board(R"(
     . X . . .
     X . X . .
     . X . . .
     . . . . O
     . . . . O)"));
}

// The whole judgement on 9 x 9 positions GNU Go settles: the groups it calls dead leave the final
// board, the groups that live or stand in seki stay, and so do the walls around them.
TEST(DoJudge, RemovesTheGroupsGnuGoCallsDead) {
  for (const auto& r : test::kReferencePositions) {
    const TSqureBoard position = Board(test::NineByNine(r.top));
    // A group GNU Go calls dead here is the whole dragon of its colour (a false eye's wall
    // included): every stone of that colour leaves; all other stones stay.
    TSqureBoard expected = position;
    for (const auto& other : test::kReferencePositions) {
      if (std::string(other.top) != r.top || std::string(other.gnugo) != "dead") continue;
      const int colour = position[other.stone.second][other.stone.first];
      for (auto& row : expected)
        for (auto& v : row) v = v == colour ? 0 : v;
    }
    TDoJudge judge(position);
    judge.DoTheJudge();
    EXPECT_EQ(judge.GetFinalBoard(), expected) << r.name;
  }
}

}  // namespace
}  // namespace qz
