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
constexpr int kMaxDiagramRows = 21;

// Visits every point column by column, the scan order in which the analysis lists its objects.
template <typename Visit>
void ForEachPointByColumns(int size, Visit visit) {
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) visit(x, y);
}

// The character at pos for a message: quoted when it is well-formed UTF-8, else its bytes
// in hexadecimal, so that the message never holds part of a character.
std::string CharacterAt(std::string_view line, std::size_t pos) {
  std::size_t end = pos;
  bool valid = true;
  const char32_t codePoint = NextCodePoint(line, end, &valid);
  if (valid && codePoint >= 0x20) return "'" + std::string(line.substr(pos, end - pos)) + "'";
  std::string bytes = "the bytes";
  for (std::size_t i = pos; i < end; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(line[i]));
    bytes += hex;
  }
  return bytes;
}

}  // namespace

TAnalysisPosition::TAnalysisPosition(TSqureBoard board, TSqureSmallInt influence)
    : Board(std::move(board)), Influence(std::move(influence)) {
  CheckJudgeBoard(Board);
  if (Influence.size() != Board.size() ||
      std::any_of(Influence.begin(), Influence.end(), [&](const auto& row) { return row.size() != Board.size(); }))
    throw JudgeError("The influence square does not match the board");
}

void TAnalysisPosition::Wire(TDragon& d) {
  d.OnGetBoard = [this](TSqureBoard& b) { b = Board; };
  d.OnGetBigBoard = [this](TSqureSmallInt& b) { b = Influence; };
  d.OnGetNearDragon = [this](TAnalysisObject* sender, TDragonList& list) {
    NearDragons(*static_cast<TDragon*>(sender), list);
  };
}

void TAnalysisPosition::BuildDragons() {
  const int size = static_cast<int>(Board.size());
  TSqureBoard scratch = Board;
  ForEachPointByColumns(size, [&](int x, int y) {
    const int colour = ValueAt(scratch, x, y);
    if (!IsStone(colour)) return;
    TPointSet none;
    TPointSet stones;
    CollectGroup(x, y, colour, none, stones, scratch, size);
    MarkPointsOnBoard(stones, scratch, 0);
    auto d = std::make_unique<TDragon>();
    d->SetColor(colour);
    d->SetSize(size);
    Wire(*d);
    d->AddByBlock(stones);
    static_cast<void>(d->Qi());
    Dragons.push_back(std::move(d));
  });
}

TValuedArea& TAnalysisPosition::AddArea(const TPointSet& points, int colour, bool open, int openPoints) {
  auto area = std::make_unique<TValuedArea>();
  area->AddData(points);
  area->SetOpen(open);
  area->SetColor(colour);
  area->SetOpenPoints(openPoints);
  area->SetBZ(static_cast<int>(Board.size()));
  area->OnGetBigBoard = [this](TSqureSmallInt& b) { b = Influence; };
  Areas.push_back(std::move(area));
  return *Areas.back();
}

void TAnalysisPosition::BuildAreas() {
  const int size = static_cast<int>(Board.size());
  TSqureSmallInt scratch = Influence;
  ForEachPointByColumns(size, [&](int x, int y) {
    const int v = BigValueAt(scratch, x, y);
    if (v == 0 || std::abs(v) == kBlackStoneValue || std::abs(v) == kContestedValue || v == kTakenValue) return;
    const int colour = v > 0 ? 1 : 2;
    TPointSet region;
    TPointSet border;
    int openCount = 0;
    bool open = false;
    FillValuedBlock(x, y, region, border, openCount, open, size, colour, scratch);
    if (region.empty()) return;
    TValuedArea& area = AddArea(region, colour, open, openCount);
    if (open && openCount == 1) area.GetOpenPoint();
  });
}

void TAnalysisPosition::AttachAreas() {
  TValuedAreaList areas;
  for (const auto& a : Areas) areas.push_back(a.get());
  for (const auto& d : Dragons) AttachAreasToDragon(*d, areas);
}

void TAnalysisPosition::BuildPatterns() {
  TDragonList remaining;
  for (const auto& d : Dragons) remaining.push_back(d.get());
  while (!remaining.empty()) {
    const TDragonList cluster = TakeDragonCluster(remaining);
    if (cluster.empty()) break;
    auto p = std::make_unique<TLoosePattern>();
    for (TDragon* d : cluster) p->AddDragon(d);
    p->SetSize(static_cast<int>(Board.size()));
    p->OnGetBoard = [this](TSqureBoard& b) { b = Board; };
    p->OnGetBigBoard = [this](TSqureSmallInt& b) { b = Influence; };
    p->OnGetNearPatterns = [this](TAnalysisObject* sender, TLoosePatternList& list) {
      list = NearPatterns(*static_cast<TLoosePattern*>(sender));
    };
    Patterns.push_back(std::move(p));
  }
}

void TAnalysisPosition::BuildAnalysis() {
  BuildDragons();
  BuildAreas();
  AttachAreas();
  BuildPatterns();
}

TLoosePatternList TAnalysisPosition::NearPatterns(const TLoosePattern& p) const {
  TLoosePatternList near;
  const auto addPatternOf = [&](const TDragon* e) {
    for (const auto& q : Patterns)
      if (q->CheckDragonIn(e) && std::find(near.begin(), near.end(), q.get()) == near.end()) near.push_back(q.get());
  };
  for (const TDragon* d : p.allDragons()) {
    for (const auto& e : Dragons)
      if (e->Color() != d->Color() && PointSetsOverlap(e->QisData(), d->QisData())) addPatternOf(e.get());
    TDragonList touching;
    NearDragons(*d, touching);
    for (const TDragon* e : touching) addPatternOf(e);
  }
  return near;
}

TLoosePattern* TAnalysisPosition::PatternAt(int x, int y) const {
  for (const auto& p : Patterns)
    if (InPointSet(x, y, p->Pattern())) return p.get();
  return nullptr;
}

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

void TAnalysisPosition::NearDragons(const TDragon& d, TDragonList& list) const {
  list.clear();
  const TPointSet& stones = d.Dragon();
  const int opponent = Opponent(d.Color());
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2)
    for (const TStep s : kOrthogonalSteps) {
      const int x = stones[i] + s.dx;
      const int y = stones[i + 1] + s.dy;
      if (ValueAt(Board, x, y) != opponent) continue;
      TDragon* near = DragonAt(x, y);
      if (near != nullptr && std::find(list.begin(), list.end(), near) == list.end()) list.push_back(near);
    }
}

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
      if (!FillEmptyRegion(static_cast<int>(x), static_cast<int>(y), region, border, board) || !IsStone(border))
        continue;
      const int value = border == 1 ? kDiagramInfluence : -kDiagramInfluence;
      for (std::size_t i = 0; i + 1 < region.size(); i += 2)
        if (rows[region[i + 1]][region[i]] == '.') influence[region[i + 1]][region[i]] = static_cast<std::int16_t>(value);
    }
  return std::make_unique<TAnalysisPosition>(std::move(board), std::move(influence));
}

}  // namespace qz
