#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/rules/rules_board.h"

// The whole-board shapes of the positions a view has shown, kept to answer the rules board's
// repetition question ("6"): a move that recreates a stored shape is refused.
namespace qz {

// Which stored shape a repeated position is compared with, and how its index is written.
enum class RepetitionPolicy : std::uint8_t {
  SecondLast,        // only the shape two positions back (the retake of a ko); index from 0
  AnyEntryOneBased,  // the first equal shape anywhere in the list; index from 1
};

// The shape text of a position: n x n digits (0 empty, 1 black, 2 white), row by row from the
// top row, each row from the left.
[[nodiscard]] std::string BoardShapeText(const TaliasRealBoard& board);

class PositionHistory {
 public:
  explicit PositionHistory(RepetitionPolicy policy) : policy_(policy) {}

  // Empties the list.
  void Clear() { shapes_.clear(); }
  // Appends a shape.
  void Append(std::string shape) { shapes_.push_back(std::move(shape)); }
  // Appends a shape unless the last entry is equal to it.
  void AddUnlessLast(std::string shape);
  // Drops the last entry, when there is one.
  void RemoveLast();
  // The index of the stored shape that the policy compares shape with, when they are equal.
  [[nodiscard]] std::optional<int> FindRepetition(std::string_view shape) const;

  [[nodiscard]] const std::vector<std::string>& Shapes() const { return shapes_; }
  [[nodiscard]] int Count() const { return static_cast<int>(shapes_.size()); }
  [[nodiscard]] RepetitionPolicy Policy() const { return policy_; }

 private:
  RepetitionPolicy policy_;
  std::vector<std::string> shapes_;
};

}  // namespace qz
