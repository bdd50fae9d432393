#pragma once
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boardview/board_core.h"
#include "boardview/board_geometry.h"
#include "boardview/board_view_host.h"
#include "boardview/frames/frame_record.h"
#include "boardview/mem_image_node.h"
#include "boardview/overlay_boards.h"
#include "boardview/picture_set.h"

namespace qz::vg_board {

// The event type of OnRequesStone (emotion grade, colour, picture to fill); the view keeps it
// for hosts and never raises it.
using TRequestGraph = std::function<void(int EMO, std::uint8_t TheColor, QImage& theG)>;

// The message of a print that failed.
inline constexpr std::string_view kPrintFailed = "打印机未正确配置,打印失败!";
// QZ_BOARD_PRINT_LOCATION: the match location the view's print writes into the record.
[[nodiscard]] std::string BoardPrintLocation();

using qz::KeyModifiers;
using qz::PointerButton;

// One suggested move: 0-based column and row, and its weight.
struct TAIStepIn {
  std::uint8_t X = 0;
  std::uint8_t Y = 0;
  float TheValue = 0;
};

// The Go board view. It shows a position of the game record a host attaches (pu), replays it on
// its rules board whenever the record moves, and talks to the host by text: every user action
// becomes a command through OnSendOut ("STEP " + xy for a proposed move), and the host answers
// by calling the view (ReceiveStep with the move text). It keeps the settings, modes, pictures
// and overlay boards that its drawing side reads.
//
// No widget lives here: drawing goes to a BoardSurface, timers and the host's buttons come in
// through the interfaces of board_view_host.h, and pointer input arrives as pixel-level calls
// (MouseMove, MouseUp, ...) or point-level ones (IndicatorClick) from the widget adaptor.
//
// Implemented in board_view_model.cpp (construction, properties, pictures),
// board_view_navigation.cpp (host answers, overlays, clearing), board_view_effects.cpp,
// board_view_clicks.cpp, board_view_teaching.cpp, board_view_pointer.cpp,
// board_view_indicators.cpp (the host's buttons, taps), board_view_tools.cpp,
// board_view_menu.cpp and board_view_queries.cpp.
class TvgWQBoard : public BoardCore {
 public:
  // A 19-line view of width x height pixels; its timers come from services (ManualBoardTimer
  // when unset).
  explicit TvgWQBoard(float width = 0, float height = 0, BoardViewServices services = {});
  ~TvgWQBoard() override;

  // ---- control size ----

  [[nodiscard]] float Width() const { return width_; }
  [[nodiscard]] float Height() const { return height_; }
  // Stores the control's size in pixels; the drawing side follows with its Resize.
  void SetControlSize(float width, float height);
  // The point layout in force (cell stepSize, coordinates by ShowCor).
  [[nodiscard]] BoardGeometry Geometry() const { return {stepSize, FShowCor}; }

  // ---- properties ----

  // Makes the view an n-line board: empty position, new move numbers, indicator on the centre
  // point; the record is not touched. BoardViewError, and nothing changed, outside 1..21.
  void SetBoardSize(int Value);
  // Coordinates drawn; the cell size follows at the next resize or size change.
  [[nodiscard]] bool ShowCor() const { return FShowCor; }
  void SetShowCor(bool value) { FShowCor = value; }
  // Stone set (first character) and board picture number (second character, a digit).
  // BoardViewError, and nothing changed, for a text that is not of that form.
  [[nodiscard]] const std::string& QiziType() const { return FQiziType; }
  void SetQiziType(std::string_view value);
  void SetQiziAndBoardtype(std::string_view value) { SetQiziType(value); }
  [[nodiscard]] int BoardImgType() const { return FBoardImgType; }
  // Non-zero draws stones with emotion pictures.
  [[nodiscard]] std::uint8_t EMOType() const { return FEMOType; }
  void SetEMOType(std::uint8_t value);
  // Every change renders into a back buffer that painting copies.
  [[nodiscard]] bool DoubleBuffer() const { return FDoubleBuffer; }
  void SetDoubleBuffer(bool value);
  // Move numbers: 0 as WriteCount says, 1 every move, 2 only the last move; above 2 ignored.
  [[nodiscard]] std::uint8_t WriteCountType() const { return FWriteCountType; }
  void SetWriteCountType(std::uint8_t value);
  // The point under the pointer (1-based), -1 when none.
  [[nodiscard]] int IndicatorX() const { return CurX; }
  [[nodiscard]] int IndicatorY() const { return CurY; }

  bool DatMode = false;        // pictures come from the picture packages
  // The board and stone pictures are read and the board picture made when the view is next
  // rendered, not when they are set: SetBoardBackgroud(n) and SetQiZiBackgroud(n) keep their
  // number and BuildBoardBitmap only marks the board picture to be made. A view that is never
  // drawn (a handout page only listed) reads none of its pictures.
  bool DeferPictures = false;
  bool DefineResMode = false;  // the board picture a host gave survives rebuilds
  int BoardValue = 2;          // board picture number in "boardPics.dat"
  int qiziValue = 3;           // stone picture number in "qiziPics.dat"
  std::uint8_t DrawType = 1;   // 0 paints nothing, 1 at the control's size, 2 at the stone pictures'
  std::string BoardFontFamily = "Arial";  // font of labels and branch letters
  TRequestGraph OnRequesStone;            // kept for hosts; never raised

  // ---- pictures ----

  PictureSet Pictures;  // stone, board, emotion, warning and light pictures
  QImage qipanBmp;  // the board picture: background, coordinates, star points
  // Draws with the host's stone pictures, which must outlive their use here.
  void SetQiBuffer(const QImage* WB, const QImage* BB);
  // Copies a picture into the view's own black (white) stone and draws with it.
  void SetBlackQiziBackground(const QImage& ABmp);
  void SetWhiteQiziBackground(const QImage& ABmp);
  // With DatMode and "qiziPics.dat" present: the stones "hei" + n + ".png" and "bai" + n +
  // ".png" become the view's own and are drawn (ReadStonePictures). With DeferPictures the
  // number is kept and they are read at the next render. No redraw.
  void SetQiZiBackgroud(int AValue);
  // With DatMode and "qiziPics.dat" readable: reads the stones of set n as SetQiZiBackgroud
  // says, now. Errors are swallowed (a damaged package keeps the stones and the number held).
  void ReadStonePictures(int AValue);
  // With DatMode and "boardPics.dat" present: the board picture n + ".jpg" fills the board
  // picture (with DeferPictures, at the next render). Errors are swallowed; no redraw.
  void SetBoardBackgroud(int AValue);
  // A host's picture fills the board picture and is kept as FBoadBitmap. No redraw.
  void SetBoardBackgroud(const QImage& ABmp);
  // Emotion stone pictures from a folder (only when DrawType is 1); a missing file gives an
  // empty picture.
  void LoadEMOImg(const std::filesystem::path& inPath);
  // Warning pictures from a folder; BoardViewError at the first missing one (earlier ones stay).
  void LoadWarnImg(const std::filesystem::path& inPath);
  // Light and answer pictures from a folder; a missing file keeps the picture held.
  void LoadLightsImg(const std::filesystem::path& inPath);
  // Opens a stone package in place of the one held: DrawType becomes 2 and the stone pictures of
  // the current size bucket are loaded (LoadStoneSet). A missing file leaves the view without a
  // package; BoardViewError, and the package held kept, for a file that is no package.
  void reLoadStone(const std::filesystem::path& inPath);

  // ---- the host's answers ----

  // Plays the host's answer to a proposed move, a move text such as "B[DD]": at the end of the
  // top-level line (or on the initial position) it is appended and shown, with shouldCheck it
  // becomes the check point; in play mode it is appended without leaving the shown position;
  // elsewhere it becomes a variation and is shown. Texts that are no move of this board are
  // ignored, as is everything without a record.
  void ReceiveStep(std::string_view inStr, bool shouldCheck);
  // As ReceiveStep without check point, marking the new node as a trial move.
  void ReceiveStepEx(std::string_view inStr);
  // Removes the current variation and shows what is left.
  void DeleteCurrentSub_New();
  // Rebuilds the board picture and shows the position again.
  void refreshBoard();

  // ---- overlays (an empty input changes nothing) ----

  OverlayBoards Overlays;  // read them through OverlayAt
  // Lays a position ([row][column]) on the rules board; redraws.
  void AssignOriBoard(const TSqureBoard& inBoard);
  void AssignMuBoard(const TSqureBoard& inBoard);
  void AssignFinalBoard(const TSqureBoard& inBoard);
  void AssignSmartBoard(const TSqureBoard& inBoard);
  void AssignLightsBoard(const TSqureBoard& inBoard);
  void AssignAnswerBoard(const TSqureBoard& inBoard);
  void AssignStepOrderBoard(const TSqureBoard& inBoard);
  void AssignEmotionBoard(const TSqureInt& inBoard);
  // Judged stones all alive and no territory (at the view's size, for boards that exist); redraws.
  void ClearJudge();
  void ClearJudgeData();
  // Existing light, answer and order boards become 19 x 19 zeros.
  void ClearLights();
  void ClearAnswer();
  void ClearOrder();
  // Every emotion-animation key becomes 0.
  void ClearEmo();
  // Empties the view and the attached record.
  void Clear();
  // Drops suggested moves, hint points and analysis values; with AClearEMO also emotions.
  void ClearAllAI(bool AClearEMO);
  // Removes the drawings of the shown node; redraws.
  void ClearAllShape();
  // No check point; redraws.
  void ClearCheckPoint();

  int FLastCheckX = -1;  // the check point: a move the host asked to stress, or -1, -1
  int FLastCheckY = -1;

  // ---- placement and capture effects ----

  // Shows the placement effect on the point of a move text ("B[DD]").
  void ShowLuozi(std::string_view inStr);
  // Shows the capture effect on the points of a capture list (D4;D5;), at most 101.
  // BoardViewError for a row that is not a number (the pictures placed before it stay).
  void ShowDeadqizi(std::string_view inStr);

  std::optional<PictureChild> luoziImg;  // placement effect picture, made on first use
  std::vector<PictureChild> DonghuaImg;  // 101 capture effect pictures, made on first use
  int CurTurn = 0;        // frame of the capture effect
  int CurTurnLuozi = 0;   // frame of the placement effect

  // ---- hints, choices and queries ----

  // Hint points: the board index of every character of inStr; redraws.
  void ReceiveHelp(std::string_view inStr);
  // The hint points that lie on this board.
  [[nodiscard]] std::vector<BoardPoint> HelpPoints() const { return qz::HelpPoints(FHelpArray, FBoardSize); }
  // Shows a choice text as selected.
  void SetSelectPosition(std::string inStr);
  // Selects the rest of the first choice slot keyed letter (an empty text when none is).
  void checkchosen(std::string_view letter);
  // Swaps the colour to play.
  void ChangeCurrentColor();
  [[nodiscard]] const std::string& GetCurrentChosenPoint() const { return CurrentChosePoint; }
  // True when the record's current node ends its top-level line.
  [[nodiscard]] bool CheckInLastStep() const;
  // The colour of the first move of the main solution line, else of a reference line, else 1.
  [[nodiscard]] std::uint8_t GetFirstColorByRef();
  // Hides the host's point indicator.
  void HideIndicator();

  std::vector<std::uint8_t> FHelpArray;  // hint text as board indices (0 for no letter)
  std::array<std::string, 26> allchoose;  // choice slots: key, "`", the rest
  std::string SelectedPosition;   // the choice text shown as selected
  std::string CurrentChosePoint;  // chosen points, two letters each
  std::string CurrentWritedStr;   // points that carry branch letters
  std::vector<PictureChild> AllChosenPoint;  // chosen-point labels

  // ---- clicks (the adaptor finds the point; CurX and CurY hold it) ----

  // A click on the point indicator at (CurX, CurY), routed by mode: homework clicks to
  // IndicatorClickForHomework, research clicks to ResearchClick, exercise clicks to
  // ExerciseClick; counting clicks are not handled here; otherwise the
  // standard click selects a continuation ("1") or proposes a move ("STEP " + xy) the rules
  // board accepts.
  void IndicatorClick();
  // A click in research mode.
  void ResearchClick();
  // A click in homework mode (board_view_teaching.cpp), ignored while the reply waits or clicks
  // are blocked: a choice question's point ("CHOSENOK", "CHOSENVALID", "CHOSENWRONG"), a move of
  // the answer tree played ("FSTEP " + move text, the tree's reply 500 ms later), or a move
  // outside it ("STEP " + xy, or with NeedResponse "FSTEP " and "NULL " + move text).
  void IndicatorClickForHomework();
  // A click in exercise mode, ignored while clicks are blocked: the answer tree's move and its
  // reply shown at once, "NULL" outside the tree, or in free play (NowYanjiu) or without a
  // current node "STEP " + xy for a move the rules board accepts.
  void ExerciseClick();
  // A click in counting mode on a 1-based point: "STONE " + xy on a stone, "UNDOR " + xy on an
  // empty point; nothing outside counting mode or off the board.
  void CountingClick(int column, int row);

  // ---- pointer (board_view_pointer.cpp); pixel coordinates relative to the view ----

  // The pointer moved (only with a point indicator and outside frame replay): follows the point
  // under it with the indicator, sends the live-teaching and move-confirmation texts, samples a
  // free-hand stroke, and keeps MousePos.
  void MouseMove(float X, float Y);
  // A left press starts a drawing at the last pointer position; ignored while clicks are blocked.
  void MouseDown(PointerButton button, float X, float Y);
  // A release: the choice answer in choice mode, then the right-click texts or, for the left
  // button, the click on the indicator and the counting click. Ignored while clicks are blocked.
  void MouseUp(PointerButton button, float X, float Y);
  // Sends "DBClick".
  void DblClick();
  // A gesture (a tap) at a pixel: the nearest point becomes current and, outside counting mode,
  // the indicator goes there with its handlers bound afresh. False off the board.
  bool DoGesture(float X, float Y);

  bool PositionChanged = false;  // the last pointer move changed CurX/CurY

  // ---- the host's buttons (board_view_indicators.cpp) ----

  // Takes theIndi as the point indicator, binding the view's handlers when it has no click
  // handler, over the current point (else (i, j)); hidden during frame replay.
  void SetIndicator(IndicatorButton* theIndi, int i, int j);
  // As SetIndicator, binding only the click handler, placed over (i, j) and never hidden.
  void SetIndicator_EX(IndicatorButton* theIndi, int i, int j);
  // Moves the indicator to a 1-based point (hidden over a stone); (0, 0) clears the point and
  // hides it; a coordinate beyond the board does nothing.
  void SetIndicatorPosition(std::uint8_t CX, std::uint8_t CY);
  // Takes the small (large) last-move marker, placed over (i, j) or in play mode the last move
  // played, and hidden.
  void SetActiveIndicator(IndicatorButton* theIndi, int i, int j);
  void SetActiveIndicator1(IndicatorButton* theIndi, int i, int j);
  // Shows the last-move marker that fits the display over the frame's last move, the last move
  // played or the current move; hides both when there is none. Run by every paint.
  void PlaceMoveMarkers();
  // Loads the indicator picture from a file, when it exists and reads.
  void SetIndacatorBkg(const std::filesystem::path& APath);
  // Paints the indicator picture stretched over the button (with a record attached).
  void OnIndicatorPaint(QPainter& Canvas, const QRectF& ARect) const;
  // The indicator's own press and release: Shift and Ctrl presses place setup stones
  // ("shapeStepin", or "invalidxing" past the first node of the line); the right button opens
  // the context menu. onButton is the release's position on the button.
  void IndicatorMouseDown(PointerButton button, KeyModifiers shift);
  void IndicatorMouseUp(PointerButton button, KeyModifiers shift, QPointF onButton);

  QImage FIndicatorBmp;  // the indicator picture; none when null

  // ---- tools, menu and queries (board_view_tools.cpp, board_view_menu.cpp) ----

  // The tool action of method 0..15 at the point MousePos names, which the pointer or the host
  // sets (play, setup stones, label, marks, drawings, emotion mark). True when it changed the
  // record or the shown node; an empty MousePos, or one that names no point of the board,
  // does nothing.
  bool MouseClick(std::uint8_t method);
  // The first context-menu item: "CurrentWork" in live teaching, else the selected drawing
  // deleted.
  void MenuCurrentWorkClick();
  // The second: "SelectPoint" in live teaching, else every drawing of the shown node cleared.
  void MenuSelectPointClick();
  // The two point letters of MousePos when a mark or an emotion mark sits there; else empty.
  [[nodiscard]] std::string CheckIfHasGraph() const;
  // The two point letters of MousePos when a stone stands there and the current node starts
  // its line or is its first move; else empty.
  [[nodiscard]] std::string CheckIfInXing() const;
  // The letter-label triplets of the tool node's marks, in order.
  [[nodiscard]] std::string CheckLetters() const;
  // The label letters of the tool node, blank-separated.
  [[nodiscard]] std::string GetLetterStr() const;
  // The node texts of the main line after the node the switch to it leaves current (its head);
  // the record stays there. Empty without a main line.
  [[nodiscard]] std::string GetMyJieda();
  // Move numbers: 0 -> 1 -> 2 -> 0.
  void ChangeWriteCountType();
  // Copies the current node's choice answers into the chosen points; redraws.
  void SetCurrentChosenPoint();

  IContextMenu* thePopupMenu = nullptr;  // the host's context menu, lent
  float theDX = 0;                       // added to the menu's position
  float theDY = 0;
  bool NowSendToStudent = false;  // the menu holds the live-teaching items

  // ---- frame records (frames/board_view_frames.cpp) ----

  // The move numbers of a frame (BoardCore::WriteFrameImageToStream): when they are shown, or
  // with WriteCountType 1 (every move) or 2 (only the last).
  [[nodiscard]] std::optional<frames::FrameCounts> writeCountNumToImage() const override;
  // Shows the frame whose board field starts inStream (the host consumed the time stamp) and
  // returns its length. The frame is read whole first: FrameError for a damaged one, and the
  // view is unchanged. ReDraw false keeps a copy in FCurrentDrawData for later refreshes.
  std::size_t ReadFrameImageFromStream(std::string_view inStream, bool ReDraw);
  // Shows an exercise's frame: its position and blocks, the small marker on its last move, drawn
  // into the back buffer (nothing is drawn without DoubleBuffer). Returns its length;
  // FrameError, and nothing changed, for a damaged frame.
  std::size_t ReadFrameImageFromStreamForWork(std::string_view inStream);
  // Lays a packed board on the rules board, switching the view (and the record) to its size.
  void DrawOutBoardImage(const TSelfDefinedData& inImage);
  // Clears inData and writes the rules board's position as one packed board; FrameError above
  // 19 lines.
  void WriteDataForJudge(std::string& inData) const;
  // The rules board's value at 0-based (row, column); 0 off the board.
  [[nodiscard]] std::uint8_t GetStepValue(int row, int column) const;
  // The number of drawings of the current move (of the initial position); 0 without a record.
  [[nodiscard]] int GetDrawingCount() const;
  // The solution of an exercise record: "{" + the moves of the main solution line + "}", then
  // the reference solution; the record is back on its main line afterwards.
  [[nodiscard]] std::string GetZhengjie();

  // Prints the attached record through the record printer. info holds "`"-separated fields:
  // diagram mode, page count basis (a number), "1" for coordinates, black player, white player,
  // an unused number, match name, time and result; the players, match texts and the location
  // setting are written into the record. Any failure shows kPrintFailed. Nothing without a record.
  void printout(std::string_view info);

  std::string FCurrentDrawData;  // the last frame read, for refreshes
  std::optional<frames::FrameRecord> FShownFrame;  // the frame whose blocks the renderer draws
  bool FFramePending = false;  // a frame's blocks wait to be drawn
  std::string FFrameMarks;     // the frame's graph block as a mark text

  // ---- play-back and positions set up from path texts (drawing/path_positions.cpp) ----

  // Removes the move numbers without redrawing (for the renderer when none are shown).
  void ClearMoveNumbers() { NewNumericBoard.Clear(); }

  std::string currentGs;  // play-back: the mark text of the played state
  std::string oldPoints;  // play-back: the frame bytes from its drawing block on

  // ---- modes (set by the host) ----

  bool BoardForWork = false;          // homework
  bool BoardForYuyin = false;         // voice-lesson replay
  bool BoardForCustomWork = false;    // custom exercise
  bool BoardForYanjiu = false;        // research
  bool BoardForZuoYe = false;         // exercise
  bool BoardForConfirmChess = false;  // move confirmation
  bool BoardForResearch = false;      // no branch letters
  bool BoardForPlay = false;          // received moves go to the end of the line
  bool FSpecialForZelqaTeacher = false;  // live teaching: repetitions are never refused
  bool NowYanjiu = false;             // free play inside an exercise
  bool ischoose = false;              // choice mode
  bool JustReadStream = false;        // frame records are being replayed
  bool UseShiftAndCtrl = false;       // Shift/Ctrl clicks place setup stones

  // ---- tools ----

  TShapeClick CurrentShape = TShapeClick::tSNothing;  // mark tool
  int CurrentEmoIndex = 0;     // value the emotion-mark tool writes; 0 disables it
  bool NowIsDrawing = false;   // a drawing tool is active
  bool addGraphAlpha = false;  // the letter-label tool is active
  bool addgraphShape = false;  // the mark tool is active
  int addStonetype = 0;        // colour of proposed moves: 0 alternate, 1 black, 2 white
  bool CanClickOnGraphic = true;  // false: no indicator over marked points
  // The editor's build: letter labels start again at a after z, setup stones are placed
  // silently, and there is no move confirmation.
  bool EditorBuild = false;
  // Move confirmation is on: BoardForConfirmChess outside the editor's build.
  [[nodiscard]] bool ConfirmingMoves() const { return BoardForConfirmChess && !EditorBuild; }

  // The drawing under a pixel among those of the current node (of the initial position): 1 line,
  // 2 circle, 3 rectangle, 0 none. A hit becomes that node's selected drawing (board_view_tools.cpp).
  int HitTestDrawing(float X, float Y);
  // The host's answer to "deletegraph ": blocks clicks for the next 500 ms (counted afresh on
  // every call), then removes the emotion mark and the first mark at inCor (two point letters),
  // or with "allgraph" every mark and emotion mark, of the current node (of the initial
  // position). No redraw.
  void DeleteGraphOnCor(std::string_view inCor);
  // Removes every setup stone at inCor (either case) from the current node; true when one went.
  // Neither the rules board nor the picture follows.
  bool DeleteStepOnCor(std::string_view inCor);

  // ---- pointer and click state ----

  int CurX = -1;  // point under the pointer, 1-based; -1 none
  int CurY = -1;
  int indicatorCount = 0;           // clicks counted for two-click confirmation
  std::string LastClickCor;         // first click of a two-click confirmation
  bool OnceReciveStep = true;       // false: a move is proposed by two clicks on its point
  bool NowShowMoveIndicator = true; // the indicator follows the pointer
  bool NowShiftClicked = false;     // the last indicator press held Shift or Ctrl (setup stones)
  bool CanClick = true;             // false: clicks are ignored
  std::uint8_t mColor = 1;          // colour of the homework click without a current node
  bool FirstIsBlack = true;         // colour of the first move in voice-lesson mode
  bool NowIsFirstStep = false;      // the next voice-lesson move is the first
  bool StepSended = false;          // a "STEP " awaits the host's answer
  std::string MousePos;             // point under the pointer (or set by the host): column
                                    // letter, decimal row
  bool MouseIsDown = false;         // the left button is held on the board
  TRealPoint rememberPos;              // the last pointer position in pixels
  bool FCanDrawLineIndicator = false;  // move confirmation: draw the cross-hair
  int FActiveX = -1;  // last move of the frame shown, -1 none
  int FActiveY = -1;
  IndicatorButton* selfIndicator = nullptr;  // the host's buttons, lent: the point indicator
  IndicatorButton* selfActiveIndicator = nullptr;   // small last-move marker
  IndicatorButton* selfActiveIndicator1 = nullptr;  // large last-move marker
  std::function<void(const std::string&)> ShowMessage;  // shows error messages; from the services

  // ---- teaching state ----

  bool NeedResponse = false;        // homework: moves outside the answer tree are still reported
  bool IsCustomedExercise = false;  // a custom exercise is running
  std::uint8_t CurrentChessColorForCustom = 0;  // the colour the pupil plays next there
  std::function<void()> OnNextStepProc;  // the delayed reply move

  // ---- analysis ----

  // Suggested moves from the bytes of a stream from its position on: byte X, byte Y and a
  // little-endian single value each; every value is then divided by the largest one when that
  // is positive. Redraws. BoardViewError, and the moves held kept, for bytes that end inside an
  // entry or a value that is not a finite number.
  void SetAISteps(std::string_view inData);
  // Keeps a copy of the ownership values ([row][column], about -100..100) and redraws.
  void SetAN(const SingleSqure& inAN);
  // Keeps a copy of the move-policy values and repaints the control from what is drawn.
  void SetPN(const SingleSqure& inPN);

  std::vector<TAIStepIn> AllAISteps;  // suggested moves
  SingleSqure SelfAN;  // ownership values
  SingleSqure SelfPN;  // move-policy values

  // ---- layers ----

  // The three layers that fill the view: marks (with the branch letters), drawings and move
  // numbers.
  enum class ViewLayer : std::uint8_t { GraphLayer, DrawingLayer, NumericLayer };
  // The layers from back to front (the last one is in front): every render draws them in this
  // order over the stones.
  std::array<ViewLayer, 3> Layers = {ViewLayer::GraphLayer, ViewLayer::DrawingLayer, ViewLayer::NumericLayer};
  // Puts a layer in front of the other two.
  void BringToFront(ViewLayer layer);

  // ---- geometry and timers ----

  int FCurrentStepSize = 60;  // stone-picture size bucket
  std::unique_ptr<BoardTimer> selfTimer;       // 500 ms: clicks accepted again
  std::unique_ptr<BoardTimer> QiziTimer;       // 40 ms: capture effect frames
  std::unique_ptr<BoardTimer> luozitimer;      // 20 ms: placement effect frames
  std::unique_ptr<BoardTimer> FNextStepTimer;  // 500 ms: the delayed reply move

 protected:
  [[nodiscard]] bool AnswersRepetition() const override { return !FSpecialForZelqaTeacher; }
  void TellUser(const std::string& message) const override {
    if (ShowMessage) ShowMessage(message);
  }

 private:
  // The answer to a proposed move; trial marks the new node (Tag 100) and keeps the check point.
  void AcceptStep(std::string_view inStr, bool shouldCheck, bool trial);
  // The click on a point (column letter, decimal row) where the current node has a
  // continuation: it becomes current and is shown, "1" is sent; numbersInVariation turns move
  // numbers on for a variation. False when there is no such continuation.
  bool SelectContinuation(std::string_view point, bool numbersInVariation);
  // The point (CurX, CurY) as column letter and decimal row.
  [[nodiscard]] std::string ClickedPoint() const;
  // True when the 1-based point lies on the board.
  [[nodiscard]] bool OnBoard(int column, int row) const;
  // The standard click at (CurX, CurY).
  void StandardClick();
  // Homework: the colour of a move outside the answer tree; the choice question's answer to a
  // new point; the answer tree's move made current with its reply scheduled; the reply played.
  [[nodiscard]] std::uint8_t HomeworkColour(const TStepNode& node);
  void ChooseAnswerPoint(const std::string& xy, std::string_view answers);
  void PlayAnswerMove(TStepNode* move);
  void PlayReply();
  // Whether the rules board would accept a move of colour at (CurX, CurY).
  [[nodiscard]] bool Accepts(std::uint8_t colour);
  // The colour opposite to the record's current node (black when there is none).
  [[nodiscard]] std::uint8_t AlternateColour() const;
  // The cell of the pointer rules: min(Width, Height) / (n + 1) with coordinates (or always, for
  // the grid cell), / n without.
  [[nodiscard]] double PointerCell() const;
  [[nodiscard]] double GridCell() const;
  // The point nearest a pixel by the grid cell; nullopt off the board.
  [[nodiscard]] std::optional<BoardPoint> NearestPoint(float X, float Y) const;
  // MouseMove's work; exceptions go to its caller.
  void TrackPointer(float X, float Y);
  // Hides the indicator over a stone, and over a mark when CanClickOnGraphic is off; in the
  // teaching modes a node with choice answers shows it.
  void ApplyIndicatorVisibility(std::string_view xy, bool stone);
  // Appends the pointer to the free-hand stroke when it lies 10 pixels or more from its end.
  void SampleStroke(float X, float Y);
  // The choice entry of the point under the pointer in choice mode; false off the board.
  bool ChoiceRelease(float X, float Y);
  // A release of any button but the left one.
  void RightRelease(float X, float Y);

  // Copies a non-empty overlay with its own dimensions; redraws (and repaints with DoubleBuffer).
  void AssignOverlay(TSqureBoard& board, const TSqureBoard& inBoard);
  // Makes the board picture the control's rounded size when its width differs.
  void FitBoardPicture();
  // Fills the board picture with a background stretched over it, then coordinates and stars.
  void PaintBoardPicture(const QImage& fill);
  // The effect ticks: the next frame from the Documents folder, or the end of the effect.
  void PlaceEffectTick();
  void CaptureEffectTick();
  void Repaint();
  // Takes over what a frame read whole carries: choices, move numbers, the recorder's blocks.
  void ApplyFrameGraph(const std::vector<frames::FrameMark>& graph);
  // Move numbers: a block with numbers replaces the view's and brings NumericLayer to the front.
  void ApplyFrameCounts(const std::optional<frames::FrameCounts>& counts);
  void ApplyFrameExtras(const frames::FrameExtras& extras);
  // Shows a frame read whole; the last move to mark, or kNoPoint twice when there is none.
  std::pair<int, int> ShowFrame(frames::FrameRecord frame);
  // Places the last-move marker buttons for a frame's last move.
  void PlaceFrameMarkers(int lastX, int lastY);
  // Shows the small (or large) last-move marker in box, in front; hides the other one.
  void ShowMoveMarker(bool small, const QRectF& box);
  // The moves after the current node of the current line as node texts.
  [[nodiscard]] std::string MovesAfterCurrent() const;
  // The view's handlers for the point indicator.
  [[nodiscard]] IndicatorHandlers OwnIndicatorHandlers();
  // The indicator over a 1-based point: corner (i c - c / 3, j c - c / 3), side c / 1.5, with
  // the grid cell c.
  void PlaceIndicatorAt(int i, int j);
  // Opens the context menu for the drawing under p (view pixels); false when none is hit.
  bool OpenDrawingMenu(QPointF p);
  // Opens the menu at p plus the host's offset.
  void PopupMenu(QPointF p, const std::string& first, const std::optional<std::string>& second);
  // The release of a mouse button while a tool is active: the tool's action and "changed".
  void FinishTool();

  float width_ = 0;
  float height_ = 0;
  bool FShowCor = true;
  std::string FQiziType = "2";
  int FBoardImgType = 1;
  std::uint8_t FEMOType = 0;
  bool FDoubleBuffer = false;
  std::uint8_t FWriteCountType = 0;
};

}  // namespace qz::vg_board
