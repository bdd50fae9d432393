#include "record/sgf/sgf_direct_import.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "record/sgf/sgf_convert.h"
#include "record/sgf/sgf_parser.h"
#include "record/sgf/sgf_record_builder.h"
#include "record/tree/board_common.h"

namespace qz {
namespace {

// The board of an SGF file without SZ.
constexpr int kDefaultBoardSize = 19;
// Boards up to this size read the letters of points alike; each larger one reads one more.
constexpr int kSmallestWideBoard = 19;

// Takes the parser's structure: the nodes of the first game tree are converted one by one into
// a record builder, the nodes of later trees only looked at for an SZ that would decide the
// board size.
class DirectBuilder {
 public:
  // The line is given room for as many bytes as the text has, about what a straight line of
  // moves writes, so that a long game is not copied as it grows; pages not written to cost
  // nothing.
  explicit DirectBuilder(std::size_t textSize) { line_.reserve(textSize); }

  void OpenTree() {
    FinishNode();
    if (depth_ > 0 && topTrees_ == 1) LeaveStraightLine();  // a sub-tree of the first game tree
    if (depth_ == 0) ++topTrees_;
    open_.push_back({last_, false});
    ++depth_;
  }

  void CloseTree() {
    FinishNode();
    last_ = open_.back().parent;
    open_.pop_back();
    --depth_;
    if (!open_.empty()) open_.back().closedSubTree = true;
  }

  void NewNode() {
    FinishNode();
    // The tree reader puts such a node before the sub-trees it follows.
    if (open_.back().closedSubTree) undecided_ = true;
    inNode_ = !undecided_ && !full_ && topTrees_ == 1;
    nodeStart_ = line_.size();
  }

  void NewProperty(std::string_view ident) {
    // An SZ in a top-level tree or one of its sub-trees decides the board size, the first one
    // found; a later one than the first node's, when that had none, is left to the tree reader.
    if (ident == "SZ" && depth_ <= 2 && sizeSettled_) undecided_ = undecided_ || sizeFromDefault_;
    if (!inNode_) return;
    // Once the board size is known a move converts straight from its first value, without a
    // property of the scratch node: most nodes of a game are a single move.
    if (sizeSettled_ && ident.size() == 1 && (ident[0] == 'B' || ident[0] == 'W')) {
      values_ = ValueTarget::Move;
      moveColour_ = ident[0];
      return;
    }
    // Setup stones and marks are gathered as they come, each point once, so that a node that
    // names the same points again and again costs no more than the points.
    if (SgfNodePoints::Holds(ident)) {
      values_ = ValueTarget::Points;
      pointsIdent_.assign(ident);
      if (points_.empty()) {
        // Until the first node settles the board size, for each size that reads points apart.
        if (sizeSettled_)
          points_.emplace_back(boardSize_);
        else
          for (int size = kSmallestWideBoard; size <= kMaxBoardSize; ++size) points_.emplace_back(size);
      }
      return;
    }
    if (ident != "SZ" && SgfPropertyIgnored(ident)) {
      values_ = ValueTarget::None;
      return;
    }
    values_ = ValueTarget::Property;
    node_.Properties.emplace_back().Ident = ident;
  }

  void AddValue(std::string_view value) {
    if (!inNode_) return;
    switch (values_) {
      case ValueTarget::Property:
        node_.Properties.back().Values.emplace_back(value);
        return;
      case ValueTarget::Move:
        // On the straight line the node's moves are written into it at once.
        AppendNodeMove(moveColour_, value, boardSize_, straight_ ? line_ : text_.stones, straight_ ? nodeStart_ : 0);
        values_ = ValueTarget::None;  // a move's values after the first are not kept
        return;
      case ValueTarget::Points:
        for (SgfNodePoints& points : points_) points.AddValue(pointsIdent_, value);
        return;
      case ValueTarget::None:
        return;
    }
  }

  [[nodiscard]] int TopTrees() const { return topTrees_; }
  [[nodiscard]] bool Undecided() const { return undecided_; }
  // Whether the first game tree gives more record nodes than a record may hold.
  [[nodiscard]] bool Full() const { return full_; }
  [[nodiscard]] int BoardSize() const { return boardSize_; }
  std::string Build(std::string& startText) {
    if (!straight_) return records_.Build(startText);
    startText.clear();
    return std::move(line_);
  }

 private:
  // Where the values of the current property go.
  enum class ValueTarget { Property, Move, Points, None };

  struct OpenTreeState {
    SgfRecordBuilder::Node parent;  // the node the tree's first node follows
    bool closedSubTree;  // whether a sub-tree of it has closed
  };

  // Converts the node read into the record builder, once its board size is known: the first
  // node settles it.
  void FinishNode() {
    if (!inNode_) return;
    inNode_ = false;
    try {
      ConvertNode();
    } catch (const SgfOverLimit&) {
      // The rest of the file is still read, so that a fault in it is reported as the import
      // through the tree reports it, but nothing more is converted or kept.
      full_ = true;
      points_.clear();
      std::string().swap(line_);
      records_ = SgfRecordBuilder();
    }
  }

  void ConvertNode() {
    if (!sizeSettled_) SettleBoardSize();
    if (undecided_) {
      points_.clear();
      return;
    }
    if (straight_ && node_.Properties.empty() && points_.empty()) {  // only moves, already on the line
      EndLineNode();
      return;
    }
    if (straight_) {  // the node's moves go through its other properties
      text_.stones.assign(line_, nodeStart_);
      line_.resize(nodeStart_);
    }
    if (points_.empty()) {
      node_.RecordParts(boardSize_, text_);
    } else {
      const int set = points_.size() == 1 ? 0 : std::max(boardSize_, kSmallestWideBoard) - kSmallestWideBoard;
      node_.RecordParts(boardSize_, text_, std::move(points_[static_cast<std::size_t>(set)]));
      points_.clear();
    }
    node_.Properties.clear();
    if (straight_ && text_.comment.empty() && text_.marks.empty()) {
      line_ += text_.stones;
      text_.stones.clear();
      EndLineNode();
      return;
    }
    LeaveStraightLine();
    last_ = records_.Append(last_);
    records_.SetText(last_, text_);
  }

  // Ends the node whose stones close the straight line: its stones and ";" (nothing when it
  // has none). Most nodes hold one move; the others are noted, so that the line can be cut
  // back into its nodes.
  void EndLineNode() {
    const std::size_t length = line_.size() - nodeStart_;
    std::size_t moves = 1;
    if (length != kOneMoveLength) {
      moves = SgfRecordNodesOf(std::string_view(line_).substr(nodeStart_));
      if (moves != 1) otherNodes_.push_back({lineNodes_, moves});
    }
    // The record builder counts the line's nodes again when it takes them over.
    CountSgfRecordNodes(lineMoves_, moves);
    if (length > 0) line_ += ';';
    last_ = static_cast<SgfRecordBuilder::Node>(lineNodes_++);  // the number the builder gives it
  }

  // Hands the nodes of the straight line to the record builder, which takes every node from
  // here on.
  void LeaveStraightLine() {
    if (!straight_) return;
    straight_ = false;
    SgfRecordBuilder::Node parent = SgfRecordBuilder::kNoNode;
    SgfNodeText text;
    std::size_t start = 0;
    auto other = otherNodes_.begin();
    for (std::size_t node = 0; node < lineNodes_; ++node) {
      std::size_t moves = 1;
      if (other != otherNodes_.end() && other->node == node) moves = (other++)->moves;
      std::size_t end = start;
      for (std::size_t move = 0; move < moves; ++move) end = line_.find(';', end) + 1;
      parent = records_.Append(parent);
      if (end > start) text.stones.assign(line_, start, end - start - 1);  // without its ";"
      records_.SetText(parent, text);
      start = end;
    }
    std::string().swap(line_);
    std::vector<LineNode>().swap(otherNodes_);
  }

  void SettleBoardSize() {
    sizeSettled_ = true;
    for (const TSGFProperty& property : node_.Properties) {
      if (property.Ident != "SZ") continue;
      boardSize_ = property.GetBoardSize();
      if (boardSize_ < 1 || boardSize_ > kMaxBoardSize) undecided_ = true;  // the tree reader words the error
      return;
    }
    boardSize_ = kDefaultBoardSize;
    sizeFromDefault_ = true;
  }

  // While the first game tree is one line of nodes without comments or marks, its record text
  // is each node's stones and ";" (a node without stones gives nothing), which is written here
  // straight away; the record builder takes over at the first node or sub-tree that needs it.
  bool straight_ = true;
  // A node of the straight line that does not hold exactly one move: its number on the line and
  // its moves (setup stones count as one).
  struct LineNode {
    std::size_t node;
    std::size_t moves;
  };
  static constexpr std::size_t kOneMoveLength = 5;  // "B[AA]"

  std::string line_;
  std::size_t lineNodes_ = 0;
  std::size_t lineMoves_ = 0;  // the record nodes on the straight line
  std::vector<LineNode> otherNodes_;
  std::size_t nodeStart_ = 0;  // where the stones of the node being read start in line_
  SgfRecordBuilder records_;
  std::vector<OpenTreeState> open_;
  SgfRecordBuilder::Node last_ = SgfRecordBuilder::kNoNode;  // the last node converted in the current line
  TSGFNode node_;  // the node being read, when it belongs to the first game tree: the properties kept
  // The setup stones and marks of that node: for its board size, or while the first node has not
  // settled it, for boards of 19, 20 and 21 lines (smaller boards read points as 19 lines do).
  std::vector<SgfNodePoints> points_;
  std::string pointsIdent_;  // the property whose values go to points_
  SgfNodeText text_;  // the record text of the node being read or converted last, until the builder takes it
  ValueTarget values_ = ValueTarget::Property;
  char moveColour_ = 'B';  // of the current property when it is a move converted straight
  int depth_ = 0;
  int topTrees_ = 0;
  int boardSize_ = kDefaultBoardSize;
  bool inNode_ = false;
  bool sizeSettled_ = false;
  bool sizeFromDefault_ = false;
  bool undecided_ = false;
  bool full_ = false;
};

}  // namespace

SgfDirectImport ImportSgfDirect(std::string_view text) {
  DirectBuilder builder(text.size());
  SgfDirectImport result;
  result.error = ReadSgfInto(text, builder);
  if (!result.error.empty()) {
    result.decided = true;
    return result;
  }
  if (builder.TopTrees() == 0) {
    result.decided = true;
    result.error = "the file is null";
    return result;
  }
  if (builder.Undecided()) return result;
  if (builder.Full()) throw SgfOverLimit();
  result.decided = true;
  result.boardSize = builder.BoardSize();
  result.recordText = builder.Build(result.startText);
  return result;
}

}  // namespace qz
