#pragma once
#include <cmath>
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

// A host button that remembers where the view put it.
struct FakeButton : IndicatorButton {
  bool visible = true;
  QRectF bounds;
  void SetVisible(bool v) override { visible = v; }
  [[nodiscard]] bool Visible() const override { return visible; }
  void SetBounds(const QRectF& b) override { bounds = b; }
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
