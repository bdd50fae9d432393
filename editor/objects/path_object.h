#pragma once
#include <QPainterPath>
#include <optional>

#include "editor/objects/mobject.h"
#include "editor/objects/wrap_mode.h"

namespace qz::editor {

// What drawing a path shown in an area costs, in pixels of outline: each segment measured as
// |dx| + |dy| (the pixel columns and rows a rasterizer walks along it), a curve by its control
// polygon (never shorter than the curve), every point held to the area the stroke reaches (what
// lies beyond is clipped); a stroke adds its two sides and, at each segment, a join as long as it
// is wide. Qt's time to fill and stroke a path grows with this, whatever the segment count.
[[nodiscard]] std::uint64_t ShapeDrawingCost(const QPainterPath& shown, const QRectF& area, double strokeWidth);

// A vector shape on a page: one SVG path drawn turned by 180 degrees with a fill colour, a
// stroke colour and a stroke thickness. It keeps the shape as an ".svg" file of its own in the
// working folder, with a ".png" snapshot of the same name beside it. Its segments, and what drawing
// it at its design size costs (ShapeDrawingCost), count against the document's budget.
class TMPathObject : public TMObject {
  Q_OBJECT

 public:
  TMPathObject(QGraphicsItem* owner, QObject* maker);

  [[nodiscard]] std::string ClassName() const override { return "TMPathObject"; }

  // Takes the shape of an SVG file (copied into the working folder); nothing when no file is
  // there. EditorError "这不是一个标准的svg文件" when it holds no usable path, BudgetError when its
  // segments or its drawing do not fit in the document's budget (nothing changes).
  void LoadFromFile(const std::string& path);
  // A new stroke width, wrap mode or design size prices the drawing anew: a shape whose drawing no
  // longer fits in the budget is not drawn (the limit is told) until one that fits.
  void SetThinkness(float value);
  void SetFillColor(std::uint32_t argb);
  void SetStrokeColor(std::uint32_t argb);
  // "原尺寸", "自适应" or "拉伸"; another text changes nothing.
  void SetWrapMode(const QString& mode);
  [[nodiscard]] static QStringList GetModeOfWrapMode() { return PictureWrapModeTexts().mid(0, 3); }

  [[nodiscard]] const std::string& FileName() const { return fileName_; }
  [[nodiscard]] const std::string& PngFileName() const { return pngFileName_; }
  [[nodiscard]] const std::string& PathData() const { return pathData_; }
  [[nodiscard]] const QPainterPath& Path() const { return path_; }
  // Whether the shape is drawn: it has a path whose drawing fits in the budget.
  [[nodiscard]] bool Drawn() const { return !path_.isEmpty() && drawing_.has_value(); }
  [[nodiscard]] WrapMode GetWrapMode() const { return wrapMode_; }
  [[nodiscard]] float Thinkness() const { return thickness_; }
  [[nodiscard]] std::uint32_t FillColor() const { return fill_; }
  [[nodiscard]] std::uint32_t StrokeColor() const { return stroke_; }
  // The longer side of a snapshot at most, in pixels.
  static constexpr double kMaxSnapshotSide = 2048;
  // The shape as shown (turned by 180 degrees), without selection marks, at the object's design
  // size (what a handout keeps, whatever scale shows it); an object larger than kMaxSnapshotSide is
  // drawn scaled down to fit it.
  [[nodiscard]] QImage Snapshot() const;

  void SetChanged() override { changed_ = true; }
  [[nodiscard]] bool Editing() const override { return editing_; }
  void BeginEdit() override;
  // Writes the shape to a new ".svg" file and its snapshot (PlatformError when the working
  // folder cannot be written).
  void EndEdit() override;
  [[nodiscard]] bool ContainsRes(std::string_view res) const override;
  void GetResArr(std::vector<std::string>& names) const override;

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void DoLoadFromJson(const Json& object) override;
  void DoSaveToJson(Json& object) const override;
  void BoundsChanged() override;

 private:
  // Path data with its path and the shares of the budget its segments and its drawing take.
  struct Shape {
    std::string data;
    QPainterPath path;
    HandoutBudget::Share share;
    HandoutBudget::Share drawing;
  };
  // Parses path data against the document's budget (BudgetError when it does not fit).
  [[nodiscard]] Shape ParseShape(std::string data) const;
  void SetShape(Shape shape);
  // Maps path data into an area of that size at the origin, as the wrap mode shows it.
  [[nodiscard]] QTransform ShownTransform(const QPainterPath& path, QSizeF size) const;
  // The budget share drawing the path at the design size takes; BudgetError when it does not fit.
  [[nodiscard]] HandoutBudget::Share TakeDrawing(const QPainterPath& path) const;
  // After a change of what drawing costs: takes the drawing's share anew, or tells the limit.
  void PriceDrawing();
  [[nodiscard]] QSize SnapshotSize() const;
  void DrawShape(QPainter& painter) const;
  void WriteSnapshot() const;
  // The stroke width the shape file carries: the integer part of (data width / shown width)
  // times the thickness; 0 while either width is 0.
  [[nodiscard]] std::string StrokeWidthText() const;
  [[nodiscard]] static std::string PngNameOf(const std::string& svgName);

  std::string fileName_;
  std::string pngFileName_;
  bool editing_ = false;
  bool changed_ = false;
  std::string pathData_;
  QPainterPath path_;
  WrapMode wrapMode_ = WrapMode::Stretch;
  // A new shape (one a handout's JSON has not set) is light blue with a black outline, so it shows
  // on a white page.
  float thickness_ = 2;
  std::uint32_t fill_ = 0xFF8DB6E8;
  std::uint32_t stroke_ = 0xFF000000;
  HandoutBudget::Share share_;
  std::optional<HandoutBudget::Share> drawing_;  // none while the drawing does not fit
  QSizeF pricedSize_;                            // the design size drawing_ was taken for
};

}  // namespace qz::editor
