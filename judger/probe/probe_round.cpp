/*
 * Runs a judging round on a position and writes what it built as line-by-line text or as one JSON
 * object. RunRound drives the round and copies its results into a RoundFacts, turning pattern
 * pointers into numbers, so the two writers work from plain figures and never touch the judge
 * themselves. Each writer runs the first stage on the position it is given, so asking for both
 * forms runs it twice.
 */
#include "judger/probe/probe_round.h"

#include <cstdio>
#include <functional>

#include "judger/analysis/board/analysis_names.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/groups/twines.h"

namespace qz {
namespace {

// Values other than 1 and 2 give "none".
const char* ColourText(int colour) { return colour == 1 ? "black" : (colour == 2 ? "white" : "none"); }

// The figures of one round, gathered once for both forms.
struct RoundFacts {
  struct Pattern {
    int colour;
    int dragons;
    int stones;
    TLiveStatus live;
    int eyes;
    int semis;
  };
  struct Group {
    // The number of the group's index pattern, not the group's own place in the list.
    int index;
    std::vector<int> patterns;
  };
  struct Twine {
    int index1;
    int index2;
    std::vector<int> patterns;
  };
  std::vector<Pattern> patterns;
  std::vector<Group> groups;
  std::vector<Twine> twines;
  // Stays empty both when the judge has no live list and when that list is empty.
  std::vector<int> live;
  // Order: black stones, white stones, black closed, white closed. Both writers read it by
  // position.
  int counts[4];
  TSqureSmallInt influence;
  TSqureBoard territory;
  TSqureBoard area;
  TSqureBoard board;
};

// The first stage must run before anything is read, since the lists and counts gathered below come
// from the judge after it.
RoundFacts RunRound(TAnalysisPosition& position) {
  position.RunFirstStage();
  TAIaliasRealBoard& judge = position.Judge;
  RoundFacts facts;
  const auto numbers = [&](const TLoosePatternList& list) {
    std::vector<int> n;
    for (const TLoosePattern* p : list) n.push_back(position.NumberOf(p));
    return n;
  };
  for (const auto& p : position.Patterns) {
    const TLiveStatus live = p->Live();
    const int eyes = p->Eyes();
    // Braced values are evaluated left to right, so Semis() is called last, after the verdict and
    // the eye count.
    facts.patterns.push_back({p->Color(), static_cast<int>(p->allDragons().size()), p->Count(), live, eyes,
                              p->Semis()});
  }
  for (const auto& g : judge.GroupList) facts.groups.push_back({position.NumberOf(g->indexPattern), numbers(g->Patterns)});
  for (const auto& t : judge.TWinesList)
    facts.twines.push_back({position.NumberOf(t->indexPattern1), position.NumberOf(t->indexPattern2),
                            numbers(t->Patterns)});
  // LiveP() is optional, so it is tested before it is dereferenced.
  if (judge.LiveP()) facts.live = numbers(*judge.LiveP());
  facts.counts[0] = judge.blackZi();
  facts.counts[1] = judge.whiteZi();
  facts.counts[2] = judge.blackKo();
  facts.counts[3] = judge.whiteKo();
  facts.board = position.Board();
  // Both count boards get the position's size before the judge writes into them. The area board is
  // copied while the territory board is still fresh, so no territory marks carry over.
  facts.territory = MakeSqureBoard(static_cast<int>(facts.board.size()));
  facts.area = facts.territory;
  judge.GetOutMuBoard(facts.territory);
  judge.GetOutKoBoard(facts.area);
  facts.influence = position.Influence;
  return facts;
}

std::string NumbersText(const std::vector<int>& numbers) {
  if (numbers.empty()) return "-";
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

// A count board drawn as a diagram over the stones.
std::string Drawing(const TSqureBoard& count, const TSqureBoard& board) {
  std::string text;
  for (std::size_t y = 0; y < board.size(); ++y) {
    for (std::size_t x = 0; x < board.size(); ++x) {
      const int stone = board[y][x];
      const int owner = count[y][x];
      // A stone hides the owner of its point: a 1 in the count under a white stone still draws as
      // O. Only empty points show + or -.
      text += stone == 1 ? 'X' : stone == 2 ? 'O' : owner == 1 ? '+' : owner == 2 ? '-' : '.';
      // The board is taken as square: its row count also bounds x. The last column ends the line
      // instead of adding a space.
      text += x + 1 < board.size() ? " " : "\n";
    }
  }
  return text;
}

std::string JsonNumbers(const std::vector<int>& numbers) {
  std::string text = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + std::to_string(numbers[i]);
  return text + "]";
}

// Serves both the influence square and the count boards. Each row is copied into ints first, so
// cells print as numbers whatever their integer type.
template <typename Square>
std::string JsonRows(const Square& square) {
  std::string text = "[";
  for (std::size_t y = 0; y < square.size(); ++y) {
    std::vector<int> row(square[y].begin(), square[y].end());
    text += (y ? "," : "") + JsonNumbers(row);
  }
  return text + "]";
}

}  // namespace

// Patterns, groups and twines are numbered from 1 by their place in the gathered lists.
std::string DescribeRound(TAnalysisPosition& position) {
  const RoundFacts facts = RunRound(position);
  std::string text = "round\n";
  for (std::size_t i = 0; i < facts.patterns.size(); ++i) {
    const auto& p = facts.patterns[i];
    text += "verdict pattern " + std::to_string(i + 1) + " " + ColourText(p.colour) + " dragons " +
            std::to_string(p.dragons) + " stones " + std::to_string(p.stones) + " live " +
            std::string(LiveStatusText(p.live)) + " eyes " + std::to_string(p.eyes) + " semis " +
            std::to_string(p.semis) + "\n";
  }
  for (std::size_t i = 0; i < facts.groups.size(); ++i)
    text += "group " + std::to_string(i + 1) + " index " + std::to_string(facts.groups[i].index) + " patterns " +
            NumbersText(facts.groups[i].patterns) + "\n";
  for (std::size_t i = 0; i < facts.twines.size(); ++i)
    text += "twine " + std::to_string(i + 1) + " index " + std::to_string(facts.twines[i].index1) + " " +
            std::to_string(facts.twines[i].index2) + " patterns " + NumbersText(facts.twines[i].patterns) + "\n";
  text += "live " + NumbersText(facts.live) + "\n";
  text += "counts black-stones " + std::to_string(facts.counts[0]) + " white-stones " +
          std::to_string(facts.counts[1]) + " black-closed " + std::to_string(facts.counts[2]) + " white-closed " +
          std::to_string(facts.counts[3]) + "\n";
  text += "influence\n";
  for (const TSingleSmallInt& row : facts.influence) {
    for (std::size_t x = 0; x < row.size(); ++x) {
      // A 16-bit value takes at most six characters, as in -32768, so with the terminator it needs
      // seven of the eight bytes.
      char cell[8];
      std::snprintf(cell, sizeof cell, "%6d", row[x]);
      text += cell;
    }
    text += "\n";
  }
  text += "territory\n" + Drawing(facts.territory, facts.board);
  text += "area\n" + Drawing(facts.area, facts.board);
  return text;
}

// Only patterns carry their own number; groups and twines are known by array place. Empty lists
// become [], not the "-" of the text form.
std::string RoundJson(TAnalysisPosition& position) {
  const RoundFacts facts = RunRound(position);
  std::string json = "{\"size\":" + std::to_string(facts.board.size()) + ",\"patterns\":[";
  for (std::size_t i = 0; i < facts.patterns.size(); ++i) {
    const auto& p = facts.patterns[i];
    // The separator is made a std::string because two character literals cannot be added. Names go
    // between quotes unescaped, so they must hold no quote or backslash.
    json += std::string(i ? "," : "") + "{\"number\":" + std::to_string(i + 1) + ",\"colour\":\"" +
            ColourText(p.colour) + "\",\"dragons\":" + std::to_string(p.dragons) + ",\"stones\":" +
            std::to_string(p.stones) + ",\"live\":\"" + std::string(LiveStatusText(p.live)) + "\",\"eyes\":" +
            std::to_string(p.eyes) + ",\"semis\":" + std::to_string(p.semis) + "}";
  }
  json += "],\"groups\":[";
  for (std::size_t i = 0; i < facts.groups.size(); ++i)
    json += std::string(i ? "," : "") + "{\"index\":" + std::to_string(facts.groups[i].index) +
            ",\"patterns\":" + JsonNumbers(facts.groups[i].patterns) + "}";
  json += "],\"twines\":[";
  // A twine's index is an array of two pattern numbers, such as [1,3], where a group's is a single
  // number.
  for (std::size_t i = 0; i < facts.twines.size(); ++i)
    json += std::string(i ? "," : "") + "{\"index\":" +
            JsonNumbers({facts.twines[i].index1, facts.twines[i].index2}) +
            ",\"patterns\":" + JsonNumbers(facts.twines[i].patterns) + "}";
  json += "],\"live\":" + JsonNumbers(facts.live);
  json += ",\"counts\":{\"blackStones\":" + std::to_string(facts.counts[0]) + ",\"whiteStones\":" +
          std::to_string(facts.counts[1]) + ",\"blackClosed\":" + std::to_string(facts.counts[2]) +
          ",\"whiteClosed\":" + std::to_string(facts.counts[3]) + "}";
  json += ",\"influence\":" + JsonRows(facts.influence) + ",\"territory\":" + JsonRows(facts.territory) +
          ",\"area\":" + JsonRows(facts.area) + "}\n";
  return json;
}

}  // namespace qz
