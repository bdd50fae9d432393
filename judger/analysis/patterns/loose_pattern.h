#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/patterns/link_point.h"

namespace qz {

// A loose pattern: dragons of one colour close enough to live or die together. It gathers the
// stones of its dragons, the valued areas beside them and the link points between them, and
// answers the life-and-death passes: its liberties and the point sets around it, how far its
// liberties reach along its links, how many eyes it has and whether it lives.
//
// The judging board creates and owns patterns, dragons and areas for one judging round; the
// pattern's lists never own the dragons and areas, but the pattern owns its link points and
// routes. A pattern never reads the board by itself: it asks through its callbacks. Counts are
// full integers, so large patterns and sums over patterns never wrap.
// A trial board's verdict on the pattern Sender once a move has been played on trialBoard, a copy
// of the board: after the full analysis, CheckPattern's code (2 the overlapping trial pattern
// lives without exactly one eye and one half eye, 3 it is not clear, 5 none overlaps) ...
using TTrialCheck = std::function<int(TAnalysisObject* Sender, const TSqureBoard& trialBoard)>;
// ... or, after building the patterns only, SimpleCheckPattern's code (5 none overlaps, 0 no
// patterns at all, else the overlap code) with the overlapping pattern's counts filled in.
using TTrialSimpleCheck = std::function<int(TAnalysisObject* Sender, const TSqureBoard& trialBoard, int& OutQi,
                                            int& OutEyes, int& OutSemis)>;

class TLoosePattern : public TAnalysisObject {
 public:
  // A route: dragon, link point, dragon, link point ..., beginning with a dragon.
  using TRoute = TAnalysisObjectList;

  TLoosePattern() = default;
  TLoosePattern(const TLoosePattern&) = delete;
  TLoosePattern& operator=(const TLoosePattern&) = delete;
  ~TLoosePattern() override;

  // Membership.
  void SetSize(int inSize) { BoardSize = static_cast<std::uint8_t>(inSize); }
  [[nodiscard]] int Size() const { return BoardSize; }
  // Adds a dragon with its stones and areas; false for a dragon of another colour or a member.
  bool AddDragon(TDragon* inDragon);
  // Attaches an area unless it, or an area with the same points, is attached already.
  void AddArea(TValuedArea* inArea);
  // Replaces the stones; the box widens from its current values. An empty set changes nothing.
  void AddData(const TPointSet& inData);
  [[nodiscard]] bool CheckDragonIn(const TDragon* inDragon) const;
  // How a point set lies against the stones: 0 apart, 1 the same points, 2 the stones inside
  // it, 3 a partial overlap, 4 it inside the stones. Answers 1 and 4 empty inDragon; 2 and 3
  // take the common points out of it.
  int CheckPointsIn(TPointSet& inDragon) const;
  // Takes points out of the stones; count, box and dragons stay as they were.
  void delDragonfromData(const TPointSet& inDragon);

  // Liberties and point sets. Each asks the board afresh unless it says otherwise; without a
  // board callback (or a board) the answer is empty or 0.
  // The number of liberties of the stones, recomputed into QisData at every read.
  int Qi();
  // The liberties of the last Qi read, read once when there are none yet.
  const TPointSet& QisData();
  // The empty neighbours of every liberty, in liberty order.
  TPointSet QiSQi();
  // The liberties that do not lie in a closed area.
  int GetQiWithOutEyes();
  // How many liberties the opponent cannot usefully fill: held by the pattern's colour or
  // counting for it.
  int QiCanNotStepIn();
  // The liberties with no (0Qi) or one (1Qi) free neighbour outside the pattern and its near
  // patterns with their liberties.
  TPointSet GetQiHave0Qi() { return LibertiesWithFreeNeighbours(0); }
  TPointSet GetQiHave1Qi() { return LibertiesWithFreeNeighbours(1); }
  // The points of the areas, the liberties and the stones.
  TPointSet ExceptPoints();
  // The ring of points around the pattern that the opponent does not control: a first ring of
  // empty neighbours and a second of influenced points beyond them. Empty without the board or
  // the influence square.
  TPointSet OuterPoints();
  // The points of the closed areas that are one eye or more.
  TPointSet PointsInTrueEyes();
  // The single shared liberties of dragon pairs of near patterns that touch this one.
  TPointSet GetCutPoints();
  // The liberties of the dragons in atari.
  TPointSet GetKillPoints();
  // The points that take a two-liberty dragon off the edge (a point may appear twice).
  TPointSet HaveKillPoints();
  // The largest dragon with a liberty in inQ (the earlier one on equal size); none when none.
  TDragon* DragonWithQi(const TPointSet& inQ);
  // The influence at (x, y); -3333 for a no-point coordinate, a point off the square or without
  // the influence callback.
  [[nodiscard]] int BigValueAt(int x, int y) const;
  // A one-dragon pattern's link out (TDragon::CheckPossibleLink over the pattern's stones).
  bool checkPossibleLink(TPointSet& OutD);

  // Link points and routes.
  // Rebuilds the link points from the liberties the dragons share.
  void CreateLinkPoints();
  // The single shared liberties of dragon pairs that serve as connections.
  TPointSet GetLinkPoints();
  // The link points shared by two or more two-liberty dragons, with one status byte each in
  // Status: 1 a plain point, 2 next to an opponent stone, 3 one that cannot be played or filled
  // safely.
  int DoubleKillPoints(TByteArray& Status);
  // The largest liberty count inD (the first dragon when none) reaches along a route of link
  // points; rebuilds the link points and the routes. 0 for a pattern without dragons.
  int ActualQiFromDragon(TDragon* inD);

  // Liveness.
  // The verdict, decided once from the eye statuses of the areas and then read from the counts.
  TLiveStatus Live();
  // The eye count (1 after ForceSetEye).
  int Eyes();
  [[nodiscard]] int Semis() const { return FSemis; }
  [[nodiscard]] int Fakes() const { return FFakes; }
  void ForceSetLiveStatus(TLiveStatus inStatus);
  void ForceSetEye();
  // Whether the shortage of liberties of a pattern of several dragons cannot be mended.
  bool AlwaysDefect();

  // Shapes of the space the pattern could make eyes in.
  // ShapeNameOfPoints of the empty space the stones enclose, without the near patterns' cut points.
  TShapeName FillQiThenGetShapeName();
  // The points of the attached areas followed by the stones; empty without areas.
  TPointSet FillEyeThenGetShape();
  // ShapeNameOfPoints of the points of the attached areas followed by the stones (the two are one).
  TShapeName FillEyeThenGetShapeName();
  TShapeName FillFakesThenGetShapeName() { return FillEyeThenGetShapeName(); }
  // What inD becomes with one of the two points of inQis added: D5 over Q4 over Q5 (an FQ5 counts
  // as Q5), else the shape with the second point. TSUNNamed unless inD has points and inQis two.
  TShapeName MorphyShape(const TPointSet& inD, const TPointSet& inQis) const;
  TShapeName FillEyeTheMorphy(const TPointSet& inQis) { return MorphyShape(FillEyeThenGetShape(), inQis); }
  // The shape check with the stones that stand on the opponent's false eyes set aside (the last
  // stone is never looked at, unless it is the only one); TSUNNamed and alive when none does.
  TShapeName GetShapeAfterDelFakePoint(bool& isLive, const TPointSet& exceptPoints);
  // Names the region of the pattern (all of it when mode is not 0, else its first dragon) with
  // the areas of list beside it and without exceptPoints, and decides whether it lives
  // (CheckLivingShape). TSUNNamed and not alive for fewer than three points.
  TShapeName CalcShapeName(bool& isLive, const TValuedAreaList* list, int mode, const TPointSet& exceptPoints);
  // The stones (all when whole, else the first dragon's) followed by the empty points the
  // pattern's colour reaches from its areas' surroundings or its liberties, breadth first, past
  // no false eye of the opponent and, when the first dragon's space has a mixed border, only
  // through weakly influenced points that are no cut points. Empty without the board or the
  // influence square, and for a first dragon in atari when value is 0 and whole is false.
  TPointSet ShapeRegion(int value, bool whole);

  // Enclosure and escape.
  // Whether the pattern cannot run out: true unless some point of the ring around it (OuterPoints)
  // has two free points in a row beyond it, off the board's edge in that direction, outside the
  // pattern's points and the opponent's influence. When such a way out is found, the answer and
  // isFull tell whether the space of the pattern is closed by opponent stones alone.
  bool PatternBeWrapped(bool& isFull);
  // The same question with a lookout of four points, the fourth under the opponent's influence.
  bool PatternBeWrappedEX();
  // Whether some dragons in atari are cut off from the rest: then they are marked dead, listed in
  // BreakDragons (cleared first) and taken out of the stones.
  bool IsCanNotGoHome(TDragonList& BreakDragons);
  // Whether IsCanNotGoHome holds for some near pattern.
  bool CheckNearPatternsHaveCanNotGoHome();
  // Whether the pattern is wrapped and reaches fewer liberties along its routes than every near
  // pattern.
  bool ShortQiCompareNear();
  // Whether exactly one wrapped, not living near pattern outside inList has as many eyes and half
  // eyes as this one and shares enough liberties with it.
  bool JudgeneighbourIndependentWith(const TLoosePatternList& inList);

  // Capture races and trial moves. The trials play a move on a copy of the board and ask the
  // trial board through OnTrialCheck or OnTrialSimpleCheck; without the board or the callback
  // they answer false (or leave their counts as they are).
  // Whether capturing a dragon in atari of insideP (of any near pattern without one) lets the
  // pattern live.
  bool EatingDragonAndMakeSelfLive(TLoosePattern* insideP);
  // Whether capturing a dragon in atari of a near pattern but ex leaves the pattern on the trial
  // board; its counts there go to the outputs (set to 0 first).
  bool EatingDragonAndReturnData(int& OutEyes, int& OutSemis, int& OutQi, TLoosePattern* ex);
  // Whether the pattern, of two dragons or more, survives the capture of one of its dragons in
  // atari, with its counts afterwards. ex is not looked at.
  bool BeEatingAndreturnData(int& OutEyes, int& OutSemis, int& OutQi, TLoosePattern* ex);
  // Whether the first capture the pattern can make leaves it living or unclear; st gets the trial
  // verdict (0 when no move captures).
  bool EatingDragonAndLinkOutSide(int& st);
  // Whether a stone on a liberty shared with inSideP makes the pattern live.
  bool StepOnShareQiAndMakeSelfLive(TLoosePattern* inSideP);
  // For a pattern of one eye or one half eye: whether capturing the opponent dragons it holds in
  // atari is safe. They (or the near patterns holding them, when those have one liberty left) are
  // marked dead on the way.
  bool KillDragonAndMakeSelfLive();
  // Whether a near pattern that does not live has no more liberties than this one.
  bool CanKillOthers();
  // Counts into pB the opponent's ataris on the pattern's closed liberties that the pattern
  // answers by capturing and gains liberties by.
  void MakeAStepSequence();
  [[nodiscard]] int pB() const { return FpB; }
  // Joining two two-liberty dragons on a shared liberty: 0 not such a pair, 1 one shared liberty
  // and the join keeps two, 2 two shared liberties and either join keeps two, 3 a join leaves
  // one, 5 otherwise.
  int CheckTwoDragonAfterConnectNoIncreaseQi(TDragon* D1, TDragon* D2);
  // Whether pairs of two-liberty dragons gain nothing by joining; Points gets their number.
  // Before and After are set to 0.
  bool StepInThenCanNotGo(int& Points, int& Before, int& After);
  // Whether some dragon of the pattern can still link out.
  bool HaveDuRoute();
  // Whether the pattern, of at most two stones, stands on a false eye of the opponent.
  bool PatternInFakeTigerMouse();

  // Territory and area points, once the verdicts are final. Fills MuPoints (territory: points
  // the pattern's influence holds firmly, and doubtful points of its closed areas and of its open
  // areas' edges that no dragon of the pattern needs as a liberty the opponent could use) and
  // ZiPoints (every point of its areas, then its stones). Does nothing without the influence
  // square or once MuPoints holds points.
  void GetFinalData();
  [[nodiscard]] const TPointSet& MuPoints() const { return MuData; }
  [[nodiscard]] const TPointSet& ZiPoints() const { return ZiData; }

  // Read access.
  [[nodiscard]] int ML() const { return FML; }
  [[nodiscard]] int MR() const { return FMR; }
  [[nodiscard]] int MT() const { return FMT; }
  [[nodiscard]] int MB() const { return FMB; }
  [[nodiscard]] int Color() const { return FColor; }
  void SetColor(int inColor) { FColor = static_cast<std::uint8_t>(inColor); }
  [[nodiscard]] int Count() const { return PointCount(theData); }
  [[nodiscard]] const TPointSet& Pattern() const { return theData; }
  [[nodiscard]] const TDragonList& allDragons() const { return Dragons; }
  [[nodiscard]] const TValuedAreaList& AllAreas() const { return Areas; }
  [[nodiscard]] TLinkPointList LinkPoints() const;
  [[nodiscard]] const std::vector<TRoute>& AllRoutes() const { return Routes; }
  [[nodiscard]] bool Judged() const { return isJudged; }

  TSendBoard OnGetBoard;            // yields the board of colours
  TSendBigBoard OnGetBigBoard;      // yields the influence square
  TSendPatterns OnGetPatterns;      // kept for the judging board; the pattern does not call it
  TSendPatterns OnGetNearPatterns;  // yields the opponent patterns around this one
  TSendCheck OnSendCheck;           // set by the judging board (its handler changes nothing); not called here
  TTrialCheck OnTrialCheck;         // judges a trial move with a full analysis
  TTrialSimpleCheck OnTrialSimpleCheck;  // judges a trial move from the patterns alone

  // The opponent patterns around this one, a new list each time; empty without OnGetNearPatterns.
  [[nodiscard]] TLoosePatternList FetchNearPatterns();

 private:
  [[nodiscard]] const TSqureBoard& FetchBoard() const;
  [[nodiscard]] TSqureSmallInt FetchBigBoard() const;
  TPointSet NearPatternsQis();
  TPointSet NearPatternsStones();
  TPointSet LibertiesWithFreeNeighbours(int freeCount);
  void WidenBox(int x, int y);
  void BuildRoutes(TDragon* inD, int maxLevel);
  // Liveness steps.
  TLiveStatus JudgedLive();
  TLiveStatus FirstLive();
  int WorkingFalseEyes();
  bool EyeSemiShareFewQis();
  TValuedAreaList OtherEyeAreas(const TDragon* d, const TValuedArea* a);
  // Territory steps.
  bool CandidateBlocked(int x, int y, const std::vector<TPointB>& candidates, const TSqureSmallInt& big) const;
  // Race steps.
  template <typename Judge>
  bool FirstCapture(const TPointSet& candidates, int colour, Judge judge);
  int JoinedQi(TDragon* D1, TDragon* D2, int x, int y, const TSqureBoard& board) const;
  // Enclosure steps.
  bool EdgeStepBlocked(int x, int y, int direction, const TSqureBoard& board) const;
  bool SpaceClosedByOpponent() const;
  // Shape steps.
  bool MixedBorder() const;
  TPointSet EnclosedRegion() const;
  TPointSet AreaPointsAndStones() const;

  std::uint8_t BoardSize = 19;
  TPointSet theData;
  TPointSet Qis;
  std::uint8_t FColor = 0;
  std::uint8_t FML = 255;
  std::uint8_t FMR = 0;
  std::uint8_t FMT = 255;
  std::uint8_t FMB = 0;
  TDragonList Dragons;
  TValuedAreaList Areas;
  std::vector<std::unique_ptr<TLinkPoint>> FLinkPoints;
  std::vector<TRoute> Routes;
  int FEyes = 0;
  int FFakes = 0;
  int FSemis = 0;
  int FForcedEye = 0;
  TLiveStatus FLiveStatus = TLiveStatus::LSNotClear;
  bool isJudged = false;
  int FpB = 0;
  TPointSet MuData;
  TPointSet ZiData;
};

}  // namespace qz
