#include "editor/mainform/panel_placement.h"

#include <QGraphicsView>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"
#include "editor/objects/mobject.h"

namespace qz::editor {

namespace {

// A coordinate limited to a surface extent: past it moves back by the panel's extent; a
// negative value or NaN becomes 0 (so the panel never starts off the surface's top or left).
double KeepOnSurface(double value, double panel, double surface) {
  if (value > surface) value = surface - panel;
  if (!(value >= 0)) value = 0;
  return value;
}

// The object's bounds (position and size as stored, rotation left out) mapped from the page
// through the design view onto the window background.
QRectF ObjectRectOnBackground(const TMainForm& form, const TMObject& object) {
  const QRectF inParent = object.Bounds();
  const QRectF inScene = object.parentItem() != nullptr ? object.parentItem()->mapRectToScene(inParent) : inParent;
  const QGraphicsView* view = form.DesignView();
  const QPoint origin = view->viewport()->mapTo(form.Background(), QPoint(0, 0));
  return view->viewportTransform().mapRect(inScene).translated(origin);
}

}  // namespace

QPointF PlacePanelBeside(const QRectF& object, QSizeF panel, QSizeF background, QSizeF surface) {
  double x = object.x();
  double y = object.y();
  if (object.width() + x + panel.width() >= background.width())
    x -= panel.width();
  else if (panel.height() + y >= background.height())
    y -= panel.height();
  else if (x - panel.width() <= 0)
    x += object.width();
  else if (y - panel.height() <= 0)
    y += object.height();
  else
    x += object.width();
  return {KeepOnSurface(x, panel.width(), surface.width()), KeepOnSurface(y, panel.height(), surface.height())};
}

QPointF KeepInside(const QRectF& box, const QRectF& area) {
  const auto along = [](double start, double extent, double areaStart, double areaExtent) {
    start = std::min(start, areaStart + areaExtent - extent);
    return std::isnan(start) ? areaStart : std::max(start, areaStart);
  };
  return {along(box.x(), box.width(), area.x(), area.width()), along(box.y(), box.height(), area.y(), area.height())};
}

QPointF PlacePanelInView(const QRectF& object, QSizeF panel, QSizeF background, QSizeF surface,
                         const QRectF& visible) {
  const QPointF places[] = {
      PlacePanelBeside(object, panel, background, surface),
      {object.right(), object.top()},
      {object.left() - panel.width(), object.top()},
      {object.left(), object.bottom()},
      {object.left(), object.top() - panel.height()},
  };
  const auto covered = [&](QPointF place) {
    const QRectF both = QRectF(place, panel) & object;
    const double area = both.width() * both.height();
    return std::isnan(area) ? std::numeric_limits<double>::infinity() : area;
  };
  QPointF best = KeepInside(QRectF(places[0], panel), visible);
  double least = covered(best);
  for (const QPointF& place : places) {
    const QPointF inside = KeepInside(QRectF(place, panel), visible);
    if (const double area = covered(inside); area < least) {
      least = area;
      best = inside;
    }
  }
  return best;
}

void TMainForm::SetEditorPos(PanelFrame* frame, const TMObject* object) {
  if (frame == nullptr || object == nullptr) return;
  // Where the panel can be seen whole: the part of the background on the screen's available
  // area (the window may be larger than the screen, or reach past its edge).
  QRect visible = rect_Bkg->rect();
  if (const QScreen* shown = rect_Bkg->screen()) {
    const QRect available = shown->availableGeometry();
    visible &= QRect(rect_Bkg->mapFromGlobal(available.topLeft()), available.size());
  }
  frame->move(PlacePanelInView(ObjectRectOnBackground(*this, *object), frame->size(), rect_Bkg->size(),
                               rect_Design->size(), visible)
                  .toPoint());
}

QPointF TMainForm::ObjectPosition(const TMObject* object) const {
  if (object == nullptr) return {};
  return ObjectRectOnBackground(*this, *object).topLeft();
}

}  // namespace qz::editor
