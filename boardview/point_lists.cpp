/*
 * Cuts a run-together text of points into two-letter pieces to test membership, to compare two
 * lists with their duplicates counted, and to find the first point of each connected chain. The
 * comparison refuses a text with a cut last piece through a shared helper, while the other two
 * functions walk the text themselves and treat such a piece in their own way. The pieces are views
 * into the caller's text, so they hold only while it lives.
 */
#include "boardview/point_lists.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "record/tree/board_common.h"

namespace qz {
namespace {

constexpr std::size_t kPointLength = 2;

// The two-letter pieces of a list; none when a piece is shorter.
std::optional<std::vector<std::string_view>> Pieces(std::string_view list) {
  std::vector<std::string_view> pieces;
  for (std::size_t i = 0; i < list.size(); i += kPointLength) {
    // An empty list never gets here and yields an engaged, empty result, so two empty lists
    // compare as 0.
    if (list.size() - i < kPointLength) return std::nullopt;
    pieces.push_back(list.substr(i, kPointLength));
  }
  return pieces;
}

}  // namespace

bool PointNotInList(std::string_view list, std::string_view point) {
  list = TrimView(list);
  for (std::size_t i = 0; i < list.size(); i += kPointLength) {
    const std::string_view piece = list.substr(i, kPointLength);
    if (piece.size() < kPointLength) return true;
    if (piece == point) return false;
  }
  return true;
}

int ComparePointLists(std::string_view first, std::string_view second) {
  const auto chosen = Pieces(first);
  auto left = Pieces(second);
  if (!chosen || !left) return -1;
  for (const std::string_view point : *chosen) {
    const auto match = std::find(left->begin(), left->end(), point);
    if (match == left->end()) return -1;
    // Without the erase a repeated point would match twice: AAAA against AA gives -1 because the
    // second AA finds nothing.
    left->erase(match);
  }
  return left->empty() ? 0 : 1;
}

std::string GetGroupHeads(std::string_view points, int boardSize) {
  const auto item = [](int column, int row) { return BoardIndexToLetter(column) + BoardIndexToLetter(row) + ";"; };
  std::vector<std::string> remaining;
  // The addition stays on the left because size() - 2 would wrap around for an empty text.
  for (std::size_t i = 0; i + kPointLength <= points.size(); i += kPointLength) {
    std::string letters;
    for (std::size_t k = 0; k < kPointLength; ++k)
      letters += static_cast<char>(std::toupper(static_cast<unsigned char>(points[i + k])));
    remaining.push_back(letters + ";");
  }
  std::string heads;
  while (!remaining.empty()) {
    heads += remaining.front();
    // Every point reached is walked in turn, so each branch of the chain is taken in.
    std::deque<std::string> frontier{remaining.front()};
    remaining.erase(remaining.begin());
    while (!frontier.empty()) {
      const int column = BoardLetterToIndex(frontier.front()[0]);
      const int row = BoardLetterToIndex(frontier.front()[1]);
      frontier.pop_front();
      // Such a point has no neighbours to look for, yet it already stands in heads as a chain of
      // its own.
      if (column == 0 || row == 0) continue;
      for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}}) {
        const int c = column + dc;
        const int r = row + dr;
        if (c < 1 || r < 1 || c > boardSize || r > boardSize) continue;
        const auto found = std::find(remaining.begin(), remaining.end(), item(c, r));
        if (found == remaining.end()) continue;
        // The text is copied before the erase below, which invalidates found.
        frontier.push_back(*found);
        remaining.erase(found);
      }
    }
  }
  return heads;
}

}  // namespace qz
