#pragma once
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The test oracle for shape tables and names: every fixed placement of the connected shapes of
// four, five and six points, made by turning and mirroring the free shapes drawn below (built
// independently of the table generator, which grows shapes cell by cell).
namespace qz::test {

// The free shapes, one drawing each ('X' a point, '.' outside, rows separated by '/').
inline const std::vector<std::string>& FreeShapes(int points) {
  static const std::vector<std::string> four{"XXXX", "XXX/X..", "XXX/.X.", "XX/XX", "XX./.XX"};
  static const std::vector<std::string> five{
      "XXXXX", "XXXX/X...", "XXXX/.X..", "XXX/XX.", "XXX/X.X", "XXX/X../X..",
      "XXX/.X./.X.", "XXX./..XX", "XX./.XX/.X.", "XX./.XX/..X", "XX./.X./.XX", ".X./XXX/.X."};
  static const std::vector<std::string> six{
      "XXXXXX",         "XXXXX/X....",    "XXXXX/.X...",    "XXXXX/..X..",    "XXXX/XX..",
      "XXXX/X.X.",      "XXXX/X..X",      "XXXX/X.../X...", "XXXX/.XX.",      "XXXX/.X../.X..",
      "XXXX./...XX",    "XXX/XXX",        "XXX/XX./X..",    "XXX/XX./.X.",    "XXX./X.XX",
      "XXX/X.X/X..",    "XXX./.XXX",      "XXX/.X./XX.",    "X.../XXXX/X...", "XXX../..XXX",
      "XXX./..XX/..X.", "XXX./..XX/...X", "XXX./..X./..XX", "XX./XXX/.X.",    "XX./XXX/..X",
      "XX../.XXX/.X..", "XX../.XXX/..X.", "XX../.XXX/...X", "XX./.XX/XX.",    "X.../XXXX/.X..",
      "XX../.XX./..XX", "X.../XXXX/..X.", "X.../XXXX/...X", ".X../XXXX/.X..", ".X../XXXX/..X."};
  static const std::vector<std::string> none;
  return points == 4 ? four : points == 5 ? five : points == 6 ? six : none;
}

using Grid = std::vector<std::string>;

inline Grid ToGrid(const std::string& drawing) {
  Grid g(1);
  for (char ch : drawing) {
    if (ch == '/') g.emplace_back();
    else g.back() += ch;
  }
  return g;
}

inline std::string ToDrawing(const Grid& g) {
  std::string d;
  for (const std::string& row : g) d += (d.empty() ? "" : "/") + row;
  return d;
}

inline Grid Turned(const Grid& g) {  // a quarter turn clockwise
  Grid t(g[0].size(), std::string(g.size(), '.'));
  for (std::size_t r = 0; r < g.size(); ++r)
    for (std::size_t c = 0; c < g[0].size(); ++c) t[c][g.size() - 1 - r] = g[r][c];
  return t;
}

inline Grid Mirrored(Grid g) {
  for (std::string& row : g) std::reverse(row.begin(), row.end());
  return g;
}

// Every fixed placement of a connected shape of the given size, with the index of its free shape.
inline std::map<std::string, int> FixedPlacements(int points) {
  std::map<std::string, int> placements;
  const std::vector<std::string>& free = FreeShapes(points);
  for (std::size_t i = 0; i < free.size(); ++i) {
    Grid g = ToGrid(free[i]);
    for (int turn = 0; turn < 4; ++turn) {
      placements.emplace(ToDrawing(g), static_cast<int>(i));
      placements.emplace(ToDrawing(Mirrored(g)), static_cast<int>(i));
      g = Turned(g);
    }
  }
  return placements;
}

// The end points of a placement (cells with exactly one orthogonal neighbour in it) as key bytes
// column * 16 + row, both from 1.
inline std::multiset<int> EndPointKeys(const std::string& drawing) {
  const Grid g = ToGrid(drawing);
  auto in = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < static_cast<int>(g.size()) && c < static_cast<int>(g[0].size()) &&
           g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'X';
  };
  std::multiset<int> keys;
  for (int r = 0; r < static_cast<int>(g.size()); ++r)
    for (int c = 0; c < static_cast<int>(g[0].size()); ++c)
      if (in(r, c) && in(r - 1, c) + in(r + 1, c) + in(r, c - 1) + in(r, c + 1) == 1) keys.insert((c + 1) * 16 + r + 1);
  return keys;
}

}  // namespace qz::test
