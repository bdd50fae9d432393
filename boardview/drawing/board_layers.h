#pragma once
#include <span>
#include <string_view>

#include "boardview/drawing/board_canvas.h"
#include "boardview/frames/frame_record.h"
#include "record/tree/board_common.h"

class QPainter;

namespace qz::vg_board {
class TvgWQBoard;
}

// The layers the board view's renderer draws over the board picture, grid and stones, each
// reading the view's state. Only DrawMarks (the chosen-point labels) and DrawBranchLetters (the
// points it labelled) write back into the view. Overlay boards are read through OverlayAt, so a
// board of another size than the view's is read only where it reaches.
namespace qz::drawing {

using vg_board::TvgWQBoard;

// ---- marks and letters (mark_layers.cpp) ----

// The chosen-point labels (made anew from CurrentChosePoint) and the marks of a mark text:
// discs, triangles, crosses, squares and letters, in the mark colour of their point. A broken
// chosen-point text ends the routine before the marks.
void DrawMarks(TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas, std::string_view marks);
// The choice letters of the current node's continuations, in blue (on a red disc with
// IsShowBranch); not in homework, exercise or research mode.
void DrawBranchLetters(TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// The white cross-hair through the pointed point in move-confirmation mode (once per request).
void DrawLineIndicator(TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// The drawings of the shown node (of the initial position), its selection in red.
void DrawNodeDrawings(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);

// ---- play-back (play_layers.cpp) ----

// The frame drawings a recorder stored: the drawing being made and the drawings of the move, in
// blue, scaled by width.
void DrawFrameDrawingBlocks(QPainter& painter, const frames::FrameDrawing& drawing,
                            std::span<const TDrawPoint> drawings, float width);
// Play-back: the marks of the played state (currentGs).
void DrawPlayingMarks(TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// Play-back: the drawing blocks of the frame being played (oldPoints), scaled by width. A
// damaged block draws nothing.
void DrawFrameDrawings(const TvgWQBoard& view, QPainter& painter, float width);

// ---- numbers (number_layers.cpp) ----

// The move numbers (every one, or the last move's alone with WriteCountType 2) on their stones.
void DrawMoveNumbers(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// The numbers of the current run of trial moves.
void DrawTrialNumbers(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// The order numbers of StepInOrderBoard, coloured by the answer board.
void DrawStepOrder(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);

// ---- overlays (overlay_layers.cpp) ----

// Territory squares of MuBoard.
void DrawTerritory(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// Green discs of the move-policy values.
void DrawPolicy(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// The target position compared with the shown one, with warning pictures.
void DrawSmartBoard(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// Light pictures of LightsBoard.
void DrawLights(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// Answer pictures of AnswerBoard, chosen with the light of the point.
void DrawAnswerBoard(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// Green discs of the suggested moves on empty points, at their weight.
void DrawAISteps(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// Green discs on the empty hint points.
void DrawHelpPoints(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// Ownership squares of SelfAN beyond 20 either way.
void DrawOwnership(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// The host's emotion pictures (EmotionPictureList) on the points of the view's emotion-animation
// board, each picture in its point's cell.
void DrawEmotionAnimation(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// The same for the emotion-animation marks of the shown node (the initial node on the initial
// position).
void DrawNodeEmotionAnimation(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas);
// The area marks of an area board ([row][column] codes of the rules board's area marking):
// black squares for 10, 70 and 130, white for 20, 80 and 140, red for 90 and 150.
void DrawAreaMarks(QPainter& painter, const BoardCanvas& canvas, const TSqureBoard& area);

}  // namespace qz::drawing
