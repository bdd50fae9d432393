#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record/tree/bounding_box.h"
#include "record/tree/steps.h"

namespace qz {

// A set of sibling lines: the variations that branch from one node, or a record's top-level
// lines (main line, main solution line, reference lines). The set owns its lines, keeps them in
// left-to-right order with their Left/Right links, and has at most one current line.
class TSubSteps {
 public:
  // An empty set branching from parent (none for a record's top-level set).
  explicit TSubSteps(TStepNode* parent = nullptr) : parent_(parent) {}
  ~TSubSteps();
  TSubSteps(const TSubSteps&) = delete;
  TSubSteps& operator=(const TSubSteps&) = delete;

  // Number of lines.
  [[nodiscard]] int Count() const { return static_cast<int>(lines_.size()); }
  // The i-th line from the left (0-based); none outside the set.
  [[nodiscard]] TSteps* Item(int index) const;
  // Node count of the current line as last refreshed by the adding and switching operations.
  [[nodiscard]] int CurrentTotalStep() const { return FCurrentTotalStep_; }
  [[nodiscard]] const TBoundingBox& Box() const { return box_; }
  // The node the set branches from; none for a top-level set.
  [[nodiscard]] TStepNode* parent() const { return parent_; }
  [[nodiscard]] TSteps* CurrentSub() const { return CurrentSub_; }
  // Makes line (one of this set's lines, or none) the current line; other lines are ignored.
  void SetCurrentSub(TSteps* line);

  // Destroys every line; box -1, current total 0, no current line.
  void Clear();
  // Appends a new empty line at the right end and makes it current; current total 0.
  TSteps& AddItem();
  // Removes a line of this set; when it was current its left (else right) neighbour becomes
  // current. Lines of other sets are ignored.
  void DeleteItem(TSteps* item);
  // Adds a move to the current line (created first when there is none); see TSteps::AddStep.
  TStepNode* AddStep(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor);
  // Adds a move after CNode on the current path (a new variation line when CNode has a next
  // node); without CNode the move goes to the current line and the set also widens by its point.
  TStepNode* AddStep(std::uint8_t inx, std::uint8_t iny, TStepNode* CNode, std::uint8_t mColor);
  // Appends a move text at the end of the current line (created first when there is none).
  TStepNode* AddToLast(std::string_view inStr, TNodeTextStyle style = TNodeTextStyle::Record);

  // Goes up from the current line to its top-level line, setting each line on the way to its
  // head; the top-level line's current node becomes its head.
  void GotoTopest();
  // GotoTopest, then make the main line current (nearest to the right, else to the left) at its
  // head; false when there is no main line.
  bool SwitchToMain();
  // As SwitchToMain for the main solution line.
  bool SwitchToMainSolve();
  // As SwitchToMain for a reference line.
  bool SwitchToRef();
  // From a reference line, the nearest reference line to the right; true and no change when the
  // current line is no reference line.
  bool SwitchToNextRef();
  // As SwitchToNextRef, to the left.
  bool SwitchToPreRef();
  // The n-th reference line to the right of the main line (1-based) becomes current.
  bool SwitchToRefNum(int n);
  // Removes the n-th reference line when SwitchToRefNum(n) finds it. Always false, as the
  // record's callers expect.
  bool DeleteRefNum(int n);
  // Number of reference lines to the right of the main line (or of the leftmost line without one).
  [[nodiscard]] int GetRefNum();
  // Those reference lines, left to right.
  [[nodiscard]] std::vector<TSteps*> RefLines();
  // The head of the main line (searched along the current line's top-level neighbours); null
  // without a current line, a main line or a head.
  [[nodiscard]] TStepNode* MainLineHead() const;
  // Colour of the second node of the top-level line (after GotoTopest); -1 without one.
  [[nodiscard]] int GetFirstColor();
  // Sum of the lines' comment counts; 0 without a current line.
  [[nodiscard]] int GetCommentCount() const;
  // InDir 1: the first node with comments of the lines from the left; 0: from the right, each
  // line searched from its tail.
  [[nodiscard]] TStepNode* GetCommentNode(std::uint8_t InDir) const;

  std::string KeyStr;  // kept for owners; nothing here reads or writes it

 private:
  friend class TSteps;
  friend class RecordTextReader;

  // Inserts a new empty line at index and links it to its neighbours.
  TSteps& InsertLine(std::size_t index);
  // Inserts a new line to the right of the current line (or as the first) and makes it current.
  TSteps& InsertLineAfterCurrent();
  [[nodiscard]] std::size_t IndexOf(const TSteps* line) const;
  // Refreshes the current total from the current line and widens by its box.
  void TakeCurrentLine();
  // The current line's top-level line, walking up through the nodes lines branch from.
  [[nodiscard]] TSteps* TopLine() const;
  bool SwitchToKind(TListType kind);
  bool SwitchToNeighbourRef(bool toRight);
  void MakeCurrentAtHead(TSteps* line);
  // The line GetRefNum counts from: the main line, else the leftmost line.
  [[nodiscard]] TSteps* RefCountStart();

  std::vector<std::unique_ptr<TSteps>> lines_;
  TBoundingBox box_;
  TStepNode* parent_ = nullptr;
  TSteps* CurrentSub_ = nullptr;
  int FCurrentTotalStep_ = 0;
};

}  // namespace qz
