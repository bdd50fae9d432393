#pragma once
#include <cstdint>

#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/board/point_sets.h"

namespace qz {

// A dragon: one solidly connected group of stones of one colour on the judging board, with its
// bounding box, its liberties (counted afresh from the board at every query), the valued areas
// beside it and a live status the pattern passes may force. The judging board owns dragons and
// areas for one judging round; the lists a dragon holds never own their members.
//
// The dragon reads the board only through OnGetBoard and takes the board's size from the board it
// is given, so a dragon of a 9 x 9 position never reads past its board even when SetSize was not
// called.
class TDragon : public TAnalysisObject {
 public:
  // An empty dragon: no colour (255), box 255/0/255/0, board size 19, shape not named, not forced.
  TDragon() = default;
  TDragon(const TDragon&) = delete;
  TDragon& operator=(const TDragon&) = delete;

  // The board size used where no board is at hand.
  void SetSize(int inSize) { BoardSize = static_cast<std::uint8_t>(inSize); }
  [[nodiscard]] int Size() const { return BoardSize; }

  // Takes a copy of the stones (an empty set changes nothing), widens the box over them (from its
  // current values) and sets the count.
  void AddByBlock(const TPointSet& inDragon);
  // Appends a stone of the dragon's colour: the first stone always, later ones (with NeedCheck)
  // only next to a stone already held. True when the stone was appended.
  bool AddStep(int x, int y, int inColor, bool NeedCheck);
  // The i-th stone (from 0); (255, 255) outside 0 .. Count - 1.
  [[nodiscard]] TPointB index(int i) const;

  // Counts the liberties on the current board, adds them to QisData and rebuilds QisList; 255
  // without a board callback, when the callback gives no board, or without stones.
  int Qi();
  // Records the liberties a count of the stones on the current board found, in its order, as Qi
  // records them: a builder that counted them for the same stones on the same board before need
  // not count again.
  void RecordQis(const TPointSet& found);
  // The liberty count without recording the points; 255 without a board (callback) or stones.
  [[nodiscard]] int QiWithOutEyes() const;
  // The absolute sum of the influence signs at the recorded liberties (a neutral point counts for
  // the dragon's colour); 0 without liberties or influence callback.
  [[nodiscard]] int Activity() const;
  // The name of the shape of the stones, computed once (see DragonShapeName).
  TShapeName ShapeName();
  // The number of attached valued areas that are closed.
  [[nodiscard]] int Eyes() const;
  // The forced live status, LSNotClear until one is forced.
  [[nodiscard]] TLiveStatus Live() const { return FS ? FLive : TLiveStatus::LSNotClear; }
  // Records a verdict on the dragon.
  void ForceSetLiveStatus(TLiveStatus inStatus);

  // Attaches an area (once): the area takes the dragon as parent and its board callbacks. False
  // when the area is already attached.
  bool AddArea(TValuedArea* inArea);
  // The attached areas in attaching order.
  [[nodiscard]] const TValuedAreaList& AllValuedAreas() const { return ValuedAreaList; }
  // Territories are not kept by a dragon: always none.
  [[nodiscard]] TAnalysisObjectList AllTerritories() const { return {}; }
  // Forgets the attached areas (they stay alive).
  void ClearValuedAreas() { ValuedAreaList.clear(); }

  // Refreshes the near opponent dragons, then their number.
  int NearDragonCount();
  // Refreshes the near opponent dragons, then the list.
  const TDragonList& GetOutNearDragons();
  // The near dragons in atari, in list order (empty for none); the near-dragon list is released.
  TDragonList EatingOther();
  // Whether a near dragon of fewer than three liberties can be killed; leftqi receives its liberty
  // count and stays as it was when the answer is false.
  bool PossibleKillOthers(int& leftqi);
  // For a dragon of at most two liberties: how many of its first two liberties the opponent
  // cannot usefully fill (0, 1 or 2).
  int QiCanNotStepIn();
  // The recorded liberties surrounded by stones of one colour, added to theData (no repeats);
  // answers their number.
  int AllQiCanNotStepIn(TPointSet& theData) const;
  // Whether the dragon can still connect to another group of its colour; selfDragon, when not
  // empty, is the set of stones counted as own (else the dragon's stones). Stones found through
  // a two-liberty link go to OutD.
  bool CheckPossibleLink(TPointSet& OutD, const TPointSet& selfDragon);
  // Whether the point is a recorded liberty.
  [[nodiscard]] bool CheckPointOnQi(TPointB inPoint) const;
  // Whether some liberty chain holds exactly the points of inQis.
  [[nodiscard]] bool FindOutQisPoints(const TPointSet& inQis) const;

  // The bounding box of the stones: smallest and largest x, smallest and largest y.
  [[nodiscard]] int ML() const { return FML; }
  [[nodiscard]] int MR() const { return FMR; }
  [[nodiscard]] int MT() const { return FMT; }
  [[nodiscard]] int MB() const { return FMB; }
  // The stones, (x, y) pairs.
  [[nodiscard]] const TPointSet& Dragon() const { return TheData; }
  // Whether (x, y) is one of the stones.
  [[nodiscard]] bool HasStone(int x, int y) const { return StoneBits.Has(x, y); }
  // The liberties found by the liberty counts so far, each once.
  [[nodiscard]] const TPointSet& QisData() const { return Qis; }
  // The liberties of the last count grouped into chains of orthogonally adjacent points.
  [[nodiscard]] const xyLines& QisList() const { return FQisList; }
  // The number of stones.
  [[nodiscard]] int Count() const { return FCount; }
  // The colour: 1 black, 2 white, 255 none yet.
  [[nodiscard]] int Color() const { return FColor; }
  void SetColor(int inColor) { FColor = static_cast<std::uint8_t>(inColor); }

  TSendBoard OnGetBoard;         // yields the board of colours
  TSendBigBoard OnGetBigBoard;   // yields the influence square
  TSendPatterns OnGetPatterns;   // kept for the loose patterns; the dragon does not call it
  TSendDragon OnGetNearDragon;   // replaces the list it is given with the near opponent dragons

 private:
  // The board of colours, empty without a callback.
  [[nodiscard]] const TSqureBoard& FetchBoard() const;
  // The size of the given board, or the set size when there is no board.
  [[nodiscard]] int SizeOf(const TSqureBoard& board) const;
  // Adds a liberty to the first of the first `chains` liberty chains it touches, or starts chain
  // number `chains` with it.
  void AddToQisList(int x, int y, std::size_t& chains);
  void WidenBox(int x, int y);
  void QueryNearDragons();

  std::uint8_t BoardSize = 19;
  TPointSet TheData;
  TPointBits StoneBits;  // the pairs of TheData
  TPointSet Qis;
  TPointBits QisBits;  // the pairs of Qis
  std::uint8_t FML = 255;
  std::uint8_t FMR = 0;
  std::uint8_t FMT = 255;
  std::uint8_t FMB = 0;
  std::uint8_t FColor = 255;
  int FCount = 0;
  bool FS = false;
  TLiveStatus FLive = TLiveStatus::LSNotClear;
  TShapeName FShapeName = TShapeName::TSUNNamed;
  TDragonList NearDragons;
  TValuedAreaList ValuedAreaList;
  xyLines FQisList;
};

}  // namespace qz
