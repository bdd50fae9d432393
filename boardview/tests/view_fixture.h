#pragma once
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "boardview/board_view.h"
#include "boardview/manual_timer.h"
#include "record/testing/board_diagram.h"

// A board view wired to a record, a command log and recording stand-ins for its drawing side and
// the host's buttons, for tests that drive the view the way a host does.
namespace qz::test {

// Counts what the view asks of its drawing side.
struct SurfaceLog : BoardSurface {
  int redraws = 0;
  int repaints = 0;
  int builds = 0;
  int renders = 0;
  int resizes = 0;
  int stoneLoads = 0;
  int marks = 0;
  void Redraw() override { ++redraws; }
  void Repaint() override { ++repaints; }
  void BuildBoardBitmap() override { ++builds; }
  void RenderBoard() override { ++renders; }
  void Resize() override { ++resizes; }
  void LoadStoneSet() override { ++stoneLoads; }
  void MarkBoardPicture(QImage&) override { ++marks; }
};

// A host button that remembers where the view put it and what it bound, and that a test can
// click, press and release as the host's button would.
struct FakeButton : IndicatorButton {
  bool visible = true;
  QRectF bounds;
  int raised = 0;       // times brought to front
  int bindings = 0;     // calls of Bind
  IndicatorHandlers handlers;
  void SetVisible(bool v) override { visible = v; }
  [[nodiscard]] bool Visible() const override { return visible; }
  void SetBounds(const QRectF& b) override { bounds = b; }
  [[nodiscard]] QRectF Bounds() const override { return bounds; }
  void BringToFront() override { ++raised; }
  [[nodiscard]] bool HasClickHandler() const override { return static_cast<bool>(handlers.click); }
  void Bind(IndicatorHandlers h) override {
    ++bindings;
    if (h.click) handlers.click = std::move(h.click);
    if (h.mouseDown) handlers.mouseDown = std::move(h.mouseDown);
    if (h.mouseUp) handlers.mouseUp = std::move(h.mouseUp);
  }
  void UnbindClick() override { handlers.click = nullptr; }
  // A press, release and (left button only) click on the button at a point of it.
  void Click(PointerButton button, KeyModifiers keys = {}, QPointF at = {5, 5}) {
    if (handlers.mouseDown) handlers.mouseDown(button, keys);
    if (handlers.mouseUp) handlers.mouseUp(button, keys, at);
    if (button == PointerButton::Left && handlers.click) handlers.click();
  }
};

// A context menu that remembers how it was last opened.
struct FakeMenu : IContextMenu {
  int opened = 0;
  QPointF at;
  std::string first;
  std::optional<std::string> second;
  void Popup(QPointF p, const std::string& f, const std::optional<std::string>& s) override {
    ++opened;
    at = p;
    first = f;
    second = s;
  }
};

// A 400 x 400 pixel view of an n-line board with an empty record attached.
struct ViewFixture {
  explicit ViewFixture(int n = 19) {
    record.BoardSize = n;
    view.SetBoardSize(n);
    view.pu = &record;
    view.OnSendOut = [this](std::string& command) { sent.push_back(command); };
    view.SetSurface(&surface);
  }

  // The commands sent since the last call.
  std::vector<std::string> Sent() { return std::exchange(sent, {}); }
  // The shown position as a diagram.
  [[nodiscard]] std::string Shown() const { return Diagram(view.RulesBoard()); }
  // A click on the point indicator over a 1-based point.
  void ClickAt(int column, int row) {
    view.CurX = column;
    view.CurY = row;
    view.IndicatorClick();
  }
  // The path text of the record's current node.
  [[nodiscard]] std::string Path() const { return record.GetToCurrent(true); }

  TAliasQipu record;
  vg_board::TvgWQBoard view{400, 400};
  SurfaceLog surface;
  std::vector<std::string> sent;
};

// The view's timer as the manual timer the view makes without services.
inline ManualBoardTimer& Manual(const std::unique_ptr<BoardTimer>& timer) {
  return dynamic_cast<ManualBoardTimer&>(*timer);
}

using Commands = std::vector<std::string>;

// Whether two rectangles agree to a thousandth of a pixel.
inline bool NearlyEqual(const QRectF& a, const QRectF& b) {
  const auto near = [](double p, double q) { return std::abs(p - q) < 1e-3; };
  return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) && near(a.height(), b.height());
}

// The stones of a diagram as a square board.
inline TSqureBoard PositionOf(std::string_view diagram, int n) {
  TaliasRealBoard board(n);
  SetUpDiagram(board, diagram);
  TSqureBoard position;
  board.CopyOutBoard(position);
  return position;
}

}  // namespace qz::test
