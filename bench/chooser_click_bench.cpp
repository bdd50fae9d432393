// The record chooser's category click (TChooserModel::ShowCatagoryExercises): a category of n
// exercises whose records all lie in one nested package of the exercise library, at 5,000, 10,000
// and 20,000 exercises; the time of a click should grow linearly with n. On a busy machine run it
// with --benchmark_repetitions=N: the least of the repetitions is the one least disturbed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/chooser/chooser_model.h"
#include "platform/file_io.h"
#include "record/package/package_format.h"

namespace {

namespace fs = std::filesystem;

// An exercise record of a few moves, as the library holds them.
std::string RecordText(int i) {
  return "(;GM[1]FF[4]SZ[19]GN[exercise " + std::to_string(i) + "];B[dd];W[pp];B[dp];W[pd];B[qf])";
}

// The two library packages in a folder of their own: "p.dat" holding n records "sh00000.rec" ...,
// and the classification listing each of them under category "G" of root 1.
class Library {
 public:
  explicit Library(int n) : folder_(fs::temp_directory_path() / ("qz_chooser_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    std::vector<qz::TSingleRecord> records;
    std::string list;
    for (int i = 0; i < n; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "sh%05d", i);
      records.push_back({name, RecordText(i)});
      list += "E" + std::to_string(i) + "`c" + std::to_string(i % 50) + "`" + name + ".rec`p.dat`G\r\n";
    }
    const std::vector<qz::TSingleRecord> library = {{"p.dat", qz::EncodePackage(records, 1, {})}};
    const std::vector<qz::TSingleRecord> classify = {{"AllTimu.txt", list}};
    qz::ReplaceFile(folder_ / "homework.dat", qz::EncodePackage(library, 1, {}));
    qz::ReplaceFile(folder_ / "classify.dat", qz::EncodePackage(classify, 1, {}));
  }
  ~Library() {
    qz::TLocalExerciseManager::ReleaseInstance();
    fs::remove_all(folder_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  [[nodiscard]] qz::TLocalExerciseManager& Manager() const {
    return qz::TLocalExerciseManager::GetInstance(folder_ / "homework.dat", folder_ / "classify.dat");
  }

 private:
  fs::path folder_;
};

// One click on the category, with the nested package opened by an earlier click.
void BM_CategoryClick(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Library library(n);
  qz::TChooserModel model(library.Manager());
  model.ShowCatagoryExercises("1`G`");
  if (model.SelectedClassifyStreams().Count() != static_cast<std::size_t>(n)) {
    state.SkipWithError("the category did not list every record");
    return;
  }
  for (auto _ : state) {
    model.ShowCatagoryExercises("1`G`");
    benchmark::DoNotOptimize(model.SelectedClassifyStreams().Count());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_CategoryClick)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity()
    ->ComputeStatistics("min", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });

}  // namespace
