/*
 * Drives a game record through its public calls and compares the resulting tree, notices and shown
 * position with literal values. Two pieces of state run through the tests: the current node, which
 * most calls work on, and isOnInit, which says that the initial position is shown instead of that
 * node. They are set apart from each other: loading a text or calling SetCurrentStep picks a
 * current node but leaves the flag alone, while AddStep and several GotoStep codes clear it. Each
 * test builds its own record, and where notices are compared the sink is attached before the calls
 * in question.
 */
#include "record/game/alias_qipu.h"

#include <gtest/gtest.h>

#include "record/testing/qipu_test_support.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::Dump;
using test::Move;
using test::Moves;
using test::NodeOf;
using test::NoticeLog;

TEST(AliasQipu, NewRecordIsOnItsInitialPosition) {
  TAliasQipu record;
  EXPECT_TRUE(record.isOnInit);
  EXPECT_EQ(record.GetCurrentStep(), nullptr);
  EXPECT_EQ(record.GetTotalSteps(), 0);
  EXPECT_EQ(record.GetCurrentSteps(), 0);
  EXPECT_EQ(record.Count(), 0);
  EXPECT_EQ(record.GetCurrentColor(), 0);
  EXPECT_EQ(record.GetCurrentColor_New(), 0);
  // Without a node the current colour is 0 but the next colour is -1, so the two calls need
  // different tests for "no answer".
  EXPECT_EQ(record.GetNextColor(), -1);
  EXPECT_EQ(record.BoardSize, 0);
  EXPECT_EQ(record.mostLeft(), -1);
  // A step forward with no move to reach must leave isOnInit set; clearing it would announce a
  // shown move that does not exist.
  record.GotoStep(-3);
  EXPECT_EQ(record.CurrentStepNode(), nullptr);
  EXPECT_TRUE(record.isOnInit);
  EXPECT_EQ(record.InitStep().XValue(), 0);
  EXPECT_TRUE(record.InitStep().OnRequest);  // wired from the start
}

TEST(AliasQipu, OperationsThatNeedACurrentNodeDoNothingWithoutOne) {
  TAliasQipu record;
  EXPECT_EQ(record.GetCurrentStepCountInfo(), "");
  EXPECT_EQ(record.GetCommentCount(), 0);
  EXPECT_EQ(record.GetCommentIndex(), 0);
  EXPECT_FALSE(record.CheckAllStepsHasAns());
  // Filling verdicts can append a solution line to the tree, so the count of 0 that follows shows
  // that an empty record does not gain one.
  record.FillAnsWithColor(1);
  EXPECT_EQ(record.Content().Count(), 0);
  EXPECT_EQ(record.GetJie(), "");
  EXPECT_EQ(record.GetJieString(nullptr), "");
  EXPECT_EQ(record.GetXing(), "");
  EXPECT_FALSE(record.GotoNextComment());
  EXPECT_FALSE(record.GotoPreComment());
  EXPECT_FALSE(record.CheckFirstIsShape());
  EXPECT_FALSE(record.checkIfInBranch());
  EXPECT_EQ(record.GetToCurrent(true), "");
  EXPECT_EQ(record.GetCurrentStepNode(1), nullptr);
  // Cutting back to the current node reports true even when there is no node, unlike the comment
  // walks above, which report false when they cannot move.
  EXPECT_TRUE(record.UndoToCurrent());
  EXPECT_EQ(record.DeleteCurrentSub_New(), 0);
  EXPECT_EQ(record.DeleteCurrentSub(nullptr), 0);
  EXPECT_EQ(record.SaveToString_EX(), "");
  EXPECT_TRUE(record.isOnInit);
}

TEST(AliasQipu, AddStepAndUndoSendTheirNotices) {
  TAliasQipu record;
  NoticeLog log;
  record.OnSendOut = log.Sink();
  TStepNode* node = record.AddStep(4, 4, 1);
  ASSERT_TRUE(node);
  EXPECT_EQ(record.GetCurrentStep(), node);
  EXPECT_FALSE(record.isOnInit);
  // Each added node must be given its OnRequest callback as part of AddStep; the node pointer
  // returned here is the one inside the tree, as the comparison with GetCurrentStep shows.
  EXPECT_TRUE(node->OnRequest);
  EXPECT_EQ(record.GetTotalSteps(), 1);
  EXPECT_EQ(log.notices, (std::vector<std::string>{"1"}));

  EXPECT_TRUE(record.Undo());
  EXPECT_EQ(log.notices, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(record.CurrentStepNode(), nullptr);
  EXPECT_TRUE(record.isOnInit);
  EXPECT_EQ(record.Content().Count(), 0);  // the line went with its only node

  // On the initial position Undo clears the initial drawings and marks and reports false.
  record.InitDrawing.push_back({TDrawingType::tdLine, {{1, 1}, {2, 2}}});
  // A mark is three characters, its kind followed by the two letters of its point, so this puts a
  // mark of kind 0 on DD, column 4 and row 4.
  record.InitStep().GraphStr = "0DD";
  EXPECT_FALSE(record.Undo());
  EXPECT_TRUE(record.InitDrawing.empty());
  EXPECT_EQ(record.InitStep().GraphStr, "");
  // Clearing the initial position is silent: the log still holds just the "1" of the added move
  // and the "2" of its undo.
  EXPECT_EQ(log.notices.size(), 2u);
}

TEST(AliasQipu, UndoTakesBackOnlyTheLastNodeOfALine) {
  TAliasQipu record;
  NoticeLog log;
  record.OnSendOut = log.Sink();
  record.LoadFromString(Moves(3) + "\r\n");
  TStepNode* second = NodeOf(record.Content(), 0, 2);
  record.SetCurrentStep(second);
  // The load has already sent a notice of its own, so the log is emptied to let the next check see
  // what the refused Undo sends.
  log.notices.clear();
  EXPECT_FALSE(record.Undo());  // the second node has a next node
  EXPECT_TRUE(log.notices.empty());

  // A variation's only node: the record goes back to the node it branches from.
  TStepNode* variation = record.AddStep(10, 10, 2);
  // The second move already has a successor, so AddStep opens a variation. The new node's parent
  // is its line, and that line's parent is the node it branches from.
  ASSERT_EQ(variation->parent()->parent(), second);
  EXPECT_TRUE(record.Undo());
  EXPECT_EQ(record.CurrentStepNode(), second);
  // The emptied variation must go together with its node; a line left without nodes would still
  // make the second move look branched.
  EXPECT_FALSE(second->HasVariations());

  // Code -5 goes to the last move of the main line, the third. It has no successor, so Undo
  // removes it and the line shrinks from 3 nodes to 2, with the line's own current node moving
  // back too.
  record.GotoStep(-5);
  EXPECT_TRUE(record.Undo());
  EXPECT_EQ(record.CurrentStepNode(), second);
  EXPECT_EQ(second->parent()->Count(), 2);
  EXPECT_EQ(second->parent()->CurrentNode(), second);
}

// Line positions of the current node before and after one GotoStep, on a line of 20 nodes.
struct StepCase {
  int from;
  // As the table shows, -2 and -3 go one move back and forward, -7 and -6 ten moves back and
  // forward, -4 and -5 to the first and last move. Codes 0 and -8 do nothing. Steps stop at the
  // ends of the line: 15 with -6 gives 20, not 25, and 5 with -7 gives 1.
  int code;
  int to;
  bool leavesInit;  // the code clears isOnInit
};

// Every case starts with isOnInit set, because neither the load nor SetCurrentStep clears it. That
// matters on the first move: -3 from 1 lands on 1 and -6 lands on 10, since the initial position
// counts as lying before it. From move 5 the flag makes no difference, and -3 gives 6. Code -7
// moves the node yet leaves the flag set.
TEST(AliasQipu, GotoStepCodes) {
  const StepCase cases[] = {
      {3, -6, 13, true},   {15, -6, 20, true}, {5, -7, 1, false}, {15, -7, 5, false}, {5, -2, 4, true},
      {1, -2, 1, false},   {5, -3, 6, true},   {20, -3, 20, true}, {7, -4, 1, true},  {7, -5, 20, true},
      {7, 0, 7, false},    {7, -8, 7, false},
      // From the initial position the first move is the next one.
      {1, -3, 1, true},    {1, -6, 10, true},
  };
  for (const StepCase& c : cases) {
    TAliasQipu record;
    record.LoadFromString(Moves(20) + "\r\n");
    record.SetCurrentStep(NodeOf(record.Content(), 0, c.from));
    ASSERT_TRUE(record.isOnInit);  // loading leaves it as it was
    record.GotoStep(c.code);
    const TStepNode* now = record.CurrentStepNode();
    EXPECT_EQ(now->StepCount(), c.to) << c.from << " " << c.code;
    // The line keeps its own current node, which must follow the record's; otherwise the two would
    // disagree about which move is shown.
    EXPECT_EQ(now->parent()->CurrentNode(), now) << c.from << " " << c.code;
    EXPECT_EQ(record.isOnInit, !c.leavesInit) << c.from << " " << c.code;
  }
}

TEST(AliasQipu, StepsBackFromTheFirstMoveReachTheInitialPosition) {
  TAliasQipu record;
  record.LoadFromString(Moves(3) + "\r\n");
  // Going to the last move clears isOnInit, so the steps back start from a shown move: 3 to 2, 2
  // to 1, and then from 1 to the initial position.
  record.GotoStep(-5);
  ASSERT_FALSE(record.isOnInit);
  record.GotoStep(-2);
  record.GotoStep(-2);
  EXPECT_EQ(record.GetCurrentStep()->StepCount(), 1);
  record.GotoStep(-2);
  EXPECT_TRUE(record.isOnInit);
  EXPECT_EQ(record.GetCurrentStep(), nullptr);
  EXPECT_EQ(record.GetToCurrent(true), "") << "the initial position has no path";
  record.GotoStep(-2);
  EXPECT_TRUE(record.isOnInit) << "nothing lies before the initial position";
  record.GotoStep(-3);
  ASSERT_FALSE(record.isOnInit);
  // The step forward from the initial position shows the first move itself, not the second.
  EXPECT_EQ(record.GetCurrentStep()->StepCount(), 1);

  // The head of a variation steps back to the move it branches from, not to the initial position.
  TStepNode* first = record.CurrentStepNode();
  // The first move has a successor, so this move becomes the head of a variation. Its line has a
  // parent node, which is what separates it from the head of a top-level line when stepping back.
  TStepNode* branch = record.AddStep(16, 16, 2);
  ASSERT_NE(branch->parent()->parent(), nullptr);
  record.GotoStep(-2);
  EXPECT_EQ(record.GetCurrentStep(), first);
  EXPECT_FALSE(record.isOnInit);
}

// Main line of 15 moves; a variation of 4 at its 12th move; a sub-variation of 2 at the
// variation's 3rd move.
std::string NestedText() {
  const std::string sub = "<V " + Move(0, 100) + Move(1, 100) + "/V>";
  // The first five characters of a move are its colour and point without the closing semicolon. A
  // variation has to stand between the point and that semicolon, so the move is cut, the variation
  // inserted and the semicolon added again.
  const std::string variation = "<V " + Move(0, 50) + Move(1, 50) + Move(2, 50).substr(0, 5) + sub + ";" +
                                Move(3, 50) + "/V>";
  std::string text;
  for (int i = 0; i < 15; ++i) {
    std::string move = Move(i);
    // Index 11 is the 12th move, counted from 0 here but from 1 by NodeOf and StepCount.
    if (i == 11) move = move.substr(0, 5) + variation + ";";
    text += move;
  }
  return text + "\r\n";
}

TEST(AliasQipu, NestedVariationsCountInfoAndBranchMoves) {
  TAliasQipu record;
  record.LoadFromString(NestedText());
  TStepNode* twelfth = NodeOf(record.Content(), 0, 12);
  TStepNode* third = NodeOf(*twelfth->SubSteps(), 0, 3);
  TStepNode* subSecond = NodeOf(*third->SubSteps(), 0, 2);
  ASSERT_TRUE(subSecond);

  record.SetCurrentStep(subSecond);
  // The path lists the position in each line from the outside in: 12th move of the main line, 3rd
  // of the variation, 2nd of the sub-variation.
  EXPECT_EQ(record.GetCurrentStepCountInfo(), "12-3-2");
  EXPECT_TRUE(record.checkIfInBranch());
  // Selecting a deeply nested node must also update the current node of every line around it, so
  // that a walk down from the root arrives at the same place.
  EXPECT_EQ(record.Content().CurrentSub()->CurrentNode(), twelfth);
  EXPECT_EQ(twelfth->SubSteps()->CurrentSub()->CurrentNode(), third);

  // Code -4 stays inside the sub-variation and goes to its head, so that the following step back
  // leaves the line.
  record.GotoStep(-4);
  record.GotoStep(-2);  // from the head of a variation to the node it branches from
  EXPECT_EQ(record.CurrentStepNode(), third);
  EXPECT_EQ(record.GetCurrentStepCountInfo(), "12-3");
  // Code -1 leaves the variations altogether and goes to the first move of the main line, where -4
  // would have gone to the head of the variation.
  record.GotoStep(-1);
  EXPECT_EQ(record.CurrentStepNode(), NodeOf(record.Content(), 0, 1));
  EXPECT_EQ(record.GetCurrentStepCountInfo(), "1");
  EXPECT_FALSE(record.checkIfInBranch());
}

TEST(AliasQipu, SetupStonesMarksAndTextsGoToTheShownNode) {
  TAliasQipu record;
  NoticeLog log;
  record.OnSendOut = log.Sink();
  // Each setup stone adds three characters, its colour and two letters. The letters skip I, so
  // column 4 is D and row 16 is Q, and colour 1 is B: the stone becomes "BDQ".
  record.AddCurrentShape(4, 16, 1);
  record.AddCurrentShape(5, 5, 2);
  record.AddCurrentShape(22, 5, 1);  // no such column: nothing added, nothing sent
  EXPECT_EQ(record.InitStep().ShapeStr, "BDQWEE");
  record.AddCurrentGraph("0DD");
  record.AddCurrentGraph("1dd");  // an existing mark on the point wins
  EXPECT_EQ(record.GetCurrentGraph(), "0DD");
  record.InitStep().xuanzeStr = "choice";
  EXPECT_EQ(record.GetCurrentXuanze(), "choice");
  // Setup stones send "3" and marks send "4". The mark that lost to the existing one is still
  // announced, while the stone outside the board is not.
  EXPECT_EQ(log.notices, (std::vector<std::string>{"3", "3", "4", "4"}));

  // From here a move is shown, so the same calls write to that move and no longer to the initial
  // node.
  TStepNode* move = record.AddStep(3, 3, 1);
  record.AddCurrentComment("here");
  record.AddCurrentShape(1, 1, 2);
  EXPECT_EQ(move->Comment, "here");
  EXPECT_EQ(move->ShapeStr, "WAA");
  EXPECT_EQ(record.GetCurrentColor(), 1);
  EXPECT_EQ(record.GetCurrentColor_New(), 2);  // the colour of its last setup stone
  EXPECT_EQ(record.GetCurrentComment(), "here");
  EXPECT_EQ(record.GetCurrentXuanze(), "");
  EXPECT_TRUE(record.CheckFirstIsShape());
  // Setting the flag by hand switches the getters back to the initial node although the move stays
  // in the tree, so its comment "here" must no longer appear.
  record.isOnInit = true;
  EXPECT_EQ(record.GetCurrentComment(), "");
  EXPECT_EQ(record.GetCurrentStep(), nullptr);
}

TEST(AliasQipu, EmotionMarksOfTheShownNode) {
  TAliasQipu record;
  record.BoardSize = 19;
  // Columns and rows count from 0 here, so 18 is the last column of a 19-line board. The value 5
  // is read back as "1": the look-up tells whether a mark is there, not which one.
  record.AddCurrentEmo(18, 0, 5);
  record.AddCurrentEmo(3, 3, 0);
  EXPECT_EQ(record.GetEmoByPosition(18, 0), "1");
  EXPECT_EQ(record.GetEmoByPosition(3, 3), "");  // a mark of 0 is no mark
  EXPECT_EQ(record.GetEmoByPosition(19, 0), "");
  EXPECT_EQ(record.GetEmoByPosition(-1, 0), "");
  for (const char* refused : {"T", "TAB", "", "ZA", "IA"}) {
    record.DeleteAEmo(refused);
    EXPECT_EQ(record.GetEmoByPosition(18, 0), "1") << refused;
  }
  record.DeleteAEmo("TA");  // column 19, row 1
  EXPECT_EQ(record.GetEmoByPosition(18, 0), "");

  record.BoardSize = 21;
  record.AddCurrentEmo(20, 20, 1);  // beyond the 19 x 19 mark board: ignored
  EXPECT_EQ(record.GetEmoByPosition(20, 20), "");
}

TEST(AliasQipu, DrawingsOfTheShownPosition) {
  TAliasQipu record;
  record.SetCurrentStepDrawMethod(TDrawingType::tdLine);
  record.SetCurrentStepDrawMethod(TDrawingType::tdLine);
  record.SetCurrentStepDrawMethod(TDrawingType::tdFree);
  record.SetCurrentStepDrawMethod(TDrawingType::tdFree);
  ASSERT_EQ(record.InitDrawing.size(), 3u);  // one line entry, two strokes
  // A point goes to an entry of its own kind. The circle point on the next line finds no circle
  // entry and is dropped, so neither the line nor a stroke receives it.
  record.SetCurrentStepDrawPoint(TDrawingType::tdLine, TRealPoint{0.1f, 0.2f});
  record.SetCurrentStepDrawPoint(TDrawingType::tdCircle, TRealPoint{0.5f, 0.5f});  // no circle entry
  const std::vector<TRealPoint> stroke = {{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}};
  // With two free strokes present the point list goes to the later one, entry 2, and the earlier
  // stroke stays empty.
  record.SetCurrentStepDrawPoint(TDrawingType::tdFree, stroke);
  record.SetCurrentStepDrawPoint(TDrawingType::tdLine, stroke);  // only strokes take a point list
  EXPECT_EQ(record.InitDrawing[0].Data, (std::vector<TRealPoint>{{0.1f, 0.2f}}));
  EXPECT_TRUE(record.InitDrawing[1].Data.empty());
  EXPECT_EQ(record.InitDrawing[2].Data, stroke);

  // The initial drawings are selected and deleted through the initial node's selection, though
  // the initial node has no drawings of its own.
  record.SelectInitDrawing({2, 0});
  EXPECT_EQ(record.InitStep().DrawingSelected(), (TDrawingSelection{2, 0}));
  record.DeleteSelectedDrawingPoint();
  // Deleting with point 0 of the three-point stroke selected leaves one point, not two, and the
  // selection is cleared so that a second delete cannot act on an outdated index.
  EXPECT_EQ(record.InitDrawing[2].Data.size(), 1u);
  EXPECT_FALSE(record.InitStep().DrawingSelected());
  // A selection without a point number stands for the whole drawing. Removing the line entry at 0
  // moves both strokes up, so entry 0 is a free stroke afterwards.
  record.SelectInitDrawing({0, std::nullopt});
  record.DeleteSelectedDrawingPoint();
  ASSERT_EQ(record.InitDrawing.size(), 2u);
  EXPECT_EQ(record.InitDrawing[0].DrawMethod, TDrawingType::tdFree);

  TStepNode* move = record.AddStep(4, 4, 1);
  record.SetCurrentStepDrawMethod(TDrawingType::tdRectangle);
  record.SetCurrentStepDrawMethod(TDrawingType::tdRectangle);
  // Rectangles behave like lines: asking twice gives one entry. It belongs to the shown move, and
  // the two initial drawings are untouched.
  EXPECT_EQ(move->DrawingData.size(), 1u);
  EXPECT_EQ(record.InitDrawing.size(), 2u);
}

TEST(AliasQipu, NoInitialDrawingNoSelection) {
  TAliasQipu record;
  // Index 0 names nothing in an empty list, so the selection must be refused rather than stored
  // for a later delete.
  record.SelectInitDrawing({0, std::nullopt});
  EXPECT_FALSE(record.InitStep().DrawingSelected());
}

// An exercise tree: B[AA] with variations W[DD] B[EE] | W[FF] | W[GG] (verdict 2), then W[BB] B[CC].
constexpr const char* kExercise = "B[AA]<V W[DD];B[EE];/V><V W[FF];/V><V W[GG]<E 2/E>;/V>;W[BB];B[CC];\r\n";

TEST(AliasQipu, FillAnsWithColorMarksLeavesAndRecordsTheFirstRightPath) {
  TAliasQipu record;
  record.LoadFromString(kExercise);
  EXPECT_FALSE(record.CheckAllStepsHasAns());
  // Colour 1 is the solving side. A leaf without a verdict becomes 1 when that side played it and
  // 3 when the other side did; the existing verdict 2 is not overwritten.
  record.FillAnsWithColor(1);
  const TStepNode* first = NodeOf(record.Content(), 0, 1);
  const auto leafVerdict = [&](int line) {
    return static_cast<int>(first->SubSteps()->Item(line)->LastNode()->NodeEnd);
  };
  EXPECT_EQ(leafVerdict(0), 1);  // B[EE]: black, right
  EXPECT_EQ(leafVerdict(1), 3);  // W[FF]: wrong
  EXPECT_EQ(leafVerdict(2), 2);  // had a verdict already
  EXPECT_EQ(static_cast<int>(NodeOf(record.Content(), 0, 3)->NodeEnd), 1);
  // The first right path is copied as an extra top-level line. The variation ending in B[EE] comes
  // before the end of the main line, so B[AA] W[DD] B[EE] is recorded and B[CC] is not.
  ASSERT_EQ(record.Content().Count(), 2);
  EXPECT_EQ(record.Content().Item(1)->selfType, TListType::tlMainSolve);
  EXPECT_EQ(Dump(*record.Content().Item(1)), "B[AA] W[DD] B[EE]{e=1}");
  // The copied nodes need the OnRequest callback as well, since they are new nodes and not those
  // of the main line.
  EXPECT_TRUE(record.Content().Item(1)->HeadNode()->OnRequest);
  EXPECT_TRUE(record.CheckAllStepsHasAns());

  // Two solution leaves give two paths, each followed by "`".
  EXPECT_EQ(record.GetJie(), "W[DD];B[EE];`W[BB];B[CC];`");
  EXPECT_FALSE(record.isOnInit);
  EXPECT_EQ(record.GetXing(), "B[AA];");
}

TEST(AliasQipu, AnswerPointsAtTheFirstNodeAnswerTheExercise) {
  TAliasQipu record;
  record.LoadFromString("B[AA]<G CCDD/G>;W[BB];\r\n");
  // The leaf W[BB] has no verdict, yet the check succeeds because of the answer points on the
  // first move. Filling for colour 2, which would otherwise mark this white leaf as right,
  // therefore changes nothing and adds no solution line.
  EXPECT_TRUE(record.CheckAllStepsHasAns());
  record.FillAnsWithColor(2);
  EXPECT_EQ(static_cast<int>(NodeOf(record.Content(), 0, 2)->NodeEnd), 0);
  EXPECT_EQ(record.Content().Count(), 1);
}

TEST(AliasQipu, CommentWalksMirrorEachOther) {
  // Comments in the main line, in nested variations, and at the end of a variation whose last
  // node has a variation of its own.
  const std::string text =
      "B[AA]<C a/C>;"
      "W[BB]<V B[CC];W[DD]<C d/C><V B[EE]<C e/C>;/V>;/V><V B[FF];/V>;"
      "B[GG];"
      "W[HH]<C h/C>;\r\n";
  TAliasQipu record;
  record.LoadFromString(text);
  record.SetCurrentStep(NodeOf(record.Content(), 0, 1));
  EXPECT_EQ(record.GetCommentIndex(), 1);
  std::vector<std::string> forward;
  while (record.GotoNextComment()) forward.push_back(SgfString(*record.CurrentStepNode()));
  // W[BB] has no comment but is a stop because two variations leave it. W[DD] has a single
  // variation and is a stop through its own comment, and B[CC], B[FF] and B[GG] are passed over.
  EXPECT_EQ(forward, (std::vector<std::string>{"W[BB]", "W[DD]", "B[EE]", "W[HH]"}));
  EXPECT_EQ(record.GetCommentIndex(), 5);
  std::vector<std::string> backward;
  while (record.GotoPreComment()) backward.push_back(SgfString(*record.CurrentStepNode()));
  // The way back is the exact reverse and ends at the starting node, so the index returns from 5
  // to 1. A walk that enters variations from the wrong end would fail here.
  EXPECT_EQ(backward, (std::vector<std::string>{"B[EE]", "W[DD]", "W[BB]", "B[AA]"}));
  EXPECT_EQ(record.GetCommentIndex(), 1);
  EXPECT_EQ(record.GetCommentCount(), 5);  // a, the node with two variations (1 + 2), h
}

TEST(AliasQipu, ExerciseLinesStartWithACopyOfTheMainLinesFirstMove) {
  TAliasQipu record;
  record.LoadFromString("B[PD]<C start/C><T 0DD/T>;W[DP];\r\n");
  record.CreateMainSolve();
  EXPECT_EQ(record.Content().CurrentSub()->selfType, TListType::tlMainSolve);
  // The copy carries the comment and marks of the first move but not its successor W[DP].
  EXPECT_EQ(Dump(*record.Content().CurrentSub()), "B[PD]{c=start}{t=0DD}");
  EXPECT_EQ(record.CurrentStepNode(), record.Content().CurrentSub()->HeadNode());
  record.CreateRef();
  EXPECT_EQ(record.GetRefNum(), 1);
  EXPECT_TRUE(record.SwitchToRefNum(1));
  EXPECT_EQ(record.CurrentStepNode(), record.Content().Item(2)->HeadNode());

  // Removing the reference line that holds the current node does not leave it behind.
  record.AddStep(3, 3, 2);
  // The result is false although the line is removed, as the count of 2 shows. The current node
  // was inside that line, so it must have moved to a top-level line still in the tree.
  EXPECT_FALSE(record.DeleteRefNum(1));
  EXPECT_EQ(record.Content().Count(), 2);
  ASSERT_TRUE(record.CurrentStepNode());
  EXPECT_EQ(record.CurrentStepNode()->parent()->parentM(), &record.Content());
}

TEST(AliasQipu, DeleteCurrentSubRemovesTheLineBackToItsBranch) {
  TAliasQipu record;
  record.LoadFromString(NestedText());
  TStepNode* twelfth = NodeOf(record.Content(), 0, 12);
  TStepNode* variationHead = NodeOf(*twelfth->SubSteps(), 0, 1);
  // Given the head of the four-move variation, the call returns 3 and the current node ends on a
  // fourth move. The variation itself survives, since its second move is selected next.
  EXPECT_EQ(record.DeleteCurrentSub(variationHead), 3);
  EXPECT_EQ(record.CurrentStepNode()->StepCount(), 4);
  record.SetCurrentStep(NodeOf(*twelfth->SubSteps(), 0, 2));
  // This form removes the whole line around the current node, moves before it and nested lines
  // included, although the second move is selected and not the head.
  EXPECT_EQ(record.DeleteCurrentSub_New(), 0);
  EXPECT_EQ(record.CurrentStepNode(), twelfth);
  EXPECT_FALSE(twelfth->HasVariations());

  record.SetCurrentStep(NodeOf(record.Content(), 0, 5));
  // The moves after the current one are cut and the current one stays, so 15 moves become 5. The
  // variation at the 12th move goes with them.
  record.UndoToCurrent();
  EXPECT_EQ(record.Content().Item(0)->Count(), 5);
  record.DeleteCurrentSub_New();  // a top-level line goes whole
  EXPECT_EQ(record.Content().Count(), 0);
  EXPECT_EQ(record.CurrentStepNode(), nullptr);
  EXPECT_TRUE(record.isOnInit);
}

TEST(AliasQipu, AddToLastAndLoadingText) {
  TAliasQipu record;
  NoticeLog log;
  record.OnSendOut = log.Sink();
  TStepNode* first = record.AddToLast("B[PD]");
  TStepNode* second = record.AddToLast("W[DP]");
  EXPECT_EQ(record.CurrentStepNode(), second);
  // In play mode moves are still appended at the end of the line, but the shown position stays
  // where it is, here on the second move.
  record.QipuForPlay = true;
  record.AddToLast("B[QQ]");
  EXPECT_EQ(record.CurrentStepNode(), second);
  EXPECT_TRUE(record.JustAddToLast("W[CC]"));
  EXPECT_EQ(record.AddToLast("X[CC]"), nullptr);
  // The three successful AddToLast calls are announced, including the one in play mode.
  // JustAddToLast appends silently, and the text with the unknown colour X appends nothing.
  EXPECT_EQ(log.notices, (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_EQ(first->parent()->Count(), 4);

  // Legacy markers are rewritten by LoadFromString only; "0" follows a load that read a node.
  log.notices.clear();
  const std::string legacy = "W[BB];B[VV]2<V B[CC];/V><V B[DD];/V>;";
  record.LoadFromString(legacy);
  // The marker node B[VV] disappears: its first variation continues the main line, and its second
  // becomes a variation of the move before the marker. The current node is then B[CC], the end of
  // the main line, with column 3.
  EXPECT_EQ(Dump(record.Content()), "0: W[BB](B[DD]) B[CC]\n");
  EXPECT_EQ(record.CurrentStepNode()->XValue(), 3);
  record.LoadFromString_EX("W[BB];");
  EXPECT_EQ(log.notices, (std::vector<std::string>{"0", "0"}));
  record.LoadFromString("");
  record.LoadFromString("x");  // no node: the tree is read empty, nothing is announced
  EXPECT_EQ(log.notices.size(), 2u);
  EXPECT_EQ(record.CurrentStepNode(), nullptr);
  EXPECT_EQ(record.GetSGFString(), "\r\n");  // one empty main line
}

TEST(AliasQipu, JudgingRecordsReadAndWriteTheJudgingPass) {
  TAliasQipu record(TNodeTextStyle::Judging);
  record.LoadFromString("B[PD];W[WW];\r\n");
  // The same text W[WW] is read as kMarkerRowW in a judging record and as kPassRow in a plain one,
  // so the style must be chosen when the record is built.
  EXPECT_EQ(NodeOf(record.Content(), 0, 2)->YValue(), kMarkerRowW);
  EXPECT_EQ(record.AddToLast("B[WW]")->YValue(), kMarkerRowW);
  EXPECT_EQ(record.GetSGFString(), "B[PD];W[WW];B[WW];\r\n");
  // The path is empty while the initial position is shown, so the flag is cleared by hand before
  // asking for it.
  record.isOnInit = false;
  EXPECT_EQ(record.GetToCurrent(true), "B[PD];W[WW];B[WW];");

  TAliasQipu plain;
  plain.LoadFromString("B[PD];W[WW];\r\n");
  EXPECT_EQ(NodeOf(plain.Content(), 0, 2)->YValue(), kPassRow);
}

TEST(AliasQipu, ClearAllKeepsSizeTypeAndStores) {
  TAliasQipu record;
  record.BoardSize = 13;
  record.QipuType = TEditType::teSihuo;
  record.MatchName = "game";
  record.MainVersion = 3;
  record.AddStep(4, 4, 1);
  record.AddAIStepStreamToCurrentStep("blob");
  record.InitStep().Comment = "start";
  record.ClearAll();
  EXPECT_EQ(record.MatchName, "");
  EXPECT_EQ(record.MainVersion, 0);
  EXPECT_EQ(record.BoardSize, 13);
  EXPECT_EQ(record.QipuType, TEditType::teSihuo);
  EXPECT_EQ(record.InitStep().Comment, "");
  EXPECT_EQ(record.Content().Count(), 0);
  EXPECT_TRUE(record.isOnInit);
  EXPECT_EQ(record.CurrentStepNode(), nullptr);
  // The media entry outlives the node that referred to it: clearing the tree does not empty the
  // stores.
  EXPECT_NE(record.Media().AIStep.Find("0"), nullptr);
}

}  // namespace
}  // namespace qz
