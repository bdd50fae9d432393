#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record/tree/bounding_box.h"
#include "record/tree/node_text_style.h"
#include "record/tree/step_node.h"

namespace qz {

class RecordTextReader;

// Kinds of top-level lines; variation lines keep tlMain (0).
enum class TListType : std::uint8_t {
  tlMain = 0, tlMainSolve = 1, tlRef = 2, tlError = 3, tlFixTree = 4, tlSolveTree = 5, tlUnknow = 6
};

// A line: nodes played one after another. The line owns its nodes, which are only ever added
// at its end and taken back from its end; it keeps their links, step counts and its current node.
class TSteps {
 public:
  TSteps() = default;
  ~TSteps();
  TSteps(const TSteps&) = delete;
  TSteps& operator=(const TSteps&) = delete;

  // Number of nodes added since creation or the last Clear, less those taken back.
  [[nodiscard]] int Count() const { return FCount_; }
  [[nodiscard]] const TBoundingBox& Box() const { return box_; }
  // The node this line branches from; none for a top-level line.
  [[nodiscard]] TStepNode* parent() const;
  // The set that holds the line; none for a line on its own.
  [[nodiscard]] TSubSteps* parentM() const { return parentM_; }
  [[nodiscard]] TStepNode* HeadNode() const { return nodes_.empty() ? nullptr : nodes_.front().get(); }
  [[nodiscard]] TStepNode* LastNode() const { return nodes_.empty() ? nullptr : nodes_.back().get(); }
  [[nodiscard]] TStepNode* CurrentNode() const { return CurrentNode_; }
  // Makes node (one of this line's nodes, or none) the current node; other nodes are ignored.
  void SetCurrentNode(TStepNode* node);
  // Neighbouring lines of the same set, left to right in creation order.
  [[nodiscard]] TSteps* Left() const { return Left_; }
  [[nodiscard]] TSteps* Right() const { return Right_; }
  // Colour of the last move appended from text; 1 at creation.
  [[nodiscard]] int LastColor() const { return LastColor_; }
  // 1-based position of the current node; 0 without one.
  [[nodiscard]] int CurrentStep() const { return CurrentNode_ ? CurrentNode_->StepCount() : 0; }

  // Adds a move after the current node: at the end of the line, or, when the current node
  // already has a next node, into that node's variation set (its current line). Empty line: the
  // move becomes head and current. None when the line has nodes but no current node.
  TStepNode* AddStep(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor);
  // Adds a move after CNode, which must be this line's current node or lie further down the
  // current path; after a CNode that has a next node the move opens a new variation line.
  TStepNode* AddStep(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor, TStepNode* CNode);
  // Declared for hosts of the line: reads nothing and returns none (ReadLineText reads a text).
  TStepNode* AddStep(std::string_view /*inStep*/, std::string_view /*buffer*/, TStepNode* /*pNode*/) {
    return nullptr;
  }
  // Appends a move given as text ("B[PD]", "W[WW]" a pass, "B[Z4]" four handicap stones) at the
  // end of the line without moving the current node (an empty line's move becomes current).
  // None for text that is not such a move.
  TStepNode* AddToLast(std::string_view inStr, TNodeTextStyle style = TNodeTextStyle::Record);
  // Widens the box by the points of a run of three-character items (setup stones or marks).
  void filterOfTheShapeStr(std::string_view items);
  // The n-th node from the head (1-based); none outside 1..Count.
  [[nodiscard]] TStepNode* getCurrentStepNode(int n) const;
  // Sum of the nodes' comment counts.
  [[nodiscard]] int GetCommentCount() const;
  // InDir 1: the first node with comments from the head; 0: the first from the tail; none
  // otherwise, without a current node, or when no node has comments.
  [[nodiscard]] TStepNode* GetCommentNode(std::uint8_t InDir) const;
  // Empties the box and sets the count to 0; the nodes, their links and the current node stay
  // (the line still owns and frees them).
  void Clear();
  // Takes back the last node: the node before it loses its link and becomes current when the
  // last node was. Nothing for an empty line.
  void DeleteLastNode();

  TListType selfType = TListType::tlMain;  // kind of a top-level line; variation lines keep tlMain

 private:
  friend class TSubSteps;
  friend class RecordTextReader;

  TStepNode& AppendNode(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor);
  static TSubSteps& EnsureSubSteps(TStepNode& node);

  std::vector<std::unique_ptr<TStepNode>> nodes_;
  TBoundingBox box_;
  TSubSteps* parentM_ = nullptr;
  TStepNode* CurrentNode_ = nullptr;
  int FCount_ = 0;
  TSteps* Left_ = nullptr;
  TSteps* Right_ = nullptr;
  int LastColor_ = 1;
};

}  // namespace qz
