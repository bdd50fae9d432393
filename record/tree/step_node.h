#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/tree/board_common.h"
#include "record/tree/drawing_buffer.h"

namespace qz {

class TStepNode;
class TSteps;
class TSubSteps;

// Verdict at the end of a line.
enum class TNodeEndType : std::uint8_t { tneNone = 0, tneSolve = 1, tneRefrence = 2, tneError = 3 };

// Kinds a node's selfType may name; the record stores its own edit type's ordinal (0..6) there.
enum class TNodeType : std::uint8_t { ttNormal = 0, ttFixShape = 1, ttExpPoint = 2, ttUnknow = 3 };

// Side of a node's emotion-mark board.
inline constexpr int kEmoBoardSide = 19;

// Asks the owner to store the node's drawings and answer their block offset (kNoDrawingBlock
// when there is none).
using TRequestDataOffs = std::function<std::uint32_t(const TStepNode& sender)>;
// Declared for owners that want to be told about drawing reads; the node never calls it.
using TReadDrawingData = std::function<void(const TStepNode& sender, std::uint32_t offs)>;

// The selected drawing of a node: a whole entry of DrawingData, or one point of an entry.
struct TDrawingSelection {
  std::size_t entry = 0;
  std::optional<std::size_t> point;
  friend bool operator==(const TDrawingSelection&, const TDrawingSelection&) = default;
};

// What few nodes carry, kept apart so that the many nodes of a long record do not pay for it:
// copies the setters below keep and members kept for owners.
struct TStepNodeExtras {
  TReadDrawingData OnReadDrawingData;  // declared for owners; the node never calls it
  std::string KeyStr;                  // kept for owners; nothing here reads or writes it
  TSqureInt EmotionBoard;              // copy given by SetEMOBoard
  std::string AIStepBuffer;            // copy of AI-step bytes given by SetAISteps
  SingleSqure AIANData;                // copy given by SetANData
};

// Deletes the selected drawing of a list as a node deletes its own (below) and clears the
// selection when something was deleted; the record uses it for the initial position's drawings.
bool DeleteSelectedDrawing(std::vector<TDrawPoint>& drawings, std::optional<TDrawingSelection>& selection);

// One node of a move tree: a move, a pass, a handicap placement or the initial position, with
// what a teacher attaches to it. A line (TSteps) owns its nodes and keeps their links; the node
// owns the variation lines that branch from it. Nodes outside a line (the record's initial node)
// are created directly.
class TStepNode {
 public:
  // A node at (inx, iny) of colour mColor (1 black, 2 white, 0 the initial node); no links.
  TStepNode(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor);
  ~TStepNode();
  TStepNode(const TStepNode&) = delete;
  TStepNode& operator=(const TStepNode&) = delete;

  // Column 1..21 (0 for the initial node and a pass; the stone count of a handicap node).
  [[nodiscard]] std::uint8_t XValue() const { return x_; }
  // Row 1..21, or a row code above 200 (pass, handicap node, markers).
  [[nodiscard]] std::uint8_t YValue() const { return y_; }
  // 1 black, 2 white, 0 the initial node; writers treat everything but 1 as white.
  [[nodiscard]] std::uint8_t GetColor() const { return sColor_; }

  // The previous node of the same line; none for a line's head.
  [[nodiscard]] TStepNode* preNode() const { return preNode_; }
  // The next node of the same line (the main continuation).
  [[nodiscard]] TStepNode* nextNode() const { return nextNode_; }
  // The line that holds the node; none outside a line.
  [[nodiscard]] TSteps* parent() const { return parent_; }
  // The variation lines that branch here; none before the first variation.
  [[nodiscard]] TSubSteps* SubSteps() const { return SubSteps_.get(); }
  // True when the node has at least one variation line.
  [[nodiscard]] bool HasVariations() const;
  // 1-based position in its line; 0 until linked.
  [[nodiscard]] int StepCount() const { return FStepCount_; }

  // True when the node has a comment, a variation line or an audio id.
  [[nodiscard]] bool CheckIfCommentsExists() const;
  // 1 + the number of variation lines when there are any; else 1 with a comment or audio id.
  [[nodiscard]] int GetCommentCount() const;

  // Adds one mark item (kind, column letter, row letter) unless a mark already sits on its point;
  // an empty item clears all marks.
  void SetGraph(std::string_view item);
  // True when a mark sits on the point, given as two letters of either case.
  [[nodiscard]] bool CheckInGraph(std::string_view point) const;
  // True when a mark other than a letter label sits on the point (two letters of either case).
  [[nodiscard]] bool CheckInGraph_EX(std::string_view point) const;
  // Appends a setup-stone item ("B" or "W", column letter, row letter).
  void AddShapeStr(std::string_view item) { ShapeStr += item; }

  // Follows the move given as a column letter and a decimal row (D16) to the next node or to
  // the head of a variation line, making it current there; none when no child is at that point.
  // Raises RecordError when the row is not a number.
  [[nodiscard]] TStepNode* CheckNode(std::string_view step);

  // Sets an emotion mark at 0-based (inX, inY); false, and nothing changed, outside the
  // 19 x 19 mark board.
  [[nodiscard]] bool SetEMOValue(int inX, int inY, std::int32_t inV);
  // Removes every emotion mark.
  void ClearAllEmo() { EmoAniBoard.clear(); }
  // Keeps a square copy of an emotion value board; an empty board changes nothing.
  void SetEMOBoard(const TSqureInt& board);
  // Keeps a square copy of analysis values; an empty board changes nothing.
  void SetANData(const SingleSqure& values);
  // Keeps a copy of AI-step bytes.
  void SetAISteps(std::string_view data) { Extras().AIStepBuffer.assign(data); }
  // The copies kept by SetEMOBoard, SetAISteps and SetANData; empty until given.
  [[nodiscard]] const TSqureInt& EmotionBoard() const;
  [[nodiscard]] std::string_view AIStepBuffer() const;
  [[nodiscard]] const SingleSqure& AIANData() const;
  // The node's extras, made on first use.
  [[nodiscard]] TStepNodeExtras& Extras();

  // Selects a drawing entry or point; only when the node has drawings.
  void SelectDrawing(TDrawingSelection sel) { SelectDrawingOf(DrawingData, sel); }
  // Selects a drawing of a list whose selection the node keeps (the initial node keeps the
  // selection of the record's initial drawings); only when the list has drawings.
  void SelectDrawingOf(const std::vector<TDrawPoint>& drawings, TDrawingSelection sel);
  void UnSelectDrawing() { DrawingSelected_.reset(); }
  [[nodiscard]] const std::optional<TDrawingSelection>& DrawingSelected() const { return DrawingSelected_; }
  // Removes every drawing (and the selection).
  void ClearDrawingData();
  // Deletes the selected entry, or the selected point with the one after it (a two-point entry
  // goes whole). A one-point entry or a selection found nowhere is refused; true when deleted.
  bool DeleteSelectedDrawingPoint();
  // Bytes of the drawings without their int32 counts: the sum of 1 + 8 n over the entries.
  [[nodiscard]] std::size_t DrawDataSize() const;
  // Rebuilds DrawingData from one drawing block's entry bytes (without its length); a block
  // shorter than one entry header changes nothing.
  void GetDrawingDataFromBuffer(std::string_view block);

  std::string GraphStr;        // marks: items of kind (0..5 or a..z), column letter, row letter
  std::string ShapeStr;        // setup stones: items "B"/"W", column letter, row letter
  std::string xuanzeStr;       // choice text of a selection exercise node
  TNodeEndType NodeEnd = TNodeEndType::tneNone;
  std::string chosenPointStr;  // answer points of a choice exercise, two letters each
  std::uint32_t DrawThingsURI = kNoDrawingBlock;  // drawing block offset the node was last read with
  TRequestDataOffs OnRequest;
  std::string AudioStr;   // key in the record's audio store
  std::string AudioLen;   // duration of that recording as text
  std::string EmotionStr; // key in the record's emotion store
  std::string AIStepStr;  // key in the record's AI-step store
  std::string AIANStr;    // key in the record's analysis store
  std::string Comment;     // free text
  std::int32_t Tag = 0;    // 100 marks a trial move played by the board view
  std::uint8_t selfType = 0;  // the record's edit type ordinal, set when the record wires the node
  std::vector<TDrawPoint> DrawingData;  // the node's drawings in drawing order
  TSqureInt EmoAniBoard;   // emotion marks, indexed [column][row], 0-based; empty until the first mark

 private:
  friend class TSteps;

  std::uint8_t x_;
  std::uint8_t y_;
  std::uint8_t sColor_;
  int FStepCount_ = 0;
  TStepNode* preNode_ = nullptr;
  TStepNode* nextNode_ = nullptr;
  TSteps* parent_ = nullptr;
  std::unique_ptr<TSubSteps> SubSteps_;
  std::optional<TDrawingSelection> DrawingSelected_;
  std::unique_ptr<TStepNodeExtras> extras_;
};

}  // namespace qz
