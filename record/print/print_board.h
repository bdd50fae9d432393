#pragma once
#include <QRectF>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "record/print/print_style.h"

class QPainter;

// A printable game diagram: every stone carries the number of the move that placed it, and the
// moves played later on points already used are listed below the board as equal hands
// ("5 = 1": move 5 was played where move 1 stands).
namespace qz {

// The largest board a diagram holds, and the smallest it draws.
inline constexpr int kPrintBoardLines = 19;
inline constexpr int kMinPrintBoardSize = 2;

// The points of a 19 x 19 board, whatever the diagram's size: 0 empty, a positive value the
// number of the move that first placed a stone there, a negative value a setup stone (black when
// odd, white when even).
using TBoardArray = std::array<int, kPrintBoardLines * kPrintBoardLines>;

// The element of point (x, y), both 1-based. Pre-condition: 1 <= x, y <= 19.
[[nodiscard]] constexpr int BoardArrayIndex(int x, int y) { return (x - 1) * kPrintBoardLines + (y - 1); }

// Move HideHand was played on the point that shows move ShowHand (0 for a pass).
struct TEqualHand {
  int HideHand = 0;
  int ShowHand = 0;
  friend bool operator==(const TEqualHand&, const TEqualHand&) = default;
};

enum class TBoardType : std::uint8_t { btNormal, btYSResult };

// One entry of the printed equal-hands list: the later moves on one point, then the move shown.
struct TJieItem {
  std::vector<int> HideHands;
  int ShowHand = 0;
  friend bool operator==(const TJieItem&, const TJieItem&) = default;
};

class TPrintBoard {
 public:
  // A diagram from a move text: node texts each ending with ";" (bare moves "B[PD];", passes
  // "W[WW];", setup nodes "B[DQBQDBQQ];"); text after the last ";" is ignored, and nodes
  // whose letters are not points of a 19-line board are passed over but still counted.
  explicit TPrintBoard(std::string_view StepStr);
  // A diagram with the given points and no equal hands; stone colours follow the parity rule.
  explicit TPrintBoard(const TBoardArray& ABoard);

  // Sets the number of lines; RecordError outside 2..19.
  void SetBoardSize(int ins);
  [[nodiscard]] int BoardSize() const { return boardSize_; }

  // Draws the diagram: grid, star points, stones up to PStyle.ShowToHand with their numbers,
  // and coordinates with ShowStat. Works out HandNumSize for the style.
  void Draw(QPainter& InCanvas, const TPrintStyle& PStyle);
  // Draws the equal-hands list in lines from PStyle.YPos down. Shown moves that carry no number
  // on this diagram get a mark symbol, repeated on their stone of the diagram drawn with
  // DiagramStyle.
  void DrawJie(QPainter& InCanvas, const TPrintStyle& PStyle, const TPrintStyle& DiagramStyle) const;
  // The same list flowing through areas in turn, as many lines in each as its height holds and
  // the rest in the last one. Pre-condition: areas is not empty.
  void DrawJie(QPainter& InCanvas, const TPrintStyle& PStyle, const TPrintStyle& DiagramStyle,
               std::span<const QRectF> areas) const;
  // The number of lines DrawJie lays the list out in for PStyle.
  [[nodiscard]] int GetJieLineCount(QPainter& InCanvas, const TPrintStyle& PStyle) const;

  // The largest move number on the board and among the equal hands; 0 when there is none.
  [[nodiscard]] int GetMaxHand() const;
  // Number of entries of JieList.
  [[nodiscard]] int JieCount() const { return static_cast<int>(JieList.size()); }
  // True when the stone of a move (or setup number) is black: the colour recorded for the move,
  // else an odd number.
  [[nodiscard]] bool IsBlackHand(int hand) const;
  // The equal hands PStyle lists, as DrawJie prints them: passes left out, only later moves from
  // StartHand to ShowToHand, grouped by the move shown and sorted by it.
  [[nodiscard]] std::vector<TJieItem> JieItems(const TPrintStyle& PStyle) const;
  // The point (x, y) holding a move or setup number; false when no point does.
  [[nodiscard]] bool FindHand(int hand, int& x, int& y) const;

  float HandNumSize = 9;  // number font size Draw worked out last
  int IsHandi = 0;        // 1 when the move text held a setup node: printed numbers are one lower
  int StartStep = 0;
  TBoardArray Board{};
  std::vector<TEqualHand> JieList;  // in the order found
  TBoardType BoardType = TBoardType::btNormal;

 private:
  void ReadNode(std::string_view node, int n, int& setupNumber);

  int boardSize_ = kPrintBoardLines;
  std::vector<std::uint8_t> handColors_;  // colour of move n: 1 black, 2 white, 0 not recorded
};

// One printed line of the equal-hands list.
struct TJieLine {
  QRectF Band;  // l high, as wide as its area
  std::vector<TJieItem> Items;
};

// Splits equal-hand items into printed lines l high: an item takes l for every stone and for
// "=", plus gap; items go on a line while it stays within its area's width, and one that does not
// fit starts the next line. Lines fill each area from its top while its height holds them, and
// the last area takes all that remain. Pre-condition: areas is not empty.
[[nodiscard]] std::vector<TJieLine> LayoutJieLines(const std::vector<TJieItem>& items, double l, double gap,
                                                   std::span<const QRectF> areas);

}  // namespace qz
