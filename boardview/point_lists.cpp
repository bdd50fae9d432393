#include "boardview/point_lists.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/text.h"

namespace qz {
namespace {

constexpr std::size_t kPointLength = 2;

// The two-letter pieces of a list; none when a piece is shorter.
std::optional<std::vector<std::string_view>> Pieces(std::string_view list) {
  std::vector<std::string_view> pieces;
  for (std::size_t i = 0; i < list.size(); i += kPointLength) {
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
    left->erase(match);
  }
  return left->empty() ? 0 : 1;
}

}  // namespace qz
