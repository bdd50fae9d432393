#pragma once
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boardview/board_view_host.h"
#include "boardview/frames/frame_record.h"
#include "boardview/mem_image_node.h"
#include "boardview/position_history.h"
#include "boardview/view_rules_board.h"
#include "record/game/alias_qipu.h"
#include "record/rules/numeric_board.h"

namespace qz {

// A picture the view lays over the board (an effect frame, an area marker, a chosen-point
// label), kept as data so that whoever draws the view shows it and tests can inspect it.
struct PictureChild {
  QRectF Box;            // position and size in the view's pixels
  bool Visible = false;
  bool HitTest = true;   // whether it takes pointer input
  QImage Picture;
};

// The part of a board view that the full view and the record chooser's preview board share:
// the attached record and the rules board that shows one of its positions, the move numbers,
// the shapes kept for the repetition question, the captured-stone counts and their commands,
// and dead-stone marking with the area count. The two views differ in how they compare
// repeated shapes and whether navigation rebuilds the stored shapes (Policy).
//
// The record is the truth: every navigation replays the path from the top of the tree onto an
// empty rules board. Operations that need a record do nothing without one.
//
// Implemented in board_core.cpp (properties, messages), board_core_navigation.cpp,
// board_core_paths.cpp and board_core_dead_stones.cpp.
class BoardCore {
 public:
  // What differs between the views that share this core.
  struct Policy {
    RepetitionPolicy repetition = RepetitionPolicy::SecondLast;
    bool shapesOnNavigation = true;  // navigation rebuilds the stored shapes along the path
  };

  // A 19-line view without record, surface or command sink.
  explicit BoardCore(Policy policy);
  virtual ~BoardCore();
  BoardCore(const BoardCore&) = delete;
  BoardCore& operator=(const BoardCore&) = delete;

  // ---- attachment ----

  TAliasQipu* pu = nullptr;  // the record shown; set and owned by the host
  TSendOut OnSendOut;        // sink of every command; unset: nothing is sent
  // The drawing side; none (the default) draws nothing. Not owned.
  void SetSurface(BoardSurface* surface) { surface_ = surface; }
  [[nodiscard]] BoardSurface* Surface() const { return surface_; }

  // ---- properties ----

  [[nodiscard]] int BoardSize() const { return FBoardSize; }
  // Captured black and white stones; a new value is stored and sent ("BLACKD "/"WHITED " + n).
  [[nodiscard]] int BlackDead() const { return FBlackDead; }
  void SetBlackDead(int value);
  [[nodiscard]] int WhiteDead() const { return FWhiteDead; }
  void SetWhiteDead(int value);
  // Move numbers shown; turning them on numbers the current line up to the current node.
  [[nodiscard]] bool WriteCount() const { return FWriteCount; }
  void SetWriteCount(bool value);
  // Navigation numbers the whole path from the top instead of the current line.
  [[nodiscard]] bool ContinueCount() const { return FContinueCount; }
  void SetContinueCount(bool value) { FContinueCount = value; }
  // Navigation numbers only the current run of trial moves.
  [[nodiscard]] bool WriteNewMode() const { return FWriteNewMode; }
  void SetWriteNewMode(bool value) { FWriteNewMode = value; }
  // The host's board type; taBTCalc is dead-stone marking, taBTLocal shows the point indicator.
  [[nodiscard]] TAliasBoardType BoardType() const { return FBoardType; }
  void SetBoardType(TAliasBoardType value);
  // Branch letters get a red disc.
  [[nodiscard]] bool IsShowBranch() const { return FIsShowBranch; }
  void SetIsShowBranch(bool value);

  // ---- the shown position ----

  [[nodiscard]] const ViewRulesBoard& RulesBoard() const { return *selfBoard; }
  [[nodiscard]] ViewRulesBoard& RulesBoard() { return *selfBoard; }
  [[nodiscard]] const TNewNumericBoard& NumericBoard() const { return NewNumericBoard; }
  // The position shown before the latest change.
  [[nodiscard]] const TSqureBoard& BoardForDraw() const { return Board_For_Draw; }
  // The stored shapes (BoardShapeString).
  [[nodiscard]] const PositionHistory& BoardShapeString() const { return history_; }

  // ---- navigation (the step codes of TAliasQipu::GotoStep) ----

  // Moves the record and shows the result; sends "1" when the position changed and "99" when
  // a step forward (-3) reached the end of the line.
  void GotoStep(int index);
  // Takes back the record's last move and shows the path again; false when the record refused
  // or the initial position was reached.
  bool Undo();
  // Loads a record text into the record (when not blank) and goes to the end of its line; the
  // damage that cut the text short, when there was one (TAliasQipu::LoadFromString).
  std::optional<TTextCut> LoadFromString(std::string_view inStr);
  // The record's print text; empty without a record.
  [[nodiscard]] std::string SaveToString();
  // Sets the comment of the record's current node, when it has one.
  void SetComment(std::string_view inStr);

  // Plays one node text of a path onto the rules board: its move or marker, the colour to play,
  // then its setup stones. index only counts the nodes for messages.
  void PlayNodeText(std::string_view text, int index);
  // Plays a 1-based point (or a marker row 250..253 as it is) on the replay path; points
  // without a coordinate are left out.
  void PlaceOnRulesBoard(int x, int y, std::uint8_t colour);
  // Places a setup stone at the 0-based on-board point on the rules board and in the record's
  // shown node; false, and nothing changed, without a record or off the board.
  bool AddShapeStone(int x, int y, std::uint8_t colour);

  // The shape text of the rules board.
  [[nodiscard]] std::string getCurrentBoardShape() const { return BoardShapeText(*selfBoard); }
  // Stores a shape unless it equals the last one stored.
  void AddBoardShapeString(std::string inStr) { history_.AddUnlessLast(std::move(inStr)); }
  // The index of the stored shape that shape repeats, by the view's policy.
  [[nodiscard]] std::optional<int> CheckRepetition(std::string_view shape) const {
    return history_.FindRepetition(shape);
  }
  // The rules board's colour to play: 1 black, 2 white.
  [[nodiscard]] int GetCurrentColor() const { return selfBoard->CurrentColor; }
  // Shows or hides the point indicator; redraws.
  void ShowIndicator(bool ins);
  // Clears the move numbers; redraws.
  void AliasClear();

  // ---- positions set up from path texts (board_core_paths.cpp) ----

  // Sets the rules board up from a path text: moves ("B[DD];"), optionally with the part to
  // number between "{" and "}" ("B[DD];{W[EE];}"); tag blocks are left out. A text already set
  // up is not played again, one that extends it only from where it differs, and the first one
  // ever set up is memorised (PositionMemo). A text whose moves before the "{" are not whole
  // six-character moves changes nothing. WriteCount and CountStart keep their values; a move
  // that cannot be played is told the user and ends the replay. True when the text was the one
  // set up (or empty with nothing set up): the caller then draws the play-back marks and drawings.
  bool SetUpFromPathText(std::string_view Ps);
  // Restores the memorised position of key onto the rules board; none when it holds another.
  TMemImageNode* PositionMemo(std::string_view key);
  // Redraws once with the rules board's area marking shown (a back buffer keeps it); BlackMu and
  // WhiteMu receive the area counts.
  void DrawOutArea(int& BlackMu, int& WhiteMu);

  std::string OldPuStr;                  // the path text last set up
  std::vector<TMemImageNode> AllImages;  // position memo (one entry)
  TSqureBoard OldPuBoard;  // the position OldPuStr set up, to tell whether it is still shown
  TSqureBoard tmpSqure;    // the area marking while DrawOutArea redraws
  bool OutArea = false;    // the drawing side shows tmpSqure's area marks

  // ---- frame records (board_core_frames.cpp) ----

  // Appends the frame of what the view shows, with the host's time stamp, to OutStream;
  // IndexStorage receives OutStream's size before. Nothing without a record; FrameError, and
  // nothing written, for a board above 19 lines, which a frame cannot hold.
  void WriteFrameImageToStream(std::uint32_t TimeStamp, std::string& OutStream, std::int64_t& IndexStorage);
  // The rules board's position as one packed board (with its size marker below 19 lines);
  // FrameError above 19 lines.
  virtual void writeBoardToImage(TSelfDefinedData& theImage) const;
  // The move numbers when they are shown.
  [[nodiscard]] virtual std::optional<frames::FrameCounts> writeCountNumToImage() const;

  // The drawing being made with the drawing tool (none without a tool or a free-hand stroke).
  [[nodiscard]] frames::FrameDrawing writeDSToImage() const;
  // The drawings, and the marks and choice letters, of the current move (of the initial position
  // when there is none); empty without a record.
  [[nodiscard]] std::vector<TDrawPoint> writePointsToImage() const;
  [[nodiscard]] std::vector<frames::FrameMark> writeGraphToImage() const;
  // Every numbered point with its number less CountStart (0 at or below it); with lastOnly only
  // the last move keeps its number.
  [[nodiscard]] frames::FrameCounts MoveNumberEntries(bool lastOnly) const;
  // The pixel position of a point text: column letter, then a row letter or a decimal row.
  void GetSPosition(std::string_view inStr, QPoint& sPosition) const;

  float stepSize = 0;   // cell size in pixels
  float realwidth = 0;  // side of the square drawing area, as last measured
  TDrawingType DrawingType = TDrawingType::tdNothing;  // drawing tool
  TRealPoint MouseRealPos;           // drawing positions as fractions of the width
  TRealPoint MouseDownPos;
  std::vector<TRealPoint> FSegment;  // the free-hand stroke being drawn

  // ---- the rules board's messages ----

  // Answers a message of the rules board in place: "23 " keeps the capture list, "22 " adds to
  // the captured-stone counts, "6" is answered "OK " + index for a repeated shape.
  void HandleRulesMessage(std::string& Msg);

  // ---- dead stones and counting ----

  // The host's answer to "STONE "/"UNDOR " (xy, two point letters): theway 0 puts back every
  // dead group, 1 marks the group at xy dead, 2 puts back the group at xy; the captured-stone
  // counts follow and "CALCCH " with the area counts is sent.
  void DoRemove(std::uint8_t theway, std::string_view inStep);
  // Removes the group at a point given as column letter and decimal row (D16); its group count
  // (+1000 for black), 0 for none.
  int RemoveDead(std::string_view inStep);
  // Put back the newest dead group, the oldest one holding inStr (a point item such as D4;),
  // or every one ("black$white" stones, empty when none).
  int UndoRemove();
  int UndoRemove(const std::string& inStr);
  std::string UndoRemoveAll();
  // True when dead groups are marked.
  [[nodiscard]] bool CanUnRemove() const { return !selfBoard->RemovedString.empty(); }
  // The area of each colour with the dead groups removed.
  void CountArea(int& BlackMu, int& WhiteMu) const;
  // One head per chain (GetGroupHeads) among the points of inStr (two letters each) that hold a
  // stone: method 1 of the black ones, 2 of the white ones, otherwise black then white.
  [[nodiscard]] std::string setDeadString(std::string_view inStr, int method) const;

  // ---- state read and set by hosts ----

  std::string CurrentDeadString;  // points captured by the last move played (D4;D5;)
  int CountStart = 0;             // subtracted from every move number shown
  bool isPlaying = false;         // play mode: the last move played is kept in LastStepX/Y
  int LastStepX = 0;
  int LastStepY = 0;
  bool isshowIndicator = true;
  TAliasBoardType OriBoardType = TAliasBoardType::taBTNothing;  // the type before taBTCalc
  std::map<std::string, PictureChild> AllAreas;  // area markers by name "area_" + i + "_" + j

 protected:
  // Sends a command when a sink is set.
  void Send(std::string command);
  // The view's redraw.
  void Redraw();
  // Gives the view an empty n-line rules board (its messages answered here), move numbers and
  // drawing board; the record is not touched. Pre-condition: 1 <= n <= 21.
  void ResetPositionBoards(int n);
  // Keeps the shown position as the one shown before the change to come.
  void KeepBoardForDraw() { selfBoard->CopyOutBoard(Board_For_Draw); }
  // Plays a path text from the top onto an empty rules board; with recordShapes the shape after
  // every node is stored. The counts of captured stones start again from 0.
  void ReplayPath(std::string_view path, bool recordShapes);
  // The path text to the record's current node. Pre-condition: a record.
  [[nodiscard]] std::string PathToCurrent() const { return pu->GetToCurrent(true); }
  // Numbers the moves after a move in the record, as the numbering modes say.
  void Renumber(const TStepNode* current);
  // The node the tools change: the current node, else the record's initial node.
  // Pre-condition: a record.
  [[nodiscard]] TStepNode& ToolNode() const;
  // The mark, label and drawing tools at the point xy (two point letters) on the tool node:
  // 4 the next free letter label (after z none, or a again with wrapAfterZ), 5..10 the mark
  // kinds "0".."5", 11..13 a line, circle or rectangle from MouseDownPos to MouseRealPos, 14 the
  // free-hand stroke FSegment (of 4 points at least) ending at MouseRealPos; then redraws.
  // Whether the record changed; nullopt for another method. Pre-condition: a record.
  std::optional<bool> ApplyMarkTool(std::uint8_t method, std::string_view xy, bool wrapAfterZ);
  // The marks part of the host's answer to "deletegraph ": "allgraph" clears the tool node's
  // marks, a point (two point letters) removes its first mark there. Pre-condition: a record.
  void DeleteMarkOn(std::string_view point);
  // Makes the continuation of the current node at a point (column letter, decimal row) current
  // and shows it; false when there is none.
  bool MoveToContinuation(std::string_view point);
  // Whether a repeated shape may refuse a move ("6" is answered).
  [[nodiscard]] virtual bool AnswersRepetition() const { return true; }
  // Tells the user of a failure; the views show it in their message box (here: nothing).
  virtual void TellUser(const std::string& /*message*/) const {}

  std::unique_ptr<ViewRulesBoard> selfBoard;
  TNewNumericBoard NewNumericBoard{19};
  TSqureBoard Board_For_Draw;
  PositionHistory history_;
  int FBoardSize = 19;
  int FBlackDead = 0;
  int FWhiteDead = 0;
  bool FWriteCount = false;
  bool FContinueCount = false;
  bool FWriteNewMode = false;
  bool FIsShowBranch = false;
  TAliasBoardType FBoardType = TAliasBoardType::taBTNULL;

 private:
  // Adds the number written in text to a captured-stone count.
  void AddCaptured(std::string_view count, bool white);

  Policy policy_;
  BoardSurface* surface_ = nullptr;
};

}  // namespace qz
