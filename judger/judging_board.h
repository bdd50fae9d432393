#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "judger/analysis/board/analysis_types.h"
#include "judger/judge_common.h"
#include "record/rules/rules_board.h"

// The judging board: the rules board with the judging library's own move intake, ownership and
// policy data from an outside engine, and the lists of the life-and-death analysis of one
// position.
//
// Its move intake differs from the rules board's in four points: the rows 250, 252, 253 and 255
// are stoneless markers; a handicap is also laid out on 9 x 9 boards (and refused below that);
// a point off the board is answered "Error"; and a placed stone is not announced with "23".
namespace qz {

// The smallest board on which the judging board lays out a handicap.
inline constexpr int kSmallestJudgeHandicapBoard = 9;
// The ownership, in percent, from which a point counts for a colour.
inline constexpr float kOwnershipThreshold = 60;

// Whether a square board of colours can be fed to a judging board; JudgeError when it is not
// square, has more than 21 lines or holds values other than 0, 1 and 2. An empty board passes.
void CheckJudgeBoard(const TSqureBoard& board);

// The generator of the move chooser's random draws, shared by the process; seed it for a
// repeatable choice.
std::mt19937& ChooserRandom();

class TAIaliasRealBoard : public TaliasRealBoard {
 public:
  // An empty inSize x inSize board, black to move, without analysis or AI data (create).
  // JudgeError unless 1 <= inSize <= 21.
  explicit TAIaliasRealBoard(int inSize);
  ~TAIaliasRealBoard();
  TAIaliasRealBoard(const TAIaliasRealBoard&) = delete;
  TAIaliasRealBoard& operator=(const TAIaliasRealBoard&) = delete;

  // Plays a stone of inColor at the 0-based point (x, y), or a row code in y: 250, 252, 253 and
  // 255 are accepted without a stone, 251 lays out x handicap stones. A point off the board (on
  // either side) sends "Error" and is refused. The rules and other messages are the rules
  // board's, without its "23" notice. True when the move stands.
  bool inStep(int x, int y, std::uint8_t inColor, int theWay);
  // The rules board's trial placement; the rows 250 to 253 answer true at once, a point off the
  // board sends "Error" and answers false.
  [[nodiscard]] bool inStepCheck(int x, int y, std::uint8_t inColor, int theWay);

  // Starts a new position from a square board of colours (0, 1, 2): the board size becomes its
  // number of rows, every analysis list is freed (CombinedGroups apart), the influence square is
  // cleared, the removals and capture record are emptied, black is to move, RuleType 0 and
  // isCleared true. The AI data stays. An empty board changes nothing; JudgeError, and nothing
  // changed, for a board that is not square, has more than 21 lines or holds other values.
  void FeedPureBoard(const TSqureBoard& inBoard);

  // The position as a square board of colours, [y][x]; valid until the position changes.
  [[nodiscard]] const TSqureBoard& Board() const;

  // Adds to points the stones connected to (x, y) on board (of colour, any colour for 0), in the
  // order of the group fill (left, right, up, down); neighbours beyond the board size are not
  // visited.
  void CollectStoneGroup(int x, int y, TPointSet& points, const TSqureBoard& board, int colour) const;
  // board[y][x] := value for every point of points on the board.
  static void WritePointsToBoard(const TPointSet& points, TSqureBoard& board, int value);

  // Sets every value of the influence square to 0 when it exists.
  void ClearBigValue();

  // Writing back and testing the verdicts of the loose patterns.
  // Writes the colour of every loose pattern whose verdict is not dead at each of its stones
  // into OutBoard, in list order; points off OutBoard are skipped. Nothing without patterns.
  void OutPutNewBoard(TSqureBoard& OutBoard);
  // Whether some loose pattern's verdict is dead.
  [[nodiscard]] bool CheckDeadExists();

  // The policy square as handed in; empty when none.
  [[nodiscard]] const TSingleSqure& PN() const { return FPN; }
  // Keeps a copy of a policy square (empty: none).
  void SetPN(const TSingleSqure& value) { FPN = value; }
  // The ownership square in percent, positive for black; empty when none.
  [[nodiscard]] const TSingleSqure& AN() const { return FAN; }
  // Keeps a copy of an ownership square (values from -1 to 1, positive for black) multiplied by
  // 100 (empty: none).
  void SetAN(const TSingleSqure& value);

  // Counts from the ownership square over the points of the board it covers; 0 without one.
  // Points owned by black (at least 60 percent) and by white (at most -60 percent).
  [[nodiscard]] int BlackC() const;
  [[nodiscard]] int WhiteC() const;
  // Black's owned points without a black stone: 2 for a white stone, 1 for an empty point.
  [[nodiscard]] int AIBlackMu() const;
  // White's owned points without a white stone: 2 for a black stone, 1 for an empty point.
  [[nodiscard]] int AIWhiteMu() const;
  // Black stones on white's owned points, and white stones on black's.
  [[nodiscard]] int AIBlackDead() const;
  [[nodiscard]] int AIWhiteDead() const;
  // Writes into OutBoard the position without the stones the ownership calls dead, at the points
  // the ownership square covers that lie on both boards. Nothing without ownership data.
  void GetAIFinalBoard(TSqureBoard& OutBoard) const;
  // The empty points whose ownership lies strictly between -60 and 60 percent, row by row.
  [[nodiscard]] TPointSet GetAINotSureData() const;

  // Relations between loose patterns, asked by the verdict passes and the death test; none of
  // them changes a verdict. The shared liberties of two patterns are those in both liberty sets.
  // Whether P1 and P2, both short of liberties, would kill each other over their shared
  // liberties; without P2, whether that holds for the not-live near patterns of P1 that share a
  // liberty with it (the last one asked decides; an unplayable shared point answers through
  // PatternSharePointCanNotStep).
  bool PatternKillEachOther(TLoosePattern* P1, TLoosePattern* P2 = nullptr);
  // Whether KeyP (at most two liberties) shares a liberty with P2 (three or more): not symmetric.
  bool PatternKillSelf(TLoosePattern* KeyP, TLoosePattern* P2);
  // Whether a liberty KeyP shares with P2 cannot be played by one side. stype tells which: 1
  // KeyP, 2 P2, 3 both, 0 neither said; isLinkPoint is set when the shared point links two
  // dragons of one pattern.
  bool PatternSharePointCanNotStep(TLoosePattern* KeyP, TLoosePattern* P2, bool& isLinkPoint, int& stype);
  // The distinct opponent dragons in atari next to KeyP's dragons; empty when none. The second
  // pattern plays no part.
  TDragonList ReturnEatingDragon(TLoosePattern* KeyP, TLoosePattern* P2 = nullptr);
  // Whether inPattern has a false eye and one of its dragons in atari can be captured by
  // RelPattern.
  bool FakeRelativeWithPattern(TLoosePattern* inPattern, TLoosePattern* RelPattern);
  // Whether a plain group that holds inPattern alone has a sealed-in index pattern other than eX
  // (without eX: a wrapped one).
  bool PatternHaveIndex(TLoosePattern* inPattern, TLoosePattern* eX = nullptr);
  // The sealed-in index pattern, other than eX and without a way out, of the first plain group
  // that holds inPattern alone; none when there is none.
  TLoosePattern* GetOutIndexPattern(TLoosePattern* inPattern, TLoosePattern* eX = nullptr);

  // The death test of a loose pattern that is not alive: true when inPattern is dead. killOther
  // becomes true (and the answer false) when a near pattern was killed instead; the test may also
  // force inPattern alive when it lives by capturing. A pattern already under test further up the
  // same chain of calls answers false, so two patterns that test each other end.
  bool PatternIsDead(TLoosePattern* inPattern, bool& killOther);

  // ---- The verdict passes (analysis/verdicts/). Each answers true when it changed a verdict and
  // stops at its first change; missing or empty lists answer false.
  // The groups whose index pattern can be decided at a level (0 to 3; at 1 the single-neighbour
  // captures first). From level 4 every group is asked and the answer is false.
  bool CheckGroup(int Level);
  // A group of at most one pattern around a sealed-in, not-live index pattern: capturable stones
  // of five or more in atari, captures that link out, or two such groups around one pattern.
  bool CheckSpecial(TPatternGroup* inG);
  // Runs the combine passes and asks each combined group to decide its index patterns; the
  // combined groups are freed afterwards in every case.
  bool CheckCombined();
  // The first scatter collection (black's, then white's) that kills its patterns.
  bool CheckScatter();
  // For each not-live pattern: one liberty over several dragons, a large dragon in atari, the
  // death test, and the not-clear neighbours (CheckNear).
  bool LastCheck();
  // Kills a not-clear near pattern of inP whose own near patterns all live.
  bool CheckNear(TLoosePattern* inP);
  // Not-live patterns that cannot run home or are closed in by the opponent's influence, then a
  // chain of weak patterns of one colour among living opponents.
  bool LastCheckAgain();
  // Whether the opponent's influence alone closes the space around KeyP; changes no verdict.
  // False for a pattern without liberties, which has no space to start from.
  bool PatternClosedByOpp(TLoosePattern* KeyP);
  // Two or more weak patterns of the colour chained through shared living near patterns; empty
  // when fewer qualify. Changes no verdict.
  TLoosePatternList GetLargeLoosePattern(int inColor);
  // Decides not-clear patterns: a pair beside the same living patterns, or a chain of three.
  bool TreateNotClear();
  // The loose patterns less the live ones; 0 without patterns or before the live list exists.
  [[nodiscard]] int GetNotClearCount() const;
  // Whether a single pattern is to be declared dead, and declares it.
  bool ReCalcPattern(TLoosePattern* inPattern);

  // ---- The weak move chooser and move checks (judging_board_moves.cpp).
  // Chooses a move of inColor from the analysis lists and plays it (replay way); the point is left
  // in x and y (0-based): 255/255 when nothing is chosen (no opponent dragon, white on a board
  // without dragons, or no legal empty point), x 250 for a pass. pPoint forbids, for theType 2,
  // the column of its high nibble and the row of its low nibble (255: none). rank 25 plays on the
  // liberties of dragons with more than one; other ranks look at dragons in atari. Every chosen
  // point is empty and legal. Answers false.
  bool GetStupidStep(std::uint8_t inColor, std::uint8_t& x, std::uint8_t& y, std::uint8_t rank, std::uint8_t pPoint,
                     std::uint8_t theType);
  // Whether a stone may stand at the 1-based point (inX, inY); true at once for a 0 coordinate.
  // Reason 5 for a point beyond the board, 1 when inColor (0: any) is not the side to move, 2 when
  // the stone of the colour other than the side to move would have no liberty.
  bool CheckCanStepIn(int inX, int inY, int& Reason, std::uint8_t inColor);
  // Appends to OutList the loose patterns of black that touch blackDiff and those of white that
  // touch whiteDiff (each set consumed as patterns take their points), recalculates them and
  // answers whether one of them is now dead. False without a point set or without patterns.
  bool CheckDifference(TPointSet blackDiff, TPointSet whiteDiff, TLoosePatternList& OutList);

  // The analysis of the current position: the board owns every object in these lists except
  // those LivePatterns names. Built by the analysis passes, freed by FeedPureBoard.
  std::vector<std::unique_ptr<TPatternGroup>> GroupList;
  std::vector<std::unique_ptr<TTWines>> TWinesList;
  std::vector<std::unique_ptr<TValuedArea>> ValuedBlocks;
  std::vector<std::unique_ptr<TDragon>> Dragons;
  std::vector<std::unique_ptr<TLoosePattern>> LoosePatterns;
  std::optional<TLoosePatternList> LivePatterns;  // none until the live patterns are listed
  std::vector<std::unique_ptr<TPatternCollection>> LastNotLiveW;
  std::vector<std::unique_ptr<TPatternCollection>> LastNotLiveB;
  std::vector<std::unique_ptr<TPatternGroup>> CombinedGroups;  // kept across FeedPureBoard
  // The stones of each pattern the death test found living by a capture in the analysis of the
  // current position; emptied by FeedPureBoard.
  std::vector<TPointSet> LivingByCapture;
  // Cursors of the cyclic accessors over the lists.
  std::int16_t CurrentDragonIndex = 0;
  std::int16_t CurrentCPatternIndex = 0;
  std::int16_t CurrentLPatternIndex = 0;
  std::int16_t CurrentAreaIndex = 0;
  std::int16_t CurrentGroupIndex = 0;
  std::int16_t CurrentTWinesIndex = 0;

  TSqureSmallInt BigValue;        // influence square, [y][x]
  TSqureSmallInt aliasBV;         // working influence square
  TSqureSmallInt BackUpBigValue;  // influence square saved while it is filled

  // ---- Building the analysis: the influence square, the analysis objects and the count boards
  // (analysis/builders/ and analysis/influence/). Every scan goes column by column (x outer, y
  // inner), so objects are listed in that order of their first point.

  // The handlers every object the board creates is given; their target is this board.
  // The board of colours itself, shared with the object that reads it.
  [[nodiscard]] const TSqureBoard& SendBoard() const;
  // theBoard becomes a copy of the influence square.
  void SendBigBoard(TSqureSmallInt& theBoard) const;
  // AllP names every loose pattern.
  void SendPatterns(TAnalysisObject* Sender, TLoosePatternList& AllP) const;
  // AllP names the opponent patterns around the pattern Sender (empty for none).
  void SendNearPatterns(TAnalysisObject* Sender, TLoosePatternList& AllP);
  // inDragons names the opponent dragons touching the dragon Sender; left alone without dragons.
  void SendNearDragons(TAnalysisObject* Sender, TDragonList& inDragons) const;
  // A loose pattern's check: the board has nothing to add, theIndex is left as it was.
  void SendCheck(TAnalysisObject* Sender, TAnalysisObjectList& theIndex) const;

  // The influence square from the board of colours: stones +-9999, empty points their alias
  // value, then the edge extension; BackUpBigValue keeps that state before the contested marking.
  void FillBigValue();
  // The first step alone: the square of stone values and alias values.
  void FillAliasBV();

  // The builders, in the order a judging round runs them. Each GetAll builder replaces its list
  // and leaves its cursor at the list's count, so the first Next call answers the first object.
  // The valued areas of the influence square (nothing without the square). Replacing areas frees
  // the dragons and what is built on them (as ClearDragon), which named the old areas.
  void GetAllValuedBlocks();
  // The dragons of the board with their areas; areas no dragon claims are dropped and their
  // influence neutralised to +-6666.
  void GetAllDragons();
  // Attaches to every dragon the areas of its colour beside its liberties.
  void GetAllDragonsArea();
  // One loose pattern per dragon cluster (needs dragons and areas).
  void GetAllLoosePatterns();
  // The same patterns whatever the areas: a position without valued areas, where a judging round
  // builds none, still shows how its dragons cluster.
  void MakeLoosePatterns();
  // The groups of the one-dragon patterns, sorted by their index pattern's stone count.
  void GetAllGroup();
  // Pairs of groups of opposite colours whose first index dragons share a liberty chain.
  void GetOutAllTwines();
  // The combined groups: not-live groups sharing an opponent pattern (the strict form only a
  // group of one opponent pattern with one of two).
  void CombineTheGroupStrict();
  void CombineTheGroup();
  // Collects the not-live patterns of each colour that are not in a capture race into
  // LastNotLiveB and LastNotLiveW.
  void CollectScatter();
  // LivePatterns names the patterns whose verdict is LSLive.
  void GetAllLivedP();
  // Asks every pattern for its liberty count along its links (routes are rebuilt).
  void CalcLPatternsQi();
  // Frees every dragon.
  void ClearDragon();
  // Steps a round may call that have nothing to do in this judge: both leave the analysis as it is.
  void FirstStep();
  void ClearCPatterns();

  // The group of a one-dragon pattern with the opponent patterns around it; none for other
  // patterns or when no opponent pattern is near.
  [[nodiscard]] std::unique_ptr<TPatternGroup> CreateAGroup(TLoosePattern* inPattern) const;
  // The opponent patterns around one dragon (its own pattern not among them); none when none.
  [[nodiscard]] std::unique_ptr<TPatternGroup> CreateAGroup(TDragon* inDragon) const;
  // The near patterns of a pattern: the opponent patterns around its dragons, each once.
  [[nodiscard]] TLoosePatternList CreateAMultiGroup(TLoosePattern* inPattern) const;

  // The live patterns as GetAllLivedP last listed them (none before).
  [[nodiscard]] const std::optional<TLoosePatternList>& LiveP() const { return LivePatterns; }
  // Every loose pattern (empty when none).
  [[nodiscard]] TLoosePatternList allLooseP() const;
  // Cyclic walks over the lists: the object after the last one answered, wrapping from the last
  // to the first; none for an empty list.
  TDragon* NextDragon();
  TLoosePattern* NextLPattern();
  TValuedArea* NextArea();
  TPatternGroup* NextGroup();
  TTWines* NextTWines();
  // The first group whose Patterns holds the pattern; none when none does.
  [[nodiscard]] TPatternGroup* CheckPatternInGroupPattern(const TLoosePattern* inPattern) const;
  // Always none: the analysis singles out no innermost pattern around KeyP.
  [[nodiscard]] TLoosePattern* MostInnerPattern(const TLoosePattern* KeyP) const;

  // The count boards, N x N of 1 (black's point), 2 (white's) and 0; stones are never written.
  // Both leave OutBoard as it is when there is no loose pattern. The territory board gives the
  // doubtful points of closed areas and enclosed points only where the dragons beside them hold
  // together; the area board gives every point of a closed area.
  void GetOutMuBoard(TSqureBoard& OutBoard);
  void GetOutKoBoard(TSqureBoard& OutBoard);
  // Stones of each colour on the board.
  [[nodiscard]] int blackZi() const;
  [[nodiscard]] int whiteZi() const;
  // Points of the closed valued areas of each colour.
  [[nodiscard]] int blackKo() const;
  [[nodiscard]] int whiteKo() const;
  // The points of the true eyes of the patterns of each colour, each once, in pattern order.
  [[nodiscard]] TPointSet blackPointsInTrueEyes() const;
  [[nodiscard]] TPointSet whitePointsInTrueEyes() const;
  // The empty points, column by column, each written as the byte pair (y, x): row first.
  [[nodiscard]] TByteArray BlankPoints() const;
  // Always an empty array.
  [[nodiscard]] TByteArray BlankPointsWithOutCArea() const;

 private:
  // Gives a new object its handlers.
  void WireDragon(TDragon& d);
  void WirePattern(TLoosePattern& p);
  void WireGroup(TPatternGroup& g);
  // Frees the lists that name loose patterns (groups, twines, live list, collections), before the
  // patterns or dragons they name are freed.
  void DropPatternLists();
  // The count boards' shared steps; areaBoard selects the area board's closed-area and
  // enclosed-point rules.
  void GetOutCountBoard(TSqureBoard& OutBoard, bool areaBoard);
  // The shared procedure of the combine passes with their pair test.
  template <typename PairTest>
  void CombineGroups(PairTest pairTest);
  [[nodiscard]] TPointSet PointsInTrueEyesOf(int colour) const;
  [[nodiscard]] int ClosedAreaPoints(int colour) const;
  [[nodiscard]] int StonesOf(int colour) const;

  bool PlaceHandicap(int stones, std::uint8_t inColor);
  // Calls visit(x, y, a) for every point of the ownership square that lies on the board.
  template <typename Visit>
  void ForEachOwnedPoint(Visit visit) const;
  // Frees the analysis lists FeedPureBoard drops.
  void FreeAnalysis();

  TSingleSqure FPN;
  TSingleSqure FAN;
  mutable TSqureBoard board_;  // the position as Board() last gave it
  mutable std::optional<StoneGrid> boardGrid_;  // the stones board_ was copied from
  // The last fill of the influence square: its stones, the square and its state before the
  // contested marking.
  std::optional<StoneGrid> filledGrid_;
  TSqureSmallInt filledBigValue_;
  TSqureSmallInt filledBackUp_;
  // The regions of the last scan for valued areas, with the square and size it scanned.
  struct TValuedRegion {
    TPointSet points;
    bool open = false;
    int colour = 0;
    int openCount = 0;
  };
  struct TValuedBlockScan {
    TSqureSmallInt square;
    int size = 0;
    std::vector<TValuedRegion> regions;
  };
  TValuedBlockScan blockScan_;
  // The dragons of the last scan of the stones: each one's colour, stones in fill order and
  // liberties as its first count finds them.
  struct TDragonStones {
    int colour = 0;
    TPointSet stones;
    TPointSet liberties;
  };
  struct TDragonScan {
    std::optional<StoneGrid> grid;
    std::vector<TDragonStones> dragons;
  };
  TDragonScan dragonScan_;
  // The clusters of the last clustering of the dragons, with their key and the stones.
  struct TClusterScan {
    std::optional<StoneGrid> grid;
    TByteArray key;
    std::vector<std::vector<std::size_t>> clusters;
  };
  TClusterScan clusterScan_;
};

}  // namespace qz
