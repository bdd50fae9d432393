#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record/tree/board_common.h"
#include "record/game/ctn_text.h"
#include "record/game/legacy_line_file.h"
#include "record/game/media_stores.h"
#include "record/text/record_text_reader.h"
#include "record/tree/node_text_style.h"
#include "record/game/record_file_format.h"
#include "record/tree/step_node.h"
#include "record/tree/steps.h"
#include "record/tree/sub_steps.h"

namespace qz {

// The edit type of a record, stored in its files and copied into the nodes it wires. A value
// read from a file outside the named ones is kept as it is.
enum class TEditType : std::uint8_t {
  teNormal = 0, teDingShi = 1, teSihuo = 2, teSelection = 3, teSiHuo1 = 4, teBlack = 5, teWhite = 6
};

// The game record: header texts, board size, the initial position (InitStep), the move tree
// (Content, a set of top-level lines) and the current position, with the media stores its
// nodes refer to. It owns the tree and is the only object that moves the current position and
// adds or removes moves for its users; it tells its owner about changes through OnSendOut:
// "0" loaded, "1" move added, "2" move about to be undone, "3" setup stone added, "4" marks
// replaced.
//
// The node text style is fixed at creation: the judging library creates its records with
// TNodeTextStyle::Judging, and every text the record reads or writes (record text, record
// files, path texts, moves appended as text) then uses that style.
//
// The class is implemented in several files: alias_qipu.cpp (life cycle, wiring, queries, record
// text), qipu_navigation.cpp, qipu_traversal.cpp, qipu_editing.cpp, qipu_media.cpp,
// record_file_writer.cpp, record_file_reader.cpp, print_text.cpp and sgf_writer.cpp.
class TAliasQipu {
 public:
  // An empty record on its initial position, with a wired initial node and empty stores.
  explicit TAliasQipu(TNodeTextStyle style = TNodeTextStyle::Record);
  ~TAliasQipu();
  TAliasQipu(const TAliasQipu&) = delete;
  TAliasQipu& operator=(const TAliasQipu&) = delete;

  // ---- life cycle and structure ----

  // Empties the header texts and versions, the initial node and the tree, and returns to the
  // initial position. Board size, edit type, side-file link, initial drawings, the drawing
  // buffer and the media stores stay.
  void ClearAll();
  // The style of every node text the record reads and writes.
  [[nodiscard]] TNodeTextStyle TextStyle() const { return style_; }
  // The top-level lines.
  [[nodiscard]] TSubSteps& Content() { return *Content_; }
  [[nodiscard]] const TSubSteps& Content() const { return *Content_; }
  // The initial node (x = y = 0): setup stones, marks, comment, drawings and media ids of the
  // starting position.
  [[nodiscard]] TStepNode& InitStep() { return *InitStep_; }
  [[nodiscard]] const TStepNode& InitStep() const { return *InitStep_; }
  // The current node, also while the initial position is shown; none on a fresh record.
  [[nodiscard]] TStepNode* CurrentStepNode() const { return CurrentStep_; }
  // The media stores.
  [[nodiscard]] TMediaStores& Media() { return media_; }
  [[nodiscard]] const TMediaStores& Media() const { return media_; }

  // Bounding box of the tree's points; -1 when none.
  [[nodiscard]] int mostLeft() const { return Content_->Box().mostLeft; }
  [[nodiscard]] int mostTop() const { return Content_->Box().mostTop; }
  [[nodiscard]] int mostRight() const { return Content_->Box().mostRight; }
  [[nodiscard]] int mostBottom() const { return Content_->Box().mostBottom; }
  // Node count of the current top-level line as last refreshed by the tree.
  [[nodiscard]] int Count() const { return Content_->CurrentTotalStep(); }
  [[nodiscard]] int CurrentTotalSteps() const { return GetCurrentSteps(); }
  [[nodiscard]] int CommentCount() const { return GetCommentCount(); }
  [[nodiscard]] int CommentIndex() const { return GetCommentIndex(); }

  // ---- record text ----
  //
  // The loaders keep what precedes damage in the text they read, as the record text reader
  // does, and answer with the first damage found (none when everything was read): its place
  // and a message naming the damaged part that the user can be shown.

  // Reads a record text (legacy variation markers rewritten first, in the judging style "[VV]"
  // ones only: "[XX]" is that style's marker move) into a cleared tree; the last
  // node read becomes current, the tree is wired and "0" is sent when a node was read. An empty
  // text changes nothing. A text whose legacy markers are malformed changes nothing and gives
  // a cut at its first marker; the places of other cuts lie in the text given, or in its
  // rewritten form when legacy markers were rewritten. isOnInit stays as it was.
  std::optional<TTextCut> LoadFromString(std::string_view inStr);
  // As LoadFromString without rewriting legacy markers.
  std::optional<TTextCut> LoadFromString_EX(std::string_view inStr);
  // Reads an initial node's text ("I[00" setup stones "]" and tag blocks, what the SGF import
  // gives for a file without stones) into the start position; the tree is left as it was. The
  // cut when a tag block is not closed; RecordError for a drawing offset that is no number.
  std::optional<TTextCut> LoadStartFromString(std::string_view inStr);
  // The record text of the whole tree. Wired nodes with drawings append their blocks to
  // DrawingDataStream and name the offsets.
  [[nodiscard]] std::string GetSGFString();

  // ---- record files (the byte layouts are in record_file_format.h) ----

  // Reads a record file, or an older line file, into the record: the values the file holds are
  // set, a tree read replaces the tree and "0" is sent. Raises RecordError for a file that cannot
  // be read or whose values are damaged; nothing is changed then. A damaged initial-node text
  // ends the load there, a damaged tree text keeps the nodes before the damage: both give the
  // cut (its place within that text).
  std::optional<TTextCut> LoadFromFile(const std::filesystem::path& FileName);
  // As LoadFromFile for the whole content of a memory stream; also accepts version 4000.
  std::optional<TTextCut> LoadFromStream(std::string_view inStream);
  // Writes a record file atomically: SIZE (3000 or 3500) is its version; the media sections
  // follow the text in both, though only 3500 is read back with them. isSGF has no effect.
  // RecordError for another version or when the file cannot be written.
  void SaveToFile(const std::filesystem::path& FileName, std::int32_t SIZE, bool isSGF = false);
  // The bytes SaveToFile writes.
  [[nodiscard]] std::string SaveToBytes(std::int32_t SIZE);
  // Writes a version-2000 file (no player names, no media). RecordError when the text holds a
  // character the ANSI code page lacks.
  void SaveToFile_2000(const std::filesystem::path& FileName);
  // Appends a version-3000 record (no media) to OutStream.
  void SaveToStream(std::string& OutStream);
  // Appends a version-2000 record with the player names to OutStream; RecordError as for
  // SaveToFile_2000.
  void SaveToStream_2000(std::string& OutStream);
  // Appends a version-3000 record of the moves from the start to the current node.
  void SavetoCurrentStream(std::string& OutStream);
  // The print text: eleven header lines, each ended by CR LF, then the main line's bare moves.
  [[nodiscard]] std::string SaveToString();
  // Only the main line's bare moves of the print text.
  [[nodiscard]] std::string SaveToString_EX();

  // ---- SGF ----

  // Writes the record as an SGF file: UTF-8 with a byte-order mark, one game tree whose root
  // carries the board size, the edit type (QZGT), the header texts and the start position, ended
  // by CR LF. A single top-level line continues the root, several are variations of it (the
  // first the main line). An empty record gives the root alone, "(;CA[utf-8]SZ[n]QZGT[t]…)".
  // RecordError when the file cannot be written.
  void SaveToSgfFile(const std::filesystem::path& FileName) const;
  // The same SGF text without the edit type and the final line break.
  [[nodiscard]] std::string SaveToSGFString() const;

  // ---- navigation ----

  // Moves the current node by code: -1 top of the tree, -2 back, -3 forward, -4 head of the
  // line, -5 end of the line, -6 ten forward, -7 ten back; other codes and a record without a
  // current node change nothing. A step back from the first move of a top-level line reaches the
  // initial position (the current node stays), and a step forward from there that first move.
  void GotoStep(int index);
  // Makes inStep the current node and every line on its way to the top current in its set.
  void SetCurrentStep(TStepNode* inStep);
  // The inCount-th node (1-based) of the current top-level line, made current; none on the
  // initial position or when there is no such node.
  TStepNode* GetCurrentStepNode(int inCount);
  // Content's switches; the switched-to line's current node becomes current.
  bool SwitchToMain();
  bool SwitchToMainSolve();
  bool SwitchToRef();
  bool SwitchToNextRef();
  bool SwitchToPreRef();
  bool SwitchToRefNum(int inNum);
  // The next (previous) node with a comment, variation or audio in traversal order becomes
  // current; false when there is none or no current node.
  bool GotoNextComment();
  bool GotoPreComment();
  // The path text from the top to the current node; NotRecV false puts the current node's own
  // line part in braces (dropped again when that line is a top-level line). Empty on the
  // initial position or without a current node.
  [[nodiscard]] std::string GetToCurrent(bool NotRecV) const;
  [[nodiscard]] std::string GetToCurrentWithComment(bool NotRecV) const;

  // ---- queries ----

  // The current node; none while the initial position is shown.
  [[nodiscard]] TStepNode* GetCurrentStep() const;
  // Node count of the current top-level line; 0 on the initial position or without one.
  [[nodiscard]] int GetTotalSteps() const;
  // 1-based position of that line's current node; 0 likewise.
  [[nodiscard]] int GetCurrentSteps() const;
  // Positions of the current node in every line of its path, outermost first, "12-3-2"; empty
  // without a current node.
  [[nodiscard]] std::string GetCurrentStepCountInfo() const;
  // Colour of the current node; 0 without one.
  [[nodiscard]] int GetCurrentColor() const;
  // As GetCurrentColor, but a node with setup stones gives the colour of its last stone.
  [[nodiscard]] int GetCurrentColor_New() const;
  // Colour of the node after the current one; -1 when there is none.
  [[nodiscard]] int GetNextColor() const;
  // Colour of the last move appended as text to the current top-level line; 0 without one.
  [[nodiscard]] int GetLastColor() const;
  // Colour of the second node of the top-level line; -1 without one.
  [[nodiscard]] int GetFirstColor();
  // Texts of the shown node (the initial node while it is shown); empty without one.
  [[nodiscard]] std::string GetCurrentComment() const;
  [[nodiscard]] std::string GetCurrentGraph() const;
  [[nodiscard]] std::string getChosenPoint() const;
  [[nodiscard]] std::string GetCurrentXuanze() const;
  // Verdict of the current node; tneNone on the initial position or without one.
  [[nodiscard]] TNodeEndType GetCurrentEndType() const;
  // True when the current node lies in a variation line.
  [[nodiscard]] bool checkIfInBranch() const;
  // True when the first node of the current node's top-level line has setup stones.
  [[nodiscard]] bool CheckFirstIsShape() const;
  // Sum of the comment counts of the current node's top-level line; 0 without a current node.
  [[nodiscard]] int GetCommentCount() const;
  // Number of nodes with comments from the current node backwards in traversal order; 0
  // without a current node.
  [[nodiscard]] int GetCommentIndex() const;
  // "1" when the shown node's emotion mark at 0-based (inX, inY) is above 0, else empty.
  [[nodiscard]] std::string GetEmoByPosition(int inX, int inY) const;
  [[nodiscard]] int GetRefNum();
  [[nodiscard]] std::string GetRefZhengjie();
  bool DeleteRefNum(int inNum);
  // The bare text of the first node of the current node's top-level line, which is left at that
  // node (isOnInit false); the current node stays. Empty without a current node.
  [[nodiscard]] std::string GetXing();
  // The bare path texts, each followed by "`", of every solution leaf (tneSolve without a next
  // node) reached from the current node's top-level line. Empty without a current node.
  [[nodiscard]] std::string GetJie();
  // The part of GetJie below rootNode's variations.
  [[nodiscard]] std::string GetJieString(TStepNode* rootNode);
  // True when the exercise tree of the current node's top-level line has answer points at its
  // first node or a verdict at every leaf; false without a current node.
  [[nodiscard]] bool CheckAllStepsHasAns();
  // Marks the leaves without a verdict right (tneSolve) when their colour is inColor's side
  // (1 black, any other white) and wrong (tneError) otherwise, and adds the path to the first
  // right leaf as a main solution line. Nothing without a current node.
  void FillAnsWithColor(std::uint8_t inColor);

  // ---- editing ----

  // Adds a move after the current node (a variation when it has a continuation); it becomes
  // current, "1" is sent. None when the tree refuses the move.
  TStepNode* AddStep(std::uint8_t inx, std::uint8_t iny, std::uint8_t mColor);
  // Appends a move text at the end of the current top-level line; it becomes current (unless
  // QipuForPlay and there is a current node), "1" is sent. None for text that is no move.
  TStepNode* AddToLast(std::string_view inStr);
  // Appends a move text without moving the current node or sending a message.
  TStepNode* JustAddToLast(std::string_view inStr);
  // Takes back the current node when it ends its line ("2" is sent first); false otherwise. On
  // the initial position it clears the initial drawings and marks and returns false.
  bool Undo();
  // Removes every node after the current node of its line; true.
  bool UndoToCurrent();
  // Removes the current node's line from its end back to the node it branches from (a top-level
  // line goes whole); 0.
  int DeleteCurrentSub_New();
  // Makes inNode current and moves to the end of its line; the number of nodes moved past.
  int DeleteCurrentSub(TStepNode* inNode);
  // Adds a main solution (reference) line starting with a copy of the main line's first move.
  void CreateMainSolve();
  void CreateRef();
  // Appends a setup stone (inColor 1 black, else white) to the shown node; "3" is sent. A point
  // beyond 21 lines is ignored.
  void AddCurrentShape(std::uint8_t inx, std::uint8_t iny, std::uint8_t inColor);
  // Adds a mark item to the shown node (an empty item clears its marks); "4" is sent.
  void AddCurrentGraph(std::string_view inGraph);
  // Sets the shown node's comment.
  void AddCurrentComment(std::string_view inStr);
  // Sets an emotion mark of the shown node at 0-based (inX, inY).
  void AddCurrentEmo(int inX, int inY, std::int32_t inValue);
  // Clears the shown node's emotion mark at a point given as two point letters.
  void DeleteAEmo(std::string_view inStr);
  // Starts a drawing of the given kind on the shown position (at most one line, circle and
  // rectangle entry; any number of free-hand strokes).
  void SetCurrentStepDrawMethod(TDrawingType inType);
  // Appends a point to the first drawing of kind Dms.
  void SetCurrentStepDrawPoint(TDrawingType Dms, TRealPoint inPoint);
  // Replaces the points of the last free-hand stroke (Dms must be tdFree).
  void SetCurrentStepDrawPoint(TDrawingType Dms, std::span<const TRealPoint> inPoints);
  // Selects an initial drawing (entry or point); InitStep keeps the selection. Nothing without
  // initial drawings.
  void SelectInitDrawing(TDrawingSelection sel) { InitStep_->SelectDrawingOf(InitDrawing, sel); }
  // Deletes the initial drawing selected through InitStep's selection.
  void DeleteSelectedDrawingPoint();

  // ---- media of the current node (never the initial node; nothing without a current node) ----

  // Stores a copy of the audio bytes with their extension (lower-cased) and duration text under
  // the node's audio id (a new one when it has none); empty bytes change nothing.
  void AddAudioStraemToCurrentStep(std::string_view ASrcStream, std::string_view AType,
                                   std::string_view ADurationStr);
  // Stores the matrix under the node's emotion id (a new one when it has none).
  void AddEmotionStreamToCurrentStep(const TSqureInt& ASqureInt);
  // Stores a copy of the bytes under the node's AI-step id; empty bytes change nothing.
  void AddAIStepStreamToCurrentStep(std::string_view ASrcStream);
  // Stores the matrix under the node's analysis id.
  void AddAIANStreamToCurrentStep(const SingleSqure& ASingleSqure);
  // The node's audio: its extension and bytes (owned by the store), or "nil" and none.
  [[nodiscard]] std::pair<std::string, const std::string*> GetCurrentAudioStream() const;
  // The node's emotion matrix, or an empty one.
  [[nodiscard]] TSqureInt GetCurrentEmotion() const;
  // The node's AI-step bytes (owned by the store), or none.
  [[nodiscard]] const std::string* GetCurrentAIStepStream() const;
  // The node's analysis matrix, or an empty one.
  [[nodiscard]] SingleSqure GetCurrentAIAN() const;
  // Remove the node's entry of that kind and clear its id (audio also its duration).
  void DelAudioFromCurrentStep();
  void DelEmotionFromCurrentStep();
  void DelAIStepFromCurrentStep();
  void DelAIANFromCurrentStep();
  // Writes the audio stored under AId to AFileName followed by its extension; nothing for an
  // unknown id. RecordError when the file cannot be written.
  void OutputAudioToFile(const std::string& AFileName, std::string_view AId) const;
  // OutputAudioToFile for the current node's audio id.
  void OutPutCurrentAudioToFile(const std::string& AFileName) const;
  // Appends the store's section to the stream (nothing for an empty store).
  void SaveAudioDataToStream(std::string& ADesStream) const;
  void SaveEmotionDataToStream(std::string& ADesStream) const;
  void SaveAIStepDataToStream(std::string& ADesStream) const;
  void SaveAIANDataToStream(std::string& ADesStream) const;
  // Release every entry of the store.
  void RealeaseAudioStreams() { media_.Audio.Clear(); }
  void RealeaseEmotionStreams() { media_.Emotion.Clear(); }
  void RealeaseAIStepStreams() { media_.AIStep.Clear(); }
  void RealeaseAIANStreams() { media_.AIAN.Clear(); }

  // ---- declared for callers, without effect ----

  [[nodiscard]] std::string GetCapInfo() const { return {}; }
  void SetCapInfo(std::string_view, int, int) {}
  void SaveCurrentToStream(std::string&) {}
  TStepNode* AddStep(std::uint8_t /*inx*/, std::uint8_t /*iny*/, std::uint8_t /*mColor*/, TStepNode* /*CNode*/) {
    return nullptr;
  }

  // ---- fields ----

  TSendOut OnSendOut;  // the owner's notice callback; skipped when unset
  std::string DrawingDataStream;  // drawing blocks: filled while the record is written, kept after a load
  std::string MatchTime, WPlayer, BPlayer, WRank, BRank, MatchLocation, MatchName, CommentBy, CopyRight,
      MatchResult;  // header texts; the ranks are kept for owners and stored nowhere
  std::uint8_t MainVersion = 0;
  std::uint8_t MinorVersion = 0;
  int BoardSize = 0;  // board side; 0 until an owner or a loaded file sets it
  std::vector<TDrawPoint> InitDrawing;  // drawings made while the initial position is shown
  bool isOnInit = true;  // true while the initial position is the shown position
  std::string RefDataURL;  // the drawing side-file name a file carried; "#" means none
  TEditType QipuType = TEditType::teNormal;
  bool QipuForPlay = false;  // AddToLast keeps the current node when set
  std::size_t MostMoves = kMostRecordMoves;  // the most nodes a record text or file read in adds

 private:
  // Reads record-file bytes (the legacy line form when no known version leads them).
  std::optional<TTextCut> LoadRecordBytes(std::string_view bytes, bool acceptVersion4000);
  // Applies a taken-apart record file; its values are checked before anything changes.
  std::optional<TTextCut> ApplyRecordFile(TRecordFileParts parts);
  std::optional<TTextCut> ApplyLegacyFile(const TLegacyLineFile& file);
  // Reads an initial node's text into InitStep; the cut when a tag block was cut off.
  std::optional<TTextCut> ApplyInitNodeText(std::string_view text);
  // The record file bytes of a layout (drawing blocks collected while the text is built).
  [[nodiscard]] std::string RecordFileBytes(std::int32_t version, TCtnHeaderForm form, TCtnEncoding encoding,
                                            bool currentOnly, bool withMedia);
  [[nodiscard]] TCtnHeader CtnHeader() const;

  // Sets the node's drawing request to AppendNodeDrawingData.
  void Wire(TStepNode& node);
  // Wires every node of every line of a set, and below them; loaders also set the edit type.
  void WireSet(TSubSteps& set, bool withEditType);
  void WireLine(TSteps& line, bool withEditType);
  // Appends the node's drawing block to DrawingDataStream; its offset, or 1 without drawings.
  std::uint32_t AppendNodeDrawingData(const TStepNode& node);
  // Reads a record text into the cleared tree and wires it; "0" when a node was read.
  std::optional<TTextCut> ReadTree(std::string_view text);
  // The cut of a text whose legacy variation markers are malformed: at its first marker's node.
  [[nodiscard]] static TTextCut MalformedMarkersCut(std::string_view text);
  void Send(std::string message);
  // The node whose texts the queries read: the initial node while it is shown, else the current
  // node (none without one).
  [[nodiscard]] TStepNode* ShownNode() const;
  // The node the editors change: the initial node while it is shown or without a current node.
  [[nodiscard]] TStepNode& EditNode();
  // The first node of the current node's top-level line; none without a current node.
  [[nodiscard]] TStepNode* TopLineHead() const;
  // The drawings the drawing editors address.
  [[nodiscard]] std::vector<TDrawPoint>& DrawTarget();
  // After a switch of Content: the current line's current node becomes current; returns result.
  bool FollowSwitch(bool result);
  // Makes node current and its line's current node (a GotoStep move).
  void MoveTo(TStepNode* node);
  // After a move was added by the tree: it becomes current when makeCurrent, the record leaves
  // its initial position, "1" is sent and the node is wired. Passes none through.
  TStepNode* TakeAddedMove(TStepNode* node, bool makeCurrent);
  // Moves to the first node with comments in the walk given by step.
  bool GotoComment(TStepNode* (*step)(const TStepNode&));
  // A text field of the shown node; empty without one.
  [[nodiscard]] std::string ShownText(std::string TStepNode::*field) const;
  // Adds a main solution line holding the path from the top to leaf.
  void AddSolutionLine(const TStepNode& leaf);
  // GetJie's handling of the nodes of one line from node to its end.
  void CollectJie(TStepNode* node, std::string& out);

  TNodeTextStyle style_;
  std::unique_ptr<TStepNode> InitStep_;
  std::unique_ptr<TSubSteps> Content_;
  TStepNode* CurrentStep_ = nullptr;
  TMediaStores media_;
};

}  // namespace qz
