/*
 * Paints the board view's state, either into the back buffer back_ or straight onto a given
 * painter. With double buffering, Redraw renders into back_ and then asks the host to repaint, and
 * Paint copies back_ out; without it, Paint does the rendering itself. A render lays down the
 * board picture, grid and stones first, then frame blocks, the reorderable layers and the
 * overlays. Two board pictures go together: the view's qipanBmp carries labels and star points,
 * while background_ stays plain so that layers can copy it back under their text.
 */
#include "boardview/drawing/board_renderer.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "boardview/board_view.h"
#include "boardview/drawing/board_layers.h"
#include "boardview/drawing/board_picture_cache.h"
#include "boardview/drawing/drawing_shapes.h"

namespace qz::drawing {
namespace {

using ViewLayer = vg_board::TvgWQBoard::ViewLayer;

// From this cell size grid lines lie on whole pixels, below it on half pixels.
constexpr float kWholePixelCell = 25;
constexpr double kDeadStoneOpacity = 0.5;
// Scaled stone pictures kept: a few sizes of a few pictures.
constexpr std::size_t kScaledStonesKept = 32;

// The cell sizes from which the stone-picture buckets above the smallest are taken.
constexpr std::array<float, kStoneBuckets.size() - 1> kBucketCells = {35, 45, 55, 75, 105, 135, 165};

// Halves go to the even pixel, so 400.5 gives 400; size comparisons must use this same rounding or
// pictures would be rebuilt on each render.
int Pixels(float value) { return static_cast<int>(std::nearbyint(value)); }

// The emotion picture of a stone: grade 1 below 0, 2 up to 3, 3 up to 6, 4 above.
const QImage& EmotionStonePicture(const PictureSet& pictures, int value, std::uint8_t colour) {
  const std::size_t grade = value < 0 ? 0 : value <= 3 ? 1 : value <= 6 ? 2 : 3;
  return colour == 1 ? pictures.BlackEMOBuffer[grade] : pictures.WhiteEMOBuffer[grade];
}

}  // namespace

BoardRenderer::BoardRenderer(vg_board::TvgWQBoard& view) : view_(view) { view_.SetSurface(this); }

// Another renderer may have registered with the view since, and its registration must survive this
// one's end.
BoardRenderer::~BoardRenderer() {
  if (view_.Surface() == this) view_.SetSurface(nullptr);
}

BoardCanvas BoardRenderer::Canvas() const {
  BoardCanvas canvas;
  // DrawType 2 draws at the back buffer's own size, which follows the stone bucket, and Paint
  // scales the result to the view. Otherwise the board is the largest square that fits the view.
  canvas.side = view_.DrawType == 2 ? static_cast<float>(back_.width()) : std::min(view_.Width(), view_.Height());
  canvas.n = view_.BoardSize();
  canvas.showCor = view_.ShowCor();
  canvas.background = &background_;
  return canvas;
}

// Drawings scale by the view's width, not by the smaller side that Canvas takes, so the two differ
// when the view is wider than it is high.
float BoardRenderer::DrawingWidth() const {
  return view_.DrawType == 2 ? static_cast<float>(back_.width()) : view_.Width();
}

// ---- redraw requests ----

void BoardRenderer::Redraw() {
  // RenderBoard ends with its own Repaint, so either branch asks the host for a repaint.
  if (view_.DoubleBuffer())
    RenderBoard();
  else
    Repaint();
}

void BoardRenderer::Repaint() {
  if (onRepaint) onRepaint();
}

// With double buffering this only copies back_, so a changed state shows up only after RenderBoard
// has run. The move markers are placed first in both modes.
void BoardRenderer::Paint(QPainter& painter) {
  if (view_.DrawType == 0) return;
  try {
    view_.PlaceMoveMarkers();
    if (view_.DoubleBuffer()) {
      if (!back_.isNull()) painter.drawImage(QRectF(0, 0, view_.Width(), view_.Height()), back_);
    } else {
      RenderBoard(painter);
    }
  } catch (...) {
    // A failed paint leaves what was drawn.
  }
}

QImage BoardRenderer::Snapshot() {
  const int w = Pixels(view_.Width());
  const int h = Pixels(view_.Height());
  if (w <= 0 || h <= 0) return {};
  QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  // Paint would copy the old buffer, so it is rendered afresh first. The picture children are not
  // part of Paint and are added on top afterwards.
  if (view_.DoubleBuffer()) RenderBoard();
  QPainter painter(&picture);
  PreparePainter(painter);
  Paint(painter);
  PaintPictureChildren(painter);
  return picture;
}

void BoardRenderer::PaintPictureChildren(QPainter& painter) const {
  const auto paint = [&painter](const PictureChild& child) {
    if (child.Visible && !child.Picture.isNull()) painter.drawImage(child.Box, child.Picture);
  };
  for (const auto& [name, area] : view_.AllAreas) paint(area);
  for (const PictureChild& label : view_.AllChosenPoint) paint(label);
  if (view_.luoziImg) paint(*view_.luoziImg);
  for (const PictureChild& frame : view_.DonghuaImg) paint(frame);
}

// ---- sizes and pictures ----

void BoardRenderer::Resize() {
  const int n = view_.BoardSize();
  // Coordinates take up one extra cell. The thresholds ascend, so the last one reached decides:
  // 800 pixels with 19 lines and coordinates give a cell of 40, which passes 35 but not 45 and
  // selects kStoneBuckets[1].
  const float cell = view_.Width() / static_cast<float>(view_.ShowCor() ? n + 1 : n);
  int bucket = kStoneBuckets.front();
  for (std::size_t i = 0; i < kBucketCells.size(); ++i)
    if (cell >= kBucketCells[i]) bucket = kStoneBuckets[i + 1];
  // Within one bucket the loaded stones still serve, since DrawStones scales them to the cell. The
  // new bucket must be stored before LoadStoneSet, which reads it from the view.
  if (bucket == view_.FCurrentStepSize) return;
  view_.FCurrentStepSize = bucket;
  LoadStoneSet();
}

void BoardRenderer::LoadStoneSet() {
  PictureSet& pictures = view_.Pictures;
  const int s = view_.FCurrentStepSize;
  if (!view_.DoubleBuffer() || s <= 0 || !pictures.qiziFilePackage) return;
  const SharedPicturePackage& package = *pictures.qiziFilePackage;
  const std::string size = std::to_string(s);
  // The package holds every picture at each bucket's size; one of another size is fitted to it.
  const auto atBucket = [&](const std::string& name) -> std::optional<QImage> {
    std::optional<QImage> picture = package.Picture(name + size + ".png");
    if (picture && picture->size() != QSize(s, s))
      picture = picture->scaled(s, s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
  };
  // An entry the package lacks keeps the stone held.
  if (auto black = atBucket("black" + view_.QiziType() + "-")) pictures.blackimg = std::move(*black);
  if (auto white = atBucket("white" + view_.QiziType() + "-")) pictures.whiteimg = std::move(*white);
  pictures.BlackStoneBuffer = &pictures.blackimg;
  pictures.WhiteStoneBuffer = &pictures.whiteimg;
  const int n = view_.BoardSize();
  // The buffer holds a whole number of bucket-sized cells: a bucket of 50 with 19 lines and
  // coordinates would give 20 * 50 = 1000 pixels.
  const int side = s * (view_.ShowCor() ? n + 1 : n);
  if (back_.width() != side) back_ = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
  static constexpr const char* kBlackGrades[] = {"hei1-", "hei2-", "hei5-", "hei9-"};
  static constexpr const char* kWhiteGrades[] = {"bai1-", "bai2-", "bai5-", "bai9-"};
  for (std::size_t i = 0; i < 4; ++i) {
    // Unlike the plain stones, a missing grade replaces the held picture with a null one, which
    // DrawStones skips and reports.
    pictures.BlackEMOBuffer[i] = atBucket(kBlackGrades[i]).value_or(QImage());
    pictures.WhiteEMOBuffer[i] = atBucket(kWhiteGrades[i]).value_or(QImage());
  }
  // Comes last because with DrawType 2 the board picture takes its size from back_.
  BuildBoardBitmap();
}

// Finds the unmarked wood picture. Outside DatMode it is the view's own bitmap or a board file,
// looked up first by bare name and then in the program's weiqi folder. In DatMode it comes from
// the board package, and the files serve only when the package cannot be opened; an entry missing
// from an open package gives a null picture.
QImage BoardRenderer::BackgroundPicture() {
  const std::string n = std::to_string(view_.BoardImgType());
  const auto boardFiles = [&]() -> QImage {
    if (auto file = FilePicture("board" + n + ".png")) return *file;
    const std::filesystem::path program = QCoreApplication::instance()
                                              ? std::filesystem::path(QCoreApplication::applicationDirPath().toStdString())
                                              : std::filesystem::path();
    return FilePicture(program / "weiqi" / ("board" + n + ".png")).value_or(QImage());
  };
  if (!view_.DatMode) return view_.DefineResMode ? view_.Pictures.FBoadBitmap : boardFiles();
  view_.ReadStonePictures(view_.qiziValue);
  const auto boards = OpenSharedPicturePackage(PicturePackageFolder() / kBoardPackageName);
  if (!boards) return boardFiles();
  return boards->Picture(std::to_string(view_.BoardValue) + ".jpg").value_or(QImage());
}

void BoardRenderer::BuildBoardBitmap() { PlaceBoardPicture(!view_.DeferPictures); }

void BoardRenderer::PlaceBoardPicture(bool makePicture) {
  const float width = view_.Width();
  const float height = view_.Height();
  if (width * height <= 0) return;
  QSize size(Pixels(width), Pixels(height));
  if (view_.DrawType == 2) {
    if (back_.isNull()) return;
    size = back_.size();
  }
  // Without makePicture the board picture is dropped for the next render to make. Boards of the
  // same look and size share their pictures, so only the first one made pays for the scaled wood
  // and the labels.
  if (!makePicture) {
    // The null background_ is the signal by which RenderBoard(painter) knows that it must make the
    // pictures.
    background_ = QImage();
  } else if (QImage filled = FilledBoardPicture(BackgroundPicture(), size, BoardFill::ByWidth); !filled.isNull()) {
    // Both start as the same shared picture; marking then replaces only qipanBmp, so background_
    // keeps no labels.
    background_ = filled;
    view_.qipanBmp = std::move(filled);
  } else {
    // No background: the pictures keep what they hold.
    if (view_.qipanBmp.width() != size.width()) view_.qipanBmp = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (background_.width() != size.width()) background_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  }
  view_.realwidth = view_.DrawType == 2 ? static_cast<float>(back_.width()) : std::min(width, height);
  // The marks are laid out with stepSize, so it has to be set before MarkBoardPicture runs.
  view_.stepSize = BoardGeometry::CellSize(view_.realwidth, view_.realwidth, view_.BoardSize(), view_.ShowCor());
  if (makePicture) MarkBoardPicture(view_.qipanBmp);
}

void BoardRenderer::MarkBoardPicture(QImage& picture) {
  picture = MarkedBoardPicture(picture, {view_.BoardSize(), view_.stepSize, view_.ShowCor(),
                                         QString::fromStdString(view_.BoardFontFamily)});
}

// ---- rendering ----

void BoardRenderer::RenderBoard() {
  if (view_.Width() * view_.Height() <= 0 || !view_.DoubleBuffer()) return;
  // With DrawType 1 the buffer follows the view's width, and its board picture is remade with it.
  // With DrawType 2 the buffer is sized in LoadStoneSet, and until then the null check below ends
  // the render.
  if (view_.DrawType == 1 && back_.width() != Pixels(view_.Width())) {
    back_ = QImage(Pixels(view_.Width()), Pixels(view_.Height()), QImage::Format_ARGB32_Premultiplied);
    PlaceBoardPicture(true);
  }
  if (back_.isNull()) return;
  {
    // The inner scope ends this painter before Repaint, because a host that paints at once reads
    // back_ while it must not be under an active painter.
    QPainter painter(&back_);
    RenderBoard(painter);
  }
  Repaint();
}

void BoardRenderer::RenderBoard(QPainter& painter) {
  if (view_.Width() * view_.Height() <= 0) return;
  // Makes up for a deferred or outdated board picture before anything is drawn from it.
  if ((view_.DrawType == 1 && view_.qipanBmp.width() != Pixels(view_.Width())) || background_.isNull())
    PlaceBoardPicture(true);
  try {
    PreparePainter(painter);
    const BoardCanvas canvas = Canvas();
    if (!view_.qipanBmp.isNull()) painter.drawImage(QPointF(0, 0), view_.qipanBmp);
    // The view's measures are refreshed from the canvas in use, before the layers that read the
    // view's state run.
    view_.realwidth = canvas.side;
    view_.stepSize = canvas.Cell();
    DrawGrid(painter, canvas);
    if (view_.ConfirmingMoves()) DrawLineIndicator(view_, painter, canvas);
    DrawStones(painter, canvas);
    if (view_.BoardType() == TAliasBoardType::taBTCalc) {
      TSqureBoard area;
      int black = 0;
      int white = 0;
      // The area is worked out anew on each render; the two totals are required by the call but
      // not used here.
      view_.RulesBoard().OutAreaBoard(area, black, white);
      DrawAreaMarks(painter, canvas, area);
    }
    if (view_.OutArea) DrawAreaMarks(painter, canvas, view_.tmpSqure);
    DrawFrameBlocks(painter, canvas);
    // The marks (with the branch letters), the drawings (the one being made included) and the
    // move numbers, from the back layer to the front one.
    for (const ViewLayer layer : view_.Layers) {
      switch (layer) {
        case ViewLayer::GraphLayer:
          if (view_.pu && view_.isPlaying) {
            DrawPlayingMarks(view_, painter, canvas);
          } else if (view_.pu) {
            // The letters go first, so a mark on the same point is painted over its letter.
            DrawBranchLetters(view_, painter, canvas);
            DrawMarks(view_, painter, canvas, view_.pu->GetCurrentGraph());
          }
          break;
        case ViewLayer::DrawingLayer:
          if (view_.pu && view_.isPlaying) {
            DrawFrameDrawings(view_, painter, DrawingWidth());
          } else if (view_.pu) {
            DrawNodeDrawings(view_, painter, canvas);
            if (view_.NowIsDrawing && view_.DrawingType != TDrawingType::tdNothing) DrawOutCurrentDrawing(painter);
          }
          break;
        case ViewLayer::NumericLayer:
          // Move numbers take precedence: trial numbers appear only when neither count setting
          // asks for numbers.
          if (view_.WriteCount() || view_.WriteCountType() != 0)
            DrawMoveNumbers(view_, painter, canvas);
          else if (view_.WriteNewMode())
            DrawTrialNumbers(view_, painter, canvas);
          else
            view_.ClearMoveNumbers();  // numbers turned on again are numbered afresh
          break;
      }
    }
    if (!view_.Overlays.MuBoard.empty()) DrawTerritory(view_, painter, canvas);
    DrawOverlays(painter, canvas);
  } catch (...) {
    // A failed render ends here; what was drawn stays.
  }
}

// Adds the numbers to the finished buffer without a full render. Moving the numeric layer to the
// front makes the next full render use the same stacking; without a buffer only that order
// changes.
void BoardRenderer::repaintCount() {
  DrawOnBackBuffer([this](QPainter& painter, const BoardCanvas& canvas) { DrawMoveNumbers(view_, painter, canvas); });
  view_.BringToFront(ViewLayer::NumericLayer);
}

void BoardRenderer::DrawGraph_Ex() {
  if (view_.pu) {
    DrawOnBackBuffer([this](QPainter& painter, const BoardCanvas& canvas) {
      DrawMarks(view_, painter, canvas, view_.pu->GetCurrentGraph());
    });
  }
  view_.BringToFront(ViewLayer::GraphLayer);
}

void BoardRenderer::DrawOnBackBuffer(const std::function<void(QPainter&, const BoardCanvas&)>& layer) {
  if (back_.isNull()) return;
  {
    QPainter painter(&back_);
    // A new painter starts with default hints, so they are set again to match what RenderBoard
    // drew.
    PreparePainter(painter);
    layer(painter, Canvas());
  }
  Repaint();
}

void BoardRenderer::DrawOutThings(std::string_view Ps, QPainter& ACanvas) {
  // A path text that cannot be set up draws nothing and leaves the layer order alone. Otherwise
  // marks and then drawings are brought forward, in the order they are painted here.
  if (!view_.SetUpFromPathText(Ps)) return;
  PreparePainter(ACanvas);
  DrawPlayingMarks(view_, ACanvas, Canvas());
  view_.BringToFront(ViewLayer::GraphLayer);
  DrawFrameDrawings(view_, ACanvas, DrawingWidth());
  view_.BringToFront(ViewLayer::DrawingLayer);
}

void BoardRenderer::DrawGrid(QPainter& painter, const BoardCanvas& canvas) const {
  const int n = canvas.n;
  const double cell = canvas.Cell();
  // An antialiased line one pixel thick fills a single pixel row when centred on a half pixel, and
  // spreads over two when centred on a whole one. With a cell of 20.3, the third line of a board
  // with coordinates lies at floor(60.9) + 0.5 = 60.5.
  const double offset = cell >= kWholePixelCell ? 0 : 0.5;
  painter.save();
  painter.setPen(QPen(kBlack, 1, Qt::SolidLine, Qt::FlatCap));
  for (int i = 1; i <= n; ++i) {
    if (canvas.showCor) {
      const double at = std::floor(i * cell) + offset;
      painter.drawLine(QPointF(cell, at), QPointF(n * cell, at));
      painter.drawLine(QPointF(at, cell), QPointF(at, n * cell));
    } else {
      // Without coordinates the margin is half a cell: a cell of 40 puts the first line at 20 and
      // the second at 60.
      const double at = std::floor((i - 1) * cell + cell / 2) + offset;
      painter.drawLine(QPointF(cell / 2, at), QPointF(cell / 2 + (n - 1) * cell, at));
      painter.drawLine(QPointF(at, cell / 2), QPointF(at, cell / 2 + (n - 1) * cell));
    }
  }
  painter.restore();
}

// Draws the stones of the rules board. Loop indices are 1-based like the canvas, whereas the
// boards are 0-based, with At taking column then row and OverlayAt row then column.
void BoardRenderer::DrawStones(QPainter& painter, const BoardCanvas& canvas) const {
  const OverlayBoards& boards = view_.Overlays;
  const bool emotions = !boards.EmotionBoard.empty() && view_.EMOType() != 0;
  bool pictureMissing = false;
  for (int r = 1; r <= canvas.n; ++r) {
    for (int c = 1; c <= canvas.n; ++c) {
      const std::uint8_t stone = view_.RulesBoard().At(c - 1, r - 1);
      if (stone != 1 && stone != 2) continue;
      double opacity = 1;
      if (!boards.FinalBoard.empty())
        opacity = OverlayAt(boards.FinalBoard, r - 1, c - 1, 1) != 0 ? 1 : kDeadStoneOpacity;
      else if (c == view_.FLastCheckX && r == view_.FLastCheckY)
        opacity = kDeadStoneOpacity;
      const QImage* picture = stone == 1 ? view_.Pictures.BlackStoneBuffer : view_.Pictures.WhiteStoneBuffer;
      if (emotions) picture = &EmotionStonePicture(view_.Pictures, OverlayAt(boards.EmotionBoard, r - 1, c - 1), stone);
      if (!picture || picture->isNull()) {
        pictureMissing = true;
        continue;
      }
      painter.setOpacity(opacity);
      // Whole-pixel boxes let the scaled picture be copied without resampling. Their sizes can
      // differ by one: 20.25 to 60.75 gives 41 pixels, 60.75 to 101.25 gives 40, so one board may
      // need several scaled sizes.
      const QRectF box = Snapped(canvas.CellBox(c, r));
      painter.drawImage(box.topLeft(), ScaledStone(*picture, box.size().toSize()));
    }
  }
  painter.setOpacity(1);
  // Reported after the loop, so a render with many missing stones calls the host once.
  if (pictureMissing && onStonePictureMissing) onStonePictureMissing();
}

// The picture's cache key changes with its content, so a replaced stone never finds an old
// scaling. The returned reference lasts only until a later call clears the cache, so callers use
// it at once.
const QImage& BoardRenderer::ScaledStone(const QImage& picture, QSize size) const {
  const std::pair<qint64, std::pair<int, int>> key{picture.cacheKey(), {size.width(), size.height()}};
  auto it = scaledStones_.find(key);
  if (it == scaledStones_.end()) {
    // Cleared before the insertion, so the entry about to be returned is not lost.
    if (scaledStones_.size() > kScaledStonesKept) scaledStones_.clear();
    it = scaledStones_.emplace(key, picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)).first;
  }
  return it->second;
}

void BoardRenderer::DrawFrameBlocks(QPainter& painter, const BoardCanvas& canvas) {
  if (!view_.FShownFrame) return;
  const frames::FrameRecord& frame = *view_.FShownFrame;
  DrawFrameDrawingBlocks(painter, frame.drawing, frame.drawings, DrawingWidth());
  if (!view_.FFrameMarks.empty()) DrawMarks(view_, painter, canvas, view_.FFrameMarks);
  if (frame.counts) DrawMoveNumbers(view_, painter, canvas);
  // Reset last: a layer that throws leaves the frame pending.
  view_.FFramePending = false;
}

void BoardRenderer::DrawOutCurrentDrawing(QPainter& painter) const {
  // A press without movement has no extent to draw.
  if (view_.MouseDownPos == view_.MouseRealPos) return;
  const float width = DrawingWidth();
  const auto pixel = [width](TRealPoint p) {
    // Both coordinates are fractions of the width, so y is scaled by width too: 0.25 on an 800
    // pixel board is pixel 200.
    return QPointF(std::nearbyint(p.x * width), std::nearbyint(p.y * width));
  };
  // A free stroke follows its collected points; the other types need just the press point and the
  // current one.
  if (view_.DrawingType == TDrawingType::tdFree) {
    std::vector<QPointF> points;
    for (TRealPoint p : view_.FSegment) points.push_back(pixel(p));
    painter.save();
    painter.setPen(kBlue);
    painter.setOpacity(0.8);
    painter.drawPath(SmoothedPath(points));
    painter.restore();
    return;
  }
  DrawShape(painter, view_.DrawingType, pixel(view_.MouseDownPos), pixel(view_.MouseRealPos), kBlue);
}

// Later overlays cover earlier ones, so the order of calls is the stacking order. An exception
// skips the remaining overlays but is stopped here.
void BoardRenderer::DrawOverlays(QPainter& painter, const BoardCanvas& canvas) {
  try {
    const OverlayBoards& boards = view_.Overlays;
    if (!view_.SelfPN.empty()) DrawPolicy(view_, painter, canvas);
    DrawAISteps(view_, painter, canvas);
    DrawHelpPoints(view_, painter, canvas);
    DrawEmotionAnimation(view_, painter, canvas);
    if (!view_.SelfAN.empty()) DrawOwnership(view_, painter, canvas);
    if (!boards.SmartBoard.empty()) DrawSmartBoard(view_, painter, canvas);
    if (!boards.LightsBoard.empty()) DrawLights(view_, painter, canvas);
    if (!boards.AnswerBoard.empty()) DrawAnswerBoard(view_, painter, canvas);
    if (!boards.StepInOrderBoard.empty()) DrawStepOrder(view_, painter, canvas);
    DrawNodeEmotionAnimation(view_, painter, canvas);
  } catch (...) {
    // An overlay that fails leaves the board, stones and marks drawn.
  }
}

}  // namespace qz::drawing
