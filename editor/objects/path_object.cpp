/*
 * Turns the path data of an SVG file into a shape that is drawn turned over, saved with the
 * document and charged to its budget. ParseShape does the steps that can be refused and returns
 * the new shape with its shares; SetShape then installs it, so a refusal leaves the old shape in
 * place. Painting, snapshots and pricing share ShownTransform, but the price goes by the design
 * size and painting by the current bounds. A shape left without a drawing share is kept but not
 * painted.
 */
#include "editor/objects/path_object.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "editor/core/editor_context.h"
#include "editor/core/editor_error.h"
#include "editor/core/resource_text.h"
#include "editor/svgpath/svg_path_parser.h"
#include "editor/svgpath/svg_text.h"
#include "platform/file_io.h"

namespace qz::editor {

namespace {

// The path data of an SVG file, as EditorError when there is none.
std::string PathDataOfFile(const std::string& path) {
  try {
    return ExtractPathData(ReadMarkupFile(path));
  } catch (const SvgFormatError& error) {
    throw EditorError(error.what());
  }
}

// Scaled down to fit kMaxSnapshotSide: the picture of a huge object would cost seconds and
// hundreds of megabytes for detail no page shows.
double SnapshotScale(QSizeF design) {
  // The 1.0 inside max keeps the divisor above zero for an empty size, and min never enlarges: a
  // side of 4096 gives 0.5, one of 100 gives 1.
  return std::min(1.0, TMPathObject::kMaxSnapshotSide / std::max({design.width(), design.height(), 1.0}));
}

}  // namespace

std::uint64_t ShapeDrawingCost(const QPainterPath& shown, const QRectF& area, double strokeWidth) {
  const bool stroked = strokeWidth > 0;
  const double reach = (stroked ? strokeWidth / 2 : 0) + 1;
  const QRectF held = area.adjusted(-reach, -reach, reach, reach);
  // std::clamp would hand a NaN back unchanged and spoil the whole sum, so a NaN is put on the low
  // edge.
  const auto hold = [](double value, double low, double high) { return std::isnan(value) ? low : std::clamp(value, low, high); };
  double length = 0;
  QPointF previous;
  for (int i = 0; i < shown.elementCount(); ++i) {
    const QPainterPath::Element& element = shown.elementAt(i);
    const QPointF point(hold(element.x, held.left(), held.right()), hold(element.y, held.top(), held.bottom()));
    if (!element.isMoveTo()) length += std::abs(point.x() - previous.x()) + std::abs(point.y() - previous.y());
    previous = point;
  }
  // One pass for the fill and two for the sides of the stroke: a line from (0, 0) to (60, 80)
  // inside the area has length 140 and two elements, so a stroke of 10 costs 3 * 140 + 2 * 10 =
  // 440.
  const double cost = stroked ? 3 * length + shown.elementCount() * strokeWidth : length;
  constexpr auto kMost = std::numeric_limits<std::uint64_t>::max();
  // Tested before the cast, because converting a double beyond the integer's range is undefined;
  // such a cost becomes the maximum.
  return cost < static_cast<double>(kMost) ? static_cast<std::uint64_t>(std::ceil(cost)) : kMost;
}

TMPathObject::TMPathObject(QGraphicsItem* owner, QObject* maker) : TMObject(owner, maker) {}

std::string TMPathObject::PngNameOf(const std::string& svgName) {
  return std::filesystem::path(svgName).replace_extension(".png").string();
}

TMPathObject::Shape TMPathObject::ParseShape(std::string data) const {
  const auto budget = Budget();
  constexpr auto kSegments = HandoutBudget::Kind::Segments;
  // Reading stops past what is left, so a shape far beyond the budget costs no more than it.
  ParsedSvgPath parsed = ParseSvgPathData(data, HandoutBudget::Left(budget, kSegments));
  HandoutBudget::Share share = HandoutBudget::Take(budget, kSegments, parsed.segments);
  // Priced before parsed.path is moved from below. A BudgetError here destroys the local segment
  // share as well, and no member has changed.
  HandoutBudget::Share drawing = TakeDrawing(parsed.path);
  return {std::move(data), std::move(parsed.path), std::move(share), std::move(drawing)};
}

void TMPathObject::SetShape(Shape shape) {
  pathData_ = std::move(shape.data);
  path_ = std::move(shape.path);
  share_ = std::move(shape.share);
  drawing_ = std::move(shape.drawing);
  pricedSize_ = QSizeF(DesignWidth(), DesignHeight());
  update();
}

QTransform TMPathObject::ShownTransform(const QPainterPath& path, QSizeF size) const {
  const QRectF area(QPointF(0, 0), size);
  const QRectF data = path.boundingRect();
  QRectF shown = WrappedRect(data.size(), area, wrapMode_);
  if (wrapMode_ == WrapMode::Original) shown.moveTopLeft(data.topLeft());  // the data's own place
  QTransform toShown;
  // A path with no width or no height, such as a level line, would divide by zero; it gets the
  // identity and keeps its own coordinates.
  if (data.width() > 0 && data.height() > 0) {
    // QTransform applies the last call first: a point is moved by the data's corner to the origin,
    // scaled, then moved to its place in the area.
    toShown.translate(shown.left(), shown.top());
    toShown.scale(shown.width() / data.width(), shown.height() / data.height());
    toShown.translate(-data.left(), -data.top());
  }
  return toShown;
}

HandoutBudget::Share TMPathObject::TakeDrawing(const QPainterPath& path) const {
  const QSizeF design(DesignWidth(), DesignHeight());
  const std::uint64_t cost = ShapeDrawingCost(ShownTransform(path, design).map(path), QRectF(QPointF(0, 0), design), thickness_);
  return HandoutBudget::Take(Budget(), HandoutBudget::Kind::Drawing, cost);
}

void TMPathObject::PriceDrawing() {
  pricedSize_ = QSizeF(DesignWidth(), DesignHeight());
  if (path_.isEmpty()) return;
  drawing_.reset();  // given back first: the new cost is measured against what the other shapes hold
  try {
    // On failure drawing_ stays empty, so Drawn() is false, but path_ is kept and a later, cheaper
    // setting can bring the shape back.
    drawing_ = TakeDrawing(path_);
  } catch (const BudgetError& error) {
    ReportLimit(error.what());
  }
  update();
}

void TMPathObject::BoundsChanged() {
  TMObject::BoundsChanged();
  if (QSizeF(DesignWidth(), DesignHeight()) != pricedSize_) PriceDrawing();
}

void TMPathObject::LoadFromFile(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return;
  // Parsed before anything is written, so a refused file leaves nothing in the working folder.
  Shape shape = ParseShape(PathDataOfFile(path));
  const std::string bytes = ReadWholeFile(path);
  auto& context = EditorContext::Instance();
  const std::string name = context.NewBufferFileName(".svg");
  ReplaceFile(context.BufferFile(name), bytes);
  SetShape(std::move(shape));
  fileName_ = name;
  pngFileName_ = PngNameOf(fileName_);
  WriteSnapshot();
}

void TMPathObject::SetThinkness(float value) {
  thickness_ = value;
  PriceDrawing();
}

void TMPathObject::SetFillColor(std::uint32_t argb) {
  fill_ = argb;
  update();
}

void TMPathObject::SetStrokeColor(std::uint32_t argb) {
  stroke_ = argb;
  update();
}

void TMPathObject::SetWrapMode(const QString& mode) {
  const int value = WrapModeOfText(mode, 3);
  if (value < 0) return;
  wrapMode_ = static_cast<WrapMode>(value);
  PriceDrawing();
}

void TMPathObject::DrawShape(QPainter& painter) const {
  if (!Drawn()) return;
  const QRectF area(QPointF(0, 0), Bounds().size());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(area, Qt::IntersectClip);
  // The shape is shown turned by 180 degrees about the object's centre.
  painter.translate(area.center());
  painter.rotate(180);
  painter.translate(-area.center());
  // The path is mapped instead of the painter, so the pen keeps its thickness in object units and
  // is not stretched with the data.
  const QPainterPath mapped = ShownTransform(path_, area.size()).map(path_);
  painter.fillPath(mapped, QColor::fromRgba(fill_));
  // Qt draws a pen of width 0 as a one-pixel line, so no thickness has to mean no stroke call.
  if (thickness_ > 0) painter.strokePath(mapped, QPen(QColor::fromRgba(stroke_), thickness_));
  painter.restore();
}

QSize TMPathObject::SnapshotSize() const {
  const QSizeF design(DesignWidth(), DesignHeight());
  const double scale = SnapshotScale(design);
  // At least one pixel each way, since a QImage with a zero side is null and could not be painted
  // or saved.
  return {std::max(1, static_cast<int>(std::ceil(design.width() * scale))),
          std::max(1, static_cast<int>(std::ceil(design.height() * scale)))};
}

QImage TMPathObject::Snapshot() const {
  const QSizeF design(DesignWidth(), DesignHeight()), shown = Bounds().size();
  const double scale = SnapshotScale(design);
  QImage image(SnapshotSize(), QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, and a shape that is not drawn must give an empty
  // picture.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // The shape is drawn at its shown size: scaled from there to the design size, then to fit.
  painter.scale(shown.width() > 0 ? scale * design.width() / shown.width() : scale,
                shown.height() > 0 ? scale * design.height() / shown.height() : scale);
  DrawShape(painter);
  return image;
}

void TMPathObject::WriteSnapshot() const {
  const QImage image = Snapshot();
  const std::string path = EditorContext::Instance().BufferFile(pngFileName_);
  if (!image.save(QString::fromStdString(path), "PNG")) throw EditorError("cannot write " + path);
}

std::string TMPathObject::StrokeWidthText() const {
  const double dataWidth = path_.boundingRect().width(), shownWidth = Bounds().width();
  if (dataWidth <= 0 || shownWidth <= 0) return "0";
  // Data 94 wide shown 30 wide gives 3.13, cut to 3; at thickness 2.5 the text is 7.5. Data
  // narrower than the shown width gives 0.
  return FormatSingle(static_cast<float>(std::trunc(dataWidth / shownWidth) * thickness_));
}

void TMPathObject::BeginEdit() {
  if (editing_) return;
  editing_ = true;
  if (EditorContext::Instance().IsDesignMode) CallHook(EditorContext::Instance().Hooks.OnShowPathEditor, this);
}

void TMPathObject::EndEdit() {
  if (!editing_) return;
  auto& context = EditorContext::Instance();
  const std::string svg =
      BuildShapeSvg(ShapeStyle(fill_, stroke_, StrokeWidthText(), static_cast<int>(wrapMode_)), pathData_);
  fileName_ = context.NewBufferFileName(".svg");
  pngFileName_ = PngNameOf(fileName_);
  WriteAsciiMarkupFile(context.BufferFile(fileName_), svg);
  WriteSnapshot();
  if (context.IsDesignMode) CallHook(context.Hooks.OnHidePathEditor);
  // Cleared only after the writes, so an exception leaves the edit open, and before ReportChange,
  // because DoSaveToJson writes no keys while editing.
  editing_ = false;
  ReportChange(changed_);
}

bool TMPathObject::ContainsRes(std::string_view res) const {
  return NamesFile(res, fileName_) || (!fileName_.empty() && NamesFile(res, pngFileName_));
}

void TMPathObject::GetResArr(std::vector<std::string>& names) const {
  if (fileName_.empty()) return;
  AppendFile(names, fileName_);
  AppendFile(names, pngFileName_);
}

void TMPathObject::DoLoadFromJson(const Json& object) {
  if (editing_) return;
  const std::string name = ReadText(object, "imagename");
  const int wrap = ReadInteger(object, "wrap");
  wrapMode_ = wrap >= 0 && wrap <= 2 ? static_cast<WrapMode>(wrap) : WrapMode::Original;
  thickness_ = ReadSingle(object, "thinkness");
  fill_ = ReadUnsigned(object, "fillcolor");
  stroke_ = ReadUnsigned(object, "strokecolor");
  fileName_ = name;
  pngFileName_.clear();
  const std::string path = EditorContext::Instance().BufferFile(name);
  if (name.empty() || !std::filesystem::is_regular_file(path)) return;
  // Named before the shape is read: a shape that cannot be read keeps its snapshot in the handout.
  pngFileName_ = PngNameOf(fileName_);
  // Comes after the wrap mode and thickness are read, because pricing the drawing uses them.
  SetShape(ParseShape(PathDataOfFile(path)));
  // A snapshot that shows the shape at its size stays as it was read: drawing and encoding it
  // again would give other bytes (and often more of them) for the same picture.
  const QImageReader snapshot(QString::fromStdString(EditorContext::Instance().BufferFile(pngFileName_)));
  // A missing or unreadable snapshot reports an invalid size, which never equals a real one, so it
  // is written as well.
  if (snapshot.size() != SnapshotSize()) WriteSnapshot();
}

void TMPathObject::DoSaveToJson(Json& object) const {
  if (editing_) return;
  object["imagename"] = fileName_;
  object["wrap"] = FormatInteger(static_cast<int>(wrapMode_));
  object["thinkness"] = FormatSingle(thickness_);
  object["fillcolor"] = FormatInteger(fill_);
  object["strokecolor"] = FormatInteger(stroke_);
  // DoLoadFromJson does not read this key; it derives the name from imagename.
  object["snipshot"] = pngFileName_;
}

void TMPathObject::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  DrawShape(*painter);
  TMObject::paint(painter, option, widget);
}

}  // namespace qz::editor
