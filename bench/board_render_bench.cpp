// Rendering a 19-line position of about 200 stones with move numbers at 600 pixels, against
// encoding the same picture as PNG alone; the goal is render + encode within 1.3 x encode.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "bench/bench_game.h"
#include "boardview/board_view.h"
#include "boardview/drawing/board_renderer.h"

namespace qz {
namespace {

constexpr float kWidth = 600;

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "board_render_bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  new QGuiApplication(argc, argv);
}

QImage Plain(const QColor& colour, int side) {
  QImage picture(side, side, QImage::Format_ARGB32);
  picture.fill(colour);
  return picture;
}

// A view showing a game of kMoves moves spread over the board, with numbers, drawn by a renderer.
struct Board {
  Board() {
    EnsureApplication();
    view.DefineResMode = true;
    view.SetBoardBackgroud(Plain(QColor(200, 160, 100), 200));
    view.SetBlackQiziBackground(Plain(Qt::black, 60));
    view.SetWhiteQiziBackground(Plain(Qt::white, 60));
    record.BoardSize = 19;
    view.pu = &record;
    std::string moves;
    for (int i = 0; i < bench::kMoves; ++i)
      moves += std::string(i % 2 == 0 ? "B[" : "W[") + BoardIndexToLetter(bench::Coordinate(i * 7)) +
               BoardIndexToLetter(bench::Coordinate(i * 11 + i / 19)) + "];";
    view.LoadFromString(moves);
    view.SetWriteCount(true);
  }
  TAliasQipu record;
  vg_board::TvgWQBoard view{kWidth, kWidth};
  drawing::BoardRenderer renderer{view};
};

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void BM_EncodePng(benchmark::State& state) {
  Board board;
  const QImage image = board.renderer.Snapshot();
  for (auto _ : state) benchmark::DoNotOptimize(Png(image));
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_RenderAndEncodePng(benchmark::State& state) {
  Board board;
  for (auto _ : state) benchmark::DoNotOptimize(Png(board.renderer.Snapshot()));
}
BENCHMARK(BM_RenderAndEncodePng)->Unit(benchmark::kMillisecond);

void BM_Render(benchmark::State& state) {
  Board board;
  for (auto _ : state) benchmark::DoNotOptimize(board.renderer.Snapshot());
}
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz
