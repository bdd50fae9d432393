// Opening and saving a 20-page handout with 40 boards and 40 pictures, against unzip and zip of
// the same working folder (goal: at most 1.2 times their time).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "boardview/picture_set.h"
#include "editor/archive/safe_extractor.h"
#include "editor/document/board_object.h"
#include "editor/document/lumora.h"
#include "editor/document/page.h"
#include "editor/objects/image_object.h"
#include "editor/objects/text_object.h"

namespace {

using qz::editor::TLumora;

struct Handout {
  QTemporaryDir temp;
  QGraphicsRectItem area{0, 0, 1000, 750};
  TLumora doc{&area};
  std::string file;

  [[nodiscard]] std::string Path(const std::string& name) const { return temp.path().toStdString() + "/" + name; }

  Handout() {
    doc.ClearBuffer(Path("work"));
    doc.UseWorkingFolder();
    std::mt19937 random(5);
    for (int p = 0; p < 20; ++p) {
      doc.MakeAPage();
      doc.ActivePage(p);
      for (int b = 0; b < 2; ++b) {
        auto* board = doc.AddBoard();
        board->SetId(p * 10 + b + 1);
        board->BeginEdit();
        for (int m = 0; m < 60; ++m) {
          std::string click = std::string("STEP ") + "ABCDEFGHJKLMNOPQRST"[random() % 19] + "ABCDEFGHJKLMNOPQRST"[random() % 19];
          board->OnBoardCommand(click);
        }
        board->EndEdit();
        // A photo-like picture: smooth colours with some noise, saved as JPEG.
        QImage picture(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
          for (int x = 0; x < picture.width(); ++x) {
            line[x] = qRgb((x + p * 13) % 256, (y + b * 40) % 256, static_cast<int>(random() % 64) + 96);
          }
        }
        const std::string source = Path("picture.jpg");
        picture.save(QString::fromStdString(source), "JPG", 85);
        auto* image = doc.AddImage();
        image->SetId(p * 10 + b + 5);
        image->LoadImageFromFile(source);
      }
    }
    file = Path("lesson.pts");
    doc.SaveToFile(file);
  }
};

Handout& Shared() {
  static Handout handout;
  return handout;
}

void BM_SaveHandout(benchmark::State& state) {
  Handout& h = Shared();
  for (auto _ : state) h.doc.SaveToFile(h.Path("saved.pts"));
}
// Wall time: a save waits for the disk, and zip's work is done in a child process whose CPU time
// the benchmark does not see (judged by CPU time it would run a thousand times).
BENCHMARK(BM_SaveHandout)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipSameFolder(benchmark::State& state) {
  Handout& h = Shared();
  const std::string command = "cd '" + h.doc.WorkingFolder() + "' && rm -f '" + h.Path("zipped.zip") + "' && zip -q -r '" +
                              h.Path("zipped.zip") + "' .";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("zip failed");
  }
}
BENCHMARK(BM_ZipSameFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opens the handout again and again into a document of its own, showing its first page as the
// windows do, or every page.
void OpenRepeatedly(benchmark::State& state, const std::string& folder, bool everyPage) {
  Handout& h = Shared();
  QGraphicsRectItem area(0, 0, 1000, 750);
  TLumora doc(&area);
  doc.ClearBuffer(h.Path(folder));
  for (auto _ : state) {
    if (!doc.LoadFromFile(h.file)) state.SkipWithError("open failed");
    for (int page = 0; page < (everyPage ? doc.PageCount() : 1); ++page) doc.ActivePage(page);
  }
}

void BM_OpenHandout(benchmark::State& state) { OpenRepeatedly(state, "open", false); }
BENCHMARK(BM_OpenHandout)->Unit(benchmark::kMillisecond);

// What the editor window's background reading of the other pages adds.
void BM_OpenHandoutEveryPage(benchmark::State& state) { OpenRepeatedly(state, "open-all", true); }
BENCHMARK(BM_OpenHandoutEveryPage)->Unit(benchmark::kMillisecond);

// Saving an opened handout of one page with many text objects, each with its own file: the time
// per object should stay the same from 500 to 2000 objects.
void BM_SaveTextObjects(benchmark::State& state) {
  QTemporaryDir temp;
  const std::string file = temp.path().toStdString() + "/texts.pts";
  {
    QGraphicsRectItem area(0, 0, 1000, 750);
    TLumora writer(&area);
    writer.ClearBuffer(temp.path().toStdString() + "/written");
    writer.UseWorkingFolder();
    writer.MakeAPage();
    writer.ActivePage(0);
    for (int i = 0; i < state.range(0); ++i) {
      auto* text = writer.AddText();
      text->SetId(i + 1);
      text->BeginEdit();
      text->SetText(QString("<p>text %1</p>").arg(i));
      text->EndEdit();  // writes the object's HTML file
    }
    writer.SaveToFile(file);
  }
  QGraphicsRectItem area(0, 0, 1000, 750);
  TLumora doc(&area);
  doc.ClearBuffer(temp.path().toStdString() + "/work");
  doc.UseWorkingFolder();
  if (!doc.LoadFromFile(file)) state.SkipWithError("open failed");
  for (auto _ : state) doc.SaveToFile(file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveTextObjects)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

// The archive half of opening: the safe extractor alone, without building pages.
void BM_ExtractHandoutArchive(benchmark::State& state) {
  Handout& h = Shared();
  for (auto _ : state) {
    std::filesystem::remove_all(h.Path("extracted"));
    qz::archive::ExtractZip(h.file, h.Path("extracted"));
  }
}
BENCHMARK(BM_ExtractHandoutArchive)->Unit(benchmark::kMillisecond);

void BM_UnzipSameFile(benchmark::State& state) {
  Handout& h = Shared();
  const std::string command = "rm -rf '" + h.Path("unzipped") + "' && unzip -q -o '" + h.file + "' -d '" + h.Path("unzipped") + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
  }
}
BENCHMARK(BM_UnzipSameFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  qz::SetPicturePackageFolder(QZ_RESOURCES_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
