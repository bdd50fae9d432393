// Library snapshots at 600 pixels: the whole snapshot of a 300-move game (record text loaded,
// drawn, saved as PNG) per second, against encoding the same picture as PNG alone at Qt's
// default level; and snapshot job lists of two sizes, in jobs per second.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <string>

#include "bench/bench_game.h"
#include "qipu_library/board_shots.h"
#include "record/tree/board_common.h"

namespace qz {
namespace {

constexpr int kWidth = 600;

// A temporary current folder holding the background the snapshots read.
struct ShotSetup {
  ShotSetup() : folder(std::filesystem::temp_directory_path() / "qzqipu_shot_bench") {
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    qipu::EnsureGuiApplication();
    qipu::LoadAllResources();
    for (int i = 0; i < bench::kMoves; ++i)
      moves += std::string(i % 2 == 0 ? "B[" : "W[") + BoardIndexToLetter(bench::Coordinate(i * 7)) +
               BoardIndexToLetter(bench::Coordinate(i * 11 + i / 19)) + "];";
  }
  std::filesystem::path folder;
  std::string moves;
};

ShotSetup& Setup() {
  static ShotSetup setup;
  return setup;
}

void BM_SnapshotToPng(benchmark::State& state) {
  ShotSetup& setup = Setup();
  const std::filesystem::path out = setup.folder / "shot.png";
  for (auto _ : state) benchmark::DoNotOptimize(qipu::RenderBoardShot(setup.moves, 19, kWidth, out));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapshotToPng)->Unit(benchmark::kMillisecond);

void BM_EncodePngAlone(benchmark::State& state) {
  ShotSetup& setup = Setup();
  const std::filesystem::path out = setup.folder / "shot.png";
  qipu::RenderBoardShot(setup.moves, 19, kWidth, out);
  const QImage picture(QString::fromStdString(out.string()));
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodePngAlone)->Unit(benchmark::kMillisecond);

// A job list of n tiny jobs (a two-move record, 60 pixels), each writing its own file, as a host
// renders a library's thumbnails. Jobs per second stay the same at both sizes when a job's cost
// does not grow with the jobs before it.
void BM_JobList(benchmark::State& state) {
  ShotSetup& setup = Setup();
  const auto jobs = static_cast<int>(state.range(0));
  const std::filesystem::path out = setup.folder / "jobs";
  std::filesystem::create_directories(out);
  std::string list = "[";
  for (int i = 0; i < jobs; ++i) {
    if (i > 0) list += ",";
    list += R"({"qipu":"B[DD];W[QQ];","boardsize":19,"width":60,"path":")" +
            (out / ("shot" + std::to_string(i) + ".png")).string() + R"("})";
  }
  list += "]";
  for (auto _ : state) benchmark::DoNotOptimize(qipu::SaveBoardShotFromJsonStr(list));
  state.SetItemsProcessed(state.iterations() * jobs);
  std::filesystem::remove_all(out);
}
BENCHMARK(BM_JobList)->Arg(1000)->Arg(8000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz
