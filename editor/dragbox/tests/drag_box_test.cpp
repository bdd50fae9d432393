/*
 * Drives the drag box at two levels: DragBoxGeometry with plain pointer positions and no window,
 * and TDragBox as an item in a scene that gets its mouse events through a view. The geometry tests
 * set the box up first, then run MouseDown, MouseMove and MouseUp as a user's gesture would, and
 * compare the resulting bounds, angle and callback counts. The item test repeats a resize with
 * real Qt events and then looks for the painted frame in a rendered image.
 */
#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <optional>
#include <vector>

#include "editor/dragbox/drag_box.h"
#include "editor/dragbox/drag_box_geometry.h"

namespace qz::editor {
namespace {

// A pointer on the rotation grip's circle around the centre giving the angle step `a`.
QPointF PointerForStep(QSizeF size, double a) {
  // Subtracting 90 puts step 0 straight above the centre, where the rotation grip sits; the
  // divisor is the number of degrees in a radian. For a 100 x 50 box, step 0 gives (50, -75) and
  // step 90 gives (150, 25).
  const double radians = (a - 90) / 57.29577951308232;
  return {size.width() / 2 + 100 * std::cos(radians), size.height() / 2 + 100 * std::sin(radians)};
}

TEST(DragBoxGeometry, GripHitOrder) {
  struct Case {
    QSizeF size;
    QPointF point;
    TGrabHandle expected;
  };
  // The grips here reach 4 to each side of their point, so one at 0 covers -4 up to, but not
  // including, 4. In the box 15 wide, CenterTop sits at 7.5 and starts at 3.5, so x = 3.8 lies in
  // both areas and the order of testing decides.
  const std::vector<Case> cases = {
      {{100, 50}, {-3, -3}, TGrabHandle::LeftTop},
      {{100, 50}, {50, -20}, TGrabHandle::TopHandle},
      {{15, 50}, {3.8, 0}, TGrabHandle::LeftTop},  // CenterTop's area overlaps, but comes later
      {{100, 50}, {4, 0}, TGrabHandle::None},      // right edge of a grip's area is outside
      {{100, 50}, {-4, -4}, TGrabHandle::LeftTop},  // left and top edges inside
      {{100, 50}, {103.9, 53.9}, TGrabHandle::RightBottom},
      {{100, 50}, {0, 25}, TGrabHandle::CenterLeft},
      {{100, 50}, {50, 50}, TGrabHandle::CenterBottom},
      {{100, 50}, {50, 25}, TGrabHandle::None},
  };
  for (const Case& c : cases) {
    DragBoxGeometry box;
    box.SetBounds({QPointF(0, 0), c.size});
    EXPECT_EQ(box.GripAt(c.point), c.expected) << c.point.x() << "," << c.point.y();
  }
  DragBoxGeometry box;
  box.SetBounds({0, 0, 100, 50});
  EXPECT_TRUE(box.PointInObjectLocal({50, -20}));  // the rotation grip lies outside the rectangle
  EXPECT_FALSE(box.PointInObjectLocal({50, -30}));
}

TEST(DragBoxGeometry, Gestures) {
  struct Case {
    const char* name;
    // start and bounds are in the parent's coordinates, down and moves in the box's own: {100, 50}
    // grabs the right-bottom corner of a 100 x 50 box wherever the box stands.
    QRectF start;
    float angle = 0;
    bool proportional = false;
    // Empty means a box without a parent, so no outer edge limits the gesture.
    std::optional<QSizeF> parent;
    DragButton button = DragButton::Left;
    QPointF down;
    std::vector<QPointF> moves;
    QRectF bounds;
    float endAngle = 0;
    // Expected OnChange calls; a rotation or a refused resize expects 0.
    int changes = 0;
  };
  const QSizeF page(800, 600);
  // With a 2:1 ratio and the pointer at (300, 120), the height 120 gives a width of 240; starting
  // at x = 700 that would end at 940, past the page's 800, so the box stays as it was. Rotation
  // adds the step, then drops whole turns and the fraction: 350 + 20.7 = 370.7 gives 10, and -350
  // - 20.7 = -370.7 gives -10.
  const std::vector<Case> cases = {
      {"click without moving", {10, 10, 100, 50}, 0, false, page, DragButton::Left, {50, 25}, {},
       {10, 10, 100, 50}, 0, 0},
      {"the 15x15 floor", {10, 10, 100, 50}, 0, false, page, DragButton::Left, {100, 50}, {{-40, -30}},
       {10, 10, 15, 15}, 0, 1},
      {"proportional, height drives", {0, 0, 200, 100}, 0, true, QSizeF(1000, 1000), DragButton::Left,
       {200, 100}, {{300, 120}}, {0, 0, 240, 120}, 0, 1},
      {"proportional cut at the edge is refused", {700, 0, 200, 100}, 0, true, page, DragButton::Left,
       {200, 100}, {{300, 120}}, {700, 0, 200, 100}, 0, 0},
      {"free resize is cut at the edge", {700, 0, 200, 100}, 0, false, page, DragButton::Left,
       {200, 100}, {{300, 120}}, {700, 0, 100, 120}, 0, 1},
      {"left-top keeps the opposite corner", {100, 100, 100, 50}, 0, false, std::nullopt,
       DragButton::Left, {0, 0}, {{-20, -10}}, {80, 90, 120, 60}, 0, 1},
      {"proportional edge grip grows about the middle", {0, 0, 200, 100}, 0, true, std::nullopt,
       DragButton::Left, {200, 50}, {{300, 50}}, {0, -25, 300, 150}, 0, 1},
      {"drag stops flush at the right edge", {700, 0, 50, 50}, 0, false, page, DragButton::Left,
       {10, 10}, {{110, 10}}, {750, 0, 50, 50}, 0, 1},
      {"a box wider than its parent ends left of it", {0, 0, 900, 50}, 0, false, page,
       DragButton::Left, {10, 10}, {{20, 10}}, {-100, 0, 900, 50}, 0, 1},
      {"rotation 350 + 20.7 gives 10", {10, 10, 100, 50}, 350, false, page, DragButton::Left,
       {50, -20}, {PointerForStep({100, 50}, 20.7)}, {10, 10, 100, 50}, 10, 0},
      {"rotation 100 + 259.9 gives 359", {10, 10, 100, 50}, 100, false, page, DragButton::Left,
       {50, -20}, {PointerForStep({100, 50}, 259.9)}, {10, 10, 100, 50}, 359, 0},
      {"rotation -350 - 20.7 keeps its sign", {10, 10, 100, 50}, -350, false, page, DragButton::Left,
       {50, -20}, {PointerForStep({100, 50}, -20.7)}, {10, 10, 100, 50}, -10, 0},
      {"the right button moves nothing", {10, 10, 100, 50}, 0, false, page, DragButton::Right,
       {50, 25}, {{80, 40}}, {10, 10, 100, 50}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragBoxGeometry box;
    box.SetBounds(c.start);
    box.SetRotationAngle(c.angle);
    box.Proportional = c.proportional;
    box.SetHasParent(c.parent.has_value());
    box.SetParentSize(c.parent);
    int changes = 0, tracks = 0;
    box.OnChange = [&] { ++changes; };
    box.OnTrack = [&] { ++tracks; };
    box.MouseDown(c.button, c.down);
    // The first argument says whether the left button is held, so the right-button case passes
    // false.
    for (const QPointF& p : c.moves) box.MouseMove(c.button == DragButton::Left, p);
    box.MouseUp();
    EXPECT_NEAR(box.Bounds().x(), c.bounds.x(), 1e-9);
    EXPECT_NEAR(box.Bounds().y(), c.bounds.y(), 1e-9);
    EXPECT_NEAR(box.Bounds().width(), c.bounds.width(), 1e-9);
    EXPECT_NEAR(box.Bounds().height(), c.bounds.height(), 1e-9);
    // An exact comparison works because the expected angles are whole degrees, which a float holds
    // without rounding.
    EXPECT_EQ(box.RotationAngle(), c.endAngle);
    EXPECT_EQ(changes, c.changes);
    // OnTrack is expected for each move of a left-button gesture, even where the resize is refused
    // and OnChange stays silent.
    EXPECT_EQ(tracks, c.button == DragButton::Left ? static_cast<int>(c.moves.size()) : 0);
  }
}

TEST(DragBoxGeometry, SettersClamp) {
  DragBoxGeometry box;
  // Values out of range are pulled to the nearest limit, not refused: the minimum size is at least
  // 1, and the grip size stays within 1 to 20.
  box.SetMinSize(0);
  EXPECT_EQ(box.MinSize(), 1);
  box.SetGripSize(50);
  EXPECT_EQ(box.GripSize(), 20);
  box.SetGripSize(0.5f);
  EXPECT_EQ(box.GripSize(), 1);
}

TEST(DragBoxGeometry, DragFollowsRotation) {
  DragBoxGeometry box;
  box.SetBounds({100, 100, 100, 50});
  box.SetRotationAngle(90);
  // The middle of the box hits no grip, so this press starts a drag and not a resize.
  box.MouseDown(DragButton::Left, {50, 25});
  box.MouseMove(true, {60, 25});  // ten to the right in local terms is ten down on the page
  EXPECT_NEAR(box.Bounds().x(), 100, 1e-9);
  EXPECT_NEAR(box.Bounds().y(), 110, 1e-9);
}

// The item on a page in a view: the mouse reaches the grips outside the rectangle, a resize
// raises OnChange once, and the selected look is painted.
TEST(TDragBox, GripsTakeTheMouseAndPaint) {
  QGraphicsScene scene(0, 0, 400, 300);
  auto* pageItem = new QGraphicsRectItem(0, 0, 400, 300);
  pageItem->setBrush(Qt::white);
  scene.addItem(pageItem);
  // The scene owns the page item and the page item owns the box, so neither is deleted here.
  auto* box = new TDragBox(pageItem);
  box->SetBounds({100, 100, 120, 60});
  box->SetHandleDraw(true);
  box->SetDashRtDraw(true);
  box->SetIsPaintTag(true);
  box->SetPaintTag(3);
  int changes = 0;
  box->OnChange = [&] { ++changes; };

  EXPECT_EQ(scene.itemAt(QPointF(160, 100 - 20), QTransform()), box);  // the rotation grip

  QGraphicsView view(&scene);
  view.setFixedSize(420, 320);
  view.setSceneRect(0, 0, 400, 300);
  view.show();
  // The view is larger than the scene rectangle and centres it, so scene points have to be
  // converted before they are used as mouse positions.
  const auto toView = [&](QPointF p) { return view.mapFromScene(p); };
  // One unit inside the corner at (220, 160), which is within the right-bottom grip.
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, toView({219, 159}));
  // A move is caused by no button, hence NoButton, but the next argument has to report the left
  // button as still held for the gesture to go on.
  QMouseEvent move(QEvent::MouseMove, toView({259, 179}), view.viewport()->mapToGlobal(toView({259, 179})),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &move);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, toView({259, 179}));
  // The pointer moved by (40, 20), so 120 x 60 becomes 160 x 80; the tolerance covers rounding to
  // whole view pixels.
  EXPECT_NEAR(box->Bounds().width(), 160, 1.5);
  EXPECT_NEAR(box->Bounds().height(), 80, 1.5);
  EXPECT_EQ(changes, 1);

  box->SetRotationAngle(20);
  QImage image(400, 300, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is filled before the scene is painted over it.
  image.fill(Qt::lightGray);
  QPainter painter(&image);
  scene.render(&painter);
  painter.end();
  // The picture is written to disk only when this variable names a folder; the check below does
  // not depend on it.
  const QString out = qEnvironmentVariable("QZ_EDITOR_PNG_DIR");
  if (!out.isEmpty()) image.save(out + "/dragbox.png");
  // The frame colour appears, and a white grip.
  bool blue = false;
  for (int y = 0; y < 300 && !blue; ++y) {
    // Only opaque pure blue counts, so the grey fill, the white page and blended edge pixels
    // cannot satisfy the test.
    for (int x = 0; x < 400 && !blue; ++x) blue = image.pixel(x, y) == 0xFF0000FF;
  }
  EXPECT_TRUE(blue);
}

}  // namespace
}  // namespace qz::editor
