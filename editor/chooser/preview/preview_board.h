#pragma once
#include <QImage>
#include <QPointF>
#include <QRectF>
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
#include "record/package/resource_package.h"

// The record chooser's preview board: a small board view that is never on screen. The chooser
// sizes it, attaches a record, moves to a position and copies the back buffer it renders into
// (BoardBackGround). It shares the board view's core (record replay, move numbers, the rules
// board's messages, dead stones) with its own policy: every received move's shape is kept and a
// repeated position is looked up in the whole list. Its drawing is its own (PreviewRenderer).
class QPainter;

namespace qz::vg_boards_fordead {

class PreviewRenderer;

// What a host gives the preview board.
struct PreviewServices {
  // The folder the board pictures ("weiqi/…") are read from; empty: the program's folder.
  std::filesystem::path programFolder;
  // Tells the user of a problem (a missing picture); unset: a warning on the debug log.
  std::function<void(const std::string&)> showMessage;
  // Makes the board's timers; unset gives timers that tick only when told (ManualBoardTimer).
  BoardTimerFactory makeTimer;
};

// The number of capture-effect pictures and of the frames each shows.
inline constexpr std::size_t kCapturePictures = 101;
inline constexpr int kCaptureFrames = 9;

class TvgWQBoard : public BoardCore {
 public:
  // A 19-line board with coordinates, no size yet and no back buffer (the first render makes
  // it). Reads "weiqi/board1.png" from the program's folder; a missing one is told once.
  explicit TvgWQBoard(PreviewServices services = {});
  ~TvgWQBoard() override;

  // ---- control size (the platform's setters; the board has no resize handling of its own) ----

  [[nodiscard]] float Width() const { return width_; }
  [[nodiscard]] float Height() const { return height_; }
  void SetControlSize(float width, float height);
  // The point layout in force (cell stepSize, coordinates by ShowCor).
  [[nodiscard]] BoardGeometry Geometry() const { return {stepSize, FShowCor}; }

  // ---- properties ----

  // A new n-line board: empty position and move numbers, the cell from realwidth, the point
  // indicator over the point (9, 9) and indicatorCount 1, the board picture rebuilt and the
  // position rendered. The same size changes nothing. BoardViewError, and nothing changed,
  // outside 1..21.
  void SetBoardSize(int Value);
  // Coordinates drawn; the cell follows at the next board-picture build.
  [[nodiscard]] bool ShowCor() const { return FShowCor; }
  void SetShowCor(bool value);
  // Stone type (first character) and board picture number (second character, a digit); the
  // setter renders, SetQiziAndBoardtype does not. A text not of that form changes nothing.
  [[nodiscard]] const std::string& QiziType() const { return FQiziType; }
  void SetQiziType(std::string_view value);
  void SetQiziAndBoardtype(std::string_view value);
  [[nodiscard]] int BoardImgType() const { return FBoardImgType; }
  // Draws every stone with the host's pictures, which must outlive their use here.
  void SetQiBuffer(const QImage* WB, const QImage* BB);
  [[nodiscard]] const QImage* BlackStoneBuffer() const { return blackStone_; }
  [[nodiscard]] const QImage* WhiteStoneBuffer() const { return whiteStone_; }

  // ---- what the chooser calls ----

  // Empties the move numbers, the rules board, the attached record and the stored shapes,
  // CountStart 0; renders.
  void Clear();
  // Takes a move text ("B[PD];") into the record, hiding the point indicator: appended at the
  // end of the main line or on an empty record (and shown), appended without moving on the
  // starting position, added as a variation after a move inside the tree (and the position
  // redrawn). The shape after it is stored unless it is a pass or setup marker. Nothing without
  // a record, for a blank text or for a text that is no move of this board.
  void ReceiveStep(std::string_view inStr);
  // Plays one node text (a move, a pass or setup marker, setup stones) on the rules board.
  void PutStep(std::string_view text, int index) { PlayNodeText(text, index); }
  // Plays a 1-based point, or a marker row 250..253 as it is.
  void PlayPoint(int x, int y, std::uint8_t colour) { PlaceOnRulesBoard(x, y, colour); }
  // The back buffer as last rendered; null before the first render.
  [[nodiscard]] const QImage& BoardBackGround() const;
  // Rebuilds the board picture and renders.
  void refreshBoard();
  // The part of the control around the record's stones: from three cells before its leftmost
  // column and topmost row to three cells after its rightmost column and bottom row, cells of
  // the control's smaller side / n, clipped to the square of that side. Empty without a record.
  [[nodiscard]] QRectF SnapshotPart() const;
  // Rebuilds the board picture and renders, then copies SnapshotPart of the back buffer to the
  // top-left corner of BufferRef, a transparent square of the back buffer's larger side (made
  // when there is none), and returns it.
  const QImage& MakeASnapShot();
  QImage BufferRef;  // the last snapshot
  // Does nothing: the preview prints nothing.
  void printout(std::string_view /*info*/) {}

  // ---- state the renderer keeps and the chooser sets ----

  std::string CurrentWritedStr;  // points of the next moves, two letters each, as last drawn
  // The tools the chooser switches off for every thumbnail; no input reaches this board, so
  // nothing else reads them.
  bool NowIsDrawing = false;     // drawing tool
  bool addGraphAlpha = false;    // letter tool
  bool addgraphShape = false;    // mark tool
  bool NowShowMoveIndicator = true;

  // ---- play-back positions, area display and frame records (preview_board_frames.cpp) ----

  // Sets the board up from a path text through the position memos and renders it with the
  // current move's marks and drawings.
  void DrawOutThings(std::string_view Ps);
  // The frame records are the core's (WriteFrameImageToStream); the rules board is packed over
  // all 19 lines, without a size marker (a smaller board fills the top-left corner); FrameError
  // above 19 lines.
  void writeBoardToImage(TSelfDefinedData& theImage) const override;
  // Shows the frame whose board field starts inStream and returns its length; the board keeps
  // its size, and no copy of the frame is kept. FrameError for a damaged frame, the board
  // unchanged.
  std::size_t ReadFrameImageFromStream(std::string_view inStream);
  // The parts of a frame read back: the position (the part that lies on this board), the
  // drawing being made, the drawings, the marks and labels (choice letters are left out), and
  // the move numbers. Shown until the next Clear or frame.
  void DrawOutBoardImage(const TSelfDefinedData& inImage);
  void DrawOutDSImage(const frames::FrameDrawing& inDrawing);
  void DrawOutPointsToImage(const std::vector<TDrawPoint>& inPoints);
  void DrawOutGraphImage(const std::vector<frames::FrameMark>& inGraph);
  void DrawOutCountNumImage(const std::optional<frames::FrameCounts>& inCounts);
  // A frame read back: its marks and drawings are drawn instead of the record's.
  struct ShownFrame {
    std::string marks;
    std::vector<TDrawPoint> drawings;
  };
  std::optional<ShownFrame> FShownFrame;

  // ---- pointer, tools and host buttons (preview_board_input.cpp) ----

  // The pointer moved (pixels relative to the board): only with a point indicator, which
  // follows the point under it (hidden over a stone or without NowShowMoveIndicator); a dragged
  // drawing tool samples the pointer; otherwise MousePos names the point under it.
  void MouseMove(float X, float Y);
  // Starts a drawing at the last pointer position; ignored while clicks are blocked.
  void MouseDown(PointerButton button, float X, float Y);
  // Ends a drag: the right button on a marked point sends "deletegraph " + point; the left
  // button runs the active tool (then "changed"), or the indicator's click and in taBTCalc
  // "STONE "/"UNDOR " + point. Ignored while clicks are blocked.
  void MouseUp(PointerButton button, float X, float Y);
  // A tap: the nearest point becomes current and the point indicator goes there with the
  // board's handlers. False off the board.
  bool DoGesture(float X, float Y);
  // The point indicator's click at (CurX, CurY): a variation head of the current move is
  // selected ("1"); otherwise a move the rules board accepts is proposed ("STEP " + point), in
  // addStonetype or else the colour after the record's current move. A setup-stone press stops
  // it: "invalidxing" past the first move, silently on it.
  void IndicatorClick();
  // The indicator's own press and release do nothing here.
  void IndicatorMouseDown(PointerButton /*button*/, KeyModifiers /*shift*/) {}
  void IndicatorMouseUp(PointerButton /*button*/, KeyModifiers /*shift*/, QPointF /*onButton*/) {}
  // The tool action of method 0..14 at MousePos: 0 play, 1..3 setup stones (black, white, the
  // node's colour), 4 the next free letter label (z wraps to a), 5..10 marks, 11..14 line,
  // circle, rectangle and free-hand drawings. Methods 0..3 on a variation head select it. True
  // when the record changed.
  bool MouseClick(std::uint8_t method);
  // Adopts a host's button as the point indicator (handlers bound) or as the small or large
  // last-move marker, placed over point (i, j).
  void SetIndicator(IndicatorButton* theIndi, int i, int j);
  void SetActiveIndicator(IndicatorButton* theIndi, int i, int j) { AdoptMarker(true, theIndi, i, j); }
  void SetActiveIndicator1(IndicatorButton* theIndi, int i, int j) { AdoptMarker(false, theIndi, i, j); }
  // Places the last-move markers, then draws the back buffer over target.
  void Paint(QPainter& painter, const QRectF& target);
  // The marker over the current move: the small one with move numbers, the large one without;
  // both hidden without a current move.
  void SetCurrentActive();
  // Shows a capture-effect picture on each point of a capture list (D4;D5;), at most 101; the
  // 40 ms timer then shows the nine frames and hides them. Items that are no point are skipped.
  void ShowDeadqizi(std::string_view instr);
  // One frame of the capture effect.
  void CaptureEffectTick();
  // Clicks are accepted again.
  void ClickTimerTick();
  // The host's answer to "deletegraph ": clicks are blocked for 500 ms, then "allgraph" clears
  // the current move's marks, a point removes its first mark there. No redraw.
  void DeleteGraphOnCor(std::string_view inCor);
  // The two point letters of MousePos when the current move has a mark there; else empty.
  [[nodiscard]] std::string CheckIfHasGraph() const;
  // Moves a picture onto the cell of point (x, y) (cells as with coordinates), sized to the cell
  // when asked.
  void SetStone(PictureChild& child, int x, int y, bool sizeToCell) const;

  int CurX = -1;  // point under the pointer, 1-based; -1 none
  int CurY = -1;
  std::string MousePos;  // point under the pointer: column letter and decimal row; empty off it
  bool MouseIsDown = false;
  bool CanClick = true;
  bool NowShiftClicked = false;  // the last indicator press placed setup stones
  int addStonetype = 0;          // colour of proposed moves and setup stones; 0 the node's
  TShapeClick CurrentShape = TShapeClick::tSNothing;
  std::uint8_t mColor = 1;
  int indicatorCount = 0;
  IndicatorButton* selfIndicator = nullptr;  // the host's buttons, lent
  IndicatorButton* selfActiveIndicator = nullptr;
  IndicatorButton* selfActiveIndicator1 = nullptr;
  std::vector<PictureChild> DonghuaImg;  // capture-effect pictures
  int CurTurn = 0;
  std::unique_ptr<BoardTimer> selfTimer;  // 500 ms: clicks accepted again
  std::unique_ptr<BoardTimer> QiziTimer;  // 40 ms: capture-effect frames
  // "data/stone.dat" of the program's folder when present; nothing draws from it.
  std::unique_ptr<tZipRecord> qiziFilePackage;

  // Clears the move numbers without a redraw: a render without WriteCount does so.
  void DropMoveNumbers() { NewNumericBoard.Clear(); }
  // Tells the user of a problem.
  void Tell(const std::string& message) const;
  [[nodiscard]] const std::filesystem::path& ProgramFolderPath() const { return FPrjPath; }
  [[nodiscard]] const QImage& ChessBoardBmp() const { return chessBoardBMP; }

 protected:
  void TellUser(const std::string& message) const override { Tell(message); }

 private:
  // The point under a pixel by the cell rule; nullopt off the board.
  [[nodiscard]] std::optional<std::pair<int, int>> PointAt(float X, float Y) const;
  // The small last-move marker over (i, j): s / 3 square at the cell's top-left corner; the
  // large one: 2s / 3 square at the centre less (s / 3, 8s / 21).
  [[nodiscard]] QRectF MarkerBox(bool small, int i, int j) const;
  void AdoptMarker(bool small, IndicatorButton* theIndi, int i, int j);
  // The rectangle of the point indicator over (i, j): s / 1.5 square at the centre minus s / 3.
  [[nodiscard]] QRectF IndicatorBox(int i, int j) const;
  // Stores the move's shape in the list, always, even when it equals the last one.
  void RecordShape(std::string_view text);

  std::filesystem::path FPrjPath;
  std::function<void(const std::string&)> showMessage_;
  std::unique_ptr<PreviewRenderer> renderer_;
  QImage chessBoardBMP;  // "weiqi/board1.png"; kept, never drawn from
  const QImage* blackStone_ = nullptr;
  const QImage* whiteStone_ = nullptr;
  float width_ = 0;
  float height_ = 0;
  bool FShowCor = true;
  std::string FQiziType = "3";
  int FBoardImgType = 2;
};

}  // namespace qz::vg_boards_fordead
