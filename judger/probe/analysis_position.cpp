/*
 * Turns a text diagram into a judging board whose influence square is supplied instead of computed
 * from the stones. ReadAnalysisDiagram checks the text, derives a colour board and an influence
 * square from it and passes both to the constructor, which feeds the judging board. The dragons,
 * areas and patterns stay in the judging board's own lists; the lookups search these through
 * references, so a number is an object's place in its list at the moment of the call.
 */
#include "judger/probe/analysis_position.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_copies.h"
#include "judger/analysis/dragons/dragon_cluster.h"
#include "judger/analysis/dragons/dragon_links.h"
#include "judger/analysis/board/liberties.h"
#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/board/region_fills.h"
#include "judger/judge_common.h"
#include "judger/judge_error.h"
#include "judger/judging_board.h"
#include "platform/bom.h"
#include "platform/text.h"

namespace qz {
namespace {

// The influence a diagram gives an empty point of one colour.
constexpr int kDiagramInfluence = 50;
// The limit is also spelled out in the error text for too many rows, so the two must change
// together.
constexpr int kMaxDiagramRows = 21;

// The character at pos for a message: quoted when it is well-formed UTF-8, else its bytes
// in hexadecimal, so that the message never holds part of a character.
std::string CharacterAt(std::string_view line, std::size_t pos) {
  // NextCodePoint moves end past the character, so pos to end covers its bytes. A form feed is
  // well-formed but below 0x20, so it is reported as "the bytes 0C".
  std::size_t end = pos;
  bool valid = true;
  const char32_t codePoint = NextCodePoint(line, end, &valid);
  if (valid && codePoint >= 0x20) return "'" + std::string(line.substr(pos, end - pos)) + "'";
  std::string bytes = "the bytes";
  for (std::size_t i = pos; i < end; ++i) {
    // Room for a space, two digits and the terminator. The cast to unsigned char keeps a byte of
    // 0x80 or more from being sign-extended into eight digits.
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(line[i]));
    bytes += hex;
  }
  return bytes;
}

}  // namespace

// The judging board is constructed before the body runs, so an empty board gets size 1 there and
// still reaches the checks below.
TAnalysisPosition::TAnalysisPosition(const TSqureBoard& board, TSqureSmallInt influence)
    : Judge(std::max<int>(1, static_cast<int>(board.size()))) {
  CheckJudgeBoard(board);
  if (board.empty() || influence.size() != board.size() ||
      std::any_of(influence.begin(), influence.end(), [&](const auto& row) { return row.size() != board.size(); }))
    throw JudgeError("The influence square does not match the board");
  // The influence is stored after feeding, so the square given here is the one that stands.
  Judge.FeedPureBoard(board);
  Judge.BigValue = std::move(influence);
}

// The callback holds this, so the area must not outlive the position; deleted copying keeps that
// pointer right. The reference names a heap object, so it survives growth of the list but not the
// area's removal from it.
TValuedArea& TAnalysisPosition::AddArea(const TPointSet& points, int colour, bool open, int openPoints) {
  auto area = std::make_unique<TValuedArea>();
  area->AddData(points);
  area->SetOpen(open);
  area->SetColor(colour);
  area->SetOpenPoints(openPoints);
  area->SetBZ(static_cast<int>(Board().size()));
  area->OnGetBigBoard = [this](TSqureSmallInt& b) { Judge.SendBigBoard(b); };
  Areas.push_back(std::move(area));
  return *Areas.back();
}

// Ends in MakeLoosePatterns, unlike RunFirstStage, so a position without areas gets its patterns
// too.
void TAnalysisPosition::BuildAnalysis() {
  Judge.GetAllValuedBlocks();
  Judge.GetAllDragons();
  BuildPatterns();
}

// Without the qz:: qualifier the name would find this member, which takes no argument.
void TAnalysisPosition::RunFirstStage() { qz::RunFirstStage(Judge); }

// Areas come before dragons because GetAllDragons attaches the areas already built and drops the
// unclaimed ones.
void RunFirstStage(TAIaliasRealBoard& judge) {
  judge.GetAllValuedBlocks();
  judge.GetAllDragons();
  judge.GetAllLoosePatterns();
  judge.GetAllGroup();
  judge.GetOutAllTwines();
  judge.GetAllLivedP();
}

TLoosePattern* TAnalysisPosition::PatternAt(int x, int y) const {
  for (const auto& p : Patterns)
    if (InPointSet(x, y, p->Pattern())) return p.get();
  return nullptr;
}

// Compares addresses only, so null gives 0. The third pattern gives 2 + 1 = 3, which leaves 0 free
// to mean absent.
int TAnalysisPosition::NumberOf(const TLoosePattern* p) const {
  const auto at = std::find_if(Patterns.begin(), Patterns.end(), [&](const auto& q) { return q.get() == p; });
  return at == Patterns.end() ? 0 : static_cast<int>(at - Patterns.begin()) + 1;
}

TDragon* TAnalysisPosition::DragonAt(int x, int y) const {
  for (const auto& d : Dragons)
    if (PointInDragon(x, y, *d)) return d.get();
  return nullptr;
}

int TAnalysisPosition::NumberOf(const TDragon* d) const {
  const auto at = std::find_if(Dragons.begin(), Dragons.end(), [&](const auto& p) { return p.get() == d; });
  return at == Dragons.end() ? 0 : static_cast<int>(at - Dragons.begin()) + 1;
}

int TAnalysisPosition::NumberOf(const TValuedArea* a) const {
  const auto at = std::find_if(Areas.begin(), Areas.end(), [&](const auto& p) { return p.get() == a; });
  return at == Areas.end() ? 0 : static_cast<int>(at - Areas.begin()) + 1;
}

// Rows are collected first because the board size is known only once the last one is read; colours
// and influence follow, then the closed regions, which need the finished board.
std::unique_ptr<TAnalysisPosition> ReadAnalysisDiagram(std::string_view text) {
  // Editors save diagrams with a byte-order mark as often as without.
  if (const ByteOrderMark mark = DetectByteOrderMark(text); mark.encoding == TextEncoding::Utf8)
    text.remove_prefix(mark.length);
  std::vector<std::string> rows;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    std::string row;
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
      const char ch = line[pos];
      if (ch == ' ' || ch == '\t' || ch == '\r') continue;
      if (std::string_view("XO.+-").find(ch) == std::string_view::npos)
        throw JudgeError("Line " + std::to_string(rows.size() + 1) + " of the diagram holds " +
                         CharacterAt(line, pos) + "; use X, O, ., + and -");
      row += ch;
    }
    if (row.empty()) continue;
    // Tested before storing and after blank lines are skipped, so only a 22nd row with content
    // throws.
    if (rows.size() == kMaxDiagramRows) throw JudgeError("The diagram has more than 21 rows");
    rows.push_back(row);
  }
  if (rows.empty()) throw JudgeError("The diagram is empty");
  const std::size_t size = rows.size();
  TSqureBoard board(size, TSingleLine(size, 0));
  TSqureSmallInt influence(size, TSingleSmallInt(size, 0));
  for (std::size_t y = 0; y < size; ++y) {
    if (rows[y].size() != size) throw JudgeError("The diagram is not square: row " + std::to_string(y + 1));
    for (std::size_t x = 0; x < size; ++x) {
      const char ch = rows[y][x];
      board[y][x] = ch == 'X' ? 1 : (ch == 'O' ? 2 : 0);
      const int value = ch == 'X' ? kBlackStoneValue
                        : ch == 'O' ? -kBlackStoneValue
                        : ch == '+' ? kDiagramInfluence
                        : ch == '-' ? -kDiagramInfluence
                                    : 0;
      influence[y][x] = static_cast<std::int16_t>(value);
    }
  }
  // A '.' point of a region closed by one colour takes that colour's influence.
  for (std::size_t y = 0; y < size; ++y)
    for (std::size_t x = 0; x < size; ++x) {
      if (rows[y][x] != '.') continue;
      TPointSet region;
      int border = 0;
      // The fill works on colours, where '+' and '-' are as empty as '.', so a region can run
      // through marked points.
      if (!FillEmptyRegion(static_cast<int>(x), static_cast<int>(y), region, border, board) || !IsStone(border))
        continue;
      const int value = border == 1 ? kDiagramInfluence : -kDiagramInfluence;
      // The region is a flat list of x, y pairs, hence the swapped indices. Marked points keep
      // their value: in a region closed by black, a '-' stays -50 while the '.' beside it becomes
      // 50.
      for (std::size_t i = 0; i + 1 < region.size(); i += 2)
        if (rows[region[i + 1]][region[i]] == '.') influence[region[i + 1]][region[i]] = static_cast<std::int16_t>(value);
    }
  return std::make_unique<TAnalysisPosition>(std::move(board), std::move(influence));
}

}  // namespace qz
