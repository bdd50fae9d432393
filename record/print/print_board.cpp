/*
 * Turns a move text into numbered points and answers the drawing code's questions about them. The
 * constructor walks the nodes in order, and ReadNode puts a move's number on its point only if
 * that is still empty; later plays there and passes go to JieList. Setup stones get negative
 * numbers whose parity gives their colour. JieItems filters, sorts and groups the list, and
 * LayoutJieLines breaks the groups into lines.
 */
#include "record/print/print_board.h"

#include <algorithm>
#include <string>

#include "platform/text.h"
#include "record/tree/board_common.h"
#include "record/record_error.h"

namespace qz {
namespace {

// Counting up from here, the first setup stone gets -359 if black and -358 if white.
constexpr int kFirstSetupNumber = -360;
constexpr std::uint8_t kBlack = 1;
constexpr std::uint8_t kWhite = 2;

bool IsPassLetter(char ch) { return ch == 'W' || ch == 'w'; }

std::uint8_t ColourOfLetter(char ch) { return ch == 'B' || ch == 'b' ? kBlack : kWhite; }

// The board element of two point letters, or -1 when they are not a point of a 19-line board.
int PointOfLetters(char column, char row) {
  const int x = BoardLetterToIndex(column);
  const int y = BoardLetterToIndex(row);
  if (x < 1 || y < 1 || x > kPrintBoardLines || y > kPrintBoardLines) return -1;
  return BoardArrayIndex(x, y);
}

// The next setup number above last for a stone of that colour: odd for black, even for white.
int NextSetupNumber(int last, std::uint8_t colour) {
  const int next = last + 1;
  // Compared with 0, not 1, because the remainder of a negative odd number is -1 in C++.
  const bool odd = next % 2 != 0;
  return (colour == kBlack) == odd ? next : next + 1;
}

}  // namespace

TPrintBoard::TPrintBoard(std::string_view StepStr) {
  int n = 1;
  int setupNumber = kFirstSetupNumber;
  std::size_t pos = 0;
  for (std::size_t end = StepStr.find(';'); end != std::string_view::npos; end = StepStr.find(';', pos)) {
    ReadNode(TrimView(StepStr.substr(pos, end - pos)), n, setupNumber);
    pos = end + 1;
    // Setup nodes count too: after one setup node the first move is number 2, which IsHandi
    // corrects when numbers are printed.
    ++n;
  }
}

TPrintBoard::TPrintBoard(const TBoardArray& ABoard) : Board(ABoard) {}

// A node is a colour letter, "[", the point part and "]"; what follows the "]" is ignored. A
// point part of two letters is a move (a pass when either is W), a longer one a setup node: the
// first stone's letters, then colour letter and two point letters for every further stone.
void TPrintBoard::ReadNode(std::string_view node, int n, int& setupNumber) {
  if (node.size() < 2 || node[1] != '[') return;
  const std::uint8_t colour = ColourOfLetter(node[0]);
  std::string_view points = node.substr(2);
  // Without a "]" the rest of the node is the point part.
  points = points.substr(0, points.find(']'));
  if (points.size() < 2) return;

  if (points.size() == 2) {
    // Indexed by move number; the gaps left by setup nodes stay 0. The colour is stored before the
    // point is checked, so passes have one as well.
    if (handColors_.size() <= static_cast<std::size_t>(n)) handColors_.resize(static_cast<std::size_t>(n) + 1, 0);
    handColors_[static_cast<std::size_t>(n)] = colour;
    if (IsPassLetter(points[0]) || IsPassLetter(points[1])) {
      JieList.push_back({n, 0});
      return;
    }
    const int point = PointOfLetters(points[0], points[1]);
    if (point < 0) return;
    int& value = Board[static_cast<std::size_t>(point)];
    if (value != 0) {
      // The point keeps its first number, which may be a setup stone's negative one. Captures are
      // not worked out, so a point once used stays used.
      JieList.push_back({n, value});
    } else {
      value = n;
    }
    return;
  }

  IsHandi = 1;
  auto place = [&](std::uint8_t stoneColour, char column, char row) {
    // The number is used up even when the stone is then refused.
    setupNumber = NextSetupNumber(setupNumber, stoneColour);
    // Setup numbers must stay negative, or a stone would read as a move.
    if (setupNumber >= 0 || IsPassLetter(column) || IsPassLetter(row)) return;
    const int point = PointOfLetters(column, row);
    if (point < 0 || Board[static_cast<std::size_t>(point)] != 0) return;
    Board[static_cast<std::size_t>(point)] = setupNumber;
  };
  place(colour, points[0], points[1]);
  // An incomplete group at the end is dropped. "DQBQDBQQ" after a "B" gives three black stones:
  // -359, -357 and -355.
  for (std::size_t i = 2; i + 2 < points.size(); i += 3) place(ColourOfLetter(points[i]), points[i + 1], points[i + 2]);
}

// Changes only how much is drawn; Board keeps its 19-line indexing, so points beyond the new size
// stay stored.
void TPrintBoard::SetBoardSize(int ins) {
  if (ins < kMinPrintBoardSize || ins > kPrintBoardLines) {
    throw RecordError("A diagram of " + std::to_string(ins) + " lines cannot be printed (2 to 19 lines)");
  }
  boardSize_ = ins;
}

int TPrintBoard::GetMaxHand() const {
  int most = 0;
  for (const int value : Board) most = std::max(most, value);
  // The last move may be a pass or a play on a used point, and then it is found only here.
  for (const TEqualHand& hand : JieList) most = std::max(most, hand.HideHand);
  return most;
}

bool TPrintBoard::IsBlackHand(int hand) const {
  if (hand > 0 && static_cast<std::size_t>(hand) < handColors_.size() && handColors_[static_cast<std::size_t>(hand)]) {
    return handColors_[static_cast<std::size_t>(hand)] == kBlack;
  }
  return hand % 2 != 0;
}

bool TPrintBoard::FindHand(int hand, int& x, int& y) const {
  // 0 marks an empty point, so a search for it would match one.
  if (hand == 0) return false;
  const auto it = std::find(Board.begin(), Board.end(), hand);
  if (it == Board.end()) return false;
  const int index = static_cast<int>(it - Board.begin());
  // Reverses BoardArrayIndex: element 60 gives x = 60 / 19 + 1 = 4 and y = 60 % 19 + 1 = 4.
  x = index / kPrintBoardLines + 1;
  y = index % kPrintBoardLines + 1;
  return true;
}

std::vector<TJieItem> TPrintBoard::JieItems(const TPrintStyle& PStyle) const {
  std::vector<TEqualHand> hands;
  for (const TEqualHand& hand : JieList) {
    if (hand.ShowHand == 0 || hand.HideHand < 1 || hand.HideHand < PStyle.StartHand) continue;
    if (PStyle.ShowToHand >= 1 && hand.HideHand > PStyle.ShowToHand) continue;
    hands.push_back(hand);
  }
  // Grouping below compares neighbours only, so equal ShowHand values must be adjacent. 5 = 1, 9 =
  // 3, 7 = 1 become {5, 7} = 1 and {9} = 3.
  std::sort(hands.begin(), hands.end(), [](const TEqualHand& a, const TEqualHand& b) {
    return a.ShowHand != b.ShowHand ? a.ShowHand < b.ShowHand : a.HideHand < b.HideHand;
  });
  std::vector<TJieItem> items;
  for (const TEqualHand& hand : hands) {
    if (items.empty() || items.back().ShowHand != hand.ShowHand) items.push_back({{}, hand.ShowHand});
    items.back().HideHands.push_back(hand.HideHand);
  }
  return items;
}

std::vector<TJieLine> LayoutJieLines(const std::vector<TJieItem>& items, double l, double gap,
                                     std::span<const QRectF> areas) {
  std::vector<TJieLine> lines;
  std::size_t area = 0;
  int row = 0;
  double used = 0;
  auto startLine = [&] {
    // With l = 30 an area 100 high takes three lines, as a fourth would need 120. An area too low
    // for one line is skipped unless it is the last.
    while (area + 1 < areas.size() && (row + 1) * l > areas[area].height()) {
      ++area;
      row = 0;
    }
    const QRectF& in = areas[area];
    lines.push_back({QRectF(in.x(), in.y() + row * l, in.width(), l), {}});
    ++row;
    used = 0;
  };
  for (const TJieItem& item : items) {
    // With l = 50 and gap = 20 a single later move takes 170, so a width of 500 holds two such
    // items; a third would reach 510. Items are not split, so one wider than its area runs past
    // the edge.
    const double itemWidth = l * static_cast<double>(item.HideHands.size() + 2) + gap;
    if (lines.empty() || (used + itemWidth > lines.back().Band.width() && !lines.back().Items.empty())) startLine();
    lines.back().Items.push_back(item);
    used += itemWidth;
  }
  return lines;
}

}  // namespace qz
