#pragma once
#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "boardview/board_core.h"
#include "boardview/board_geometry.h"

// The record chooser's preview board: a small board view that is never on screen. The chooser
// sizes it, attaches a record, moves to a position and copies the back buffer it renders into
// (BoardBackGround). It shares the board view's core (record replay, move numbers, the rules
// board's messages, dead stones) with its own policy: every received move's shape is kept and a
// repeated position is looked up in the whole list. Its drawing is its own (PreviewRenderer).
namespace qz::vg_boards_fordead {

class PreviewRenderer;

// What a host gives the preview board.
struct PreviewServices {
  // The folder the board pictures ("weiqi/…") are read from; empty: the program's folder.
  std::filesystem::path programFolder;
  // Tells the user of a problem (a missing picture); unset: a warning on the debug log.
  std::function<void(const std::string&)> showMessage;
};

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

  // A new n-line board: empty position and move numbers, the cell from realwidth, the board
  // picture rebuilt and the position rendered. The same size changes nothing. BoardViewError,
  // and nothing changed, outside 1..21.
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
  // Takes a move text ("B[PD];") into the record: appended at the end of the main line or on
  // an empty record (and shown), appended without moving on the starting position, added as a
  // variation after a move inside the tree (and the position redrawn). The shape after it is
  // stored unless it is a pass or setup marker. Nothing without a record or for a blank text.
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

  float stepSize = 0;   // cell size in pixels
  float realwidth = 0;  // min(width, height) at the last board-picture build
  std::string CurrentWritedStr;  // points of the next moves, two letters each, as last drawn
  // The tools the chooser switches off for every thumbnail; no input reaches this board, so
  // nothing else reads them.
  bool NowIsDrawing = false;     // drawing tool
  bool addGraphAlpha = false;    // letter tool
  bool addgraphShape = false;    // mark tool
  bool NowShowMoveIndicator = true;

  // Clears the move numbers without a redraw: a render without WriteCount does so.
  void DropMoveNumbers() { NewNumericBoard.Clear(); }
  // Tells the user of a problem.
  void Tell(const std::string& message) const;
  [[nodiscard]] const std::filesystem::path& ProgramFolderPath() const { return FPrjPath; }
  [[nodiscard]] const QImage& ChessBoardBmp() const { return chessBoardBMP; }

 private:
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
