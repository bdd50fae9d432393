// LumoraTool's editor window: from nothing to a usable window on the sample handout (goal: at
// most 0.5 s), and switching between pages that hold six boards each (goal: at most 16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "boardview/board_view_commands.h"
#include "boardview/picture_set.h"
#include "editor/core/dialog_service.h"
#include "editor/document/board_object.h"
#include "editor/document/lumora.h"
#include "editor/document/page.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/page_list.h"

namespace {

using qz::editor::TMainForm;

// Notes the first paint of a widget after Arm().
class PaintWatch final : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
  void Arm() { painted_ = false; }
  // Runs the event loop until the paint (false when none came within five seconds).
  bool WaitForPaint() {
    QElapsedTimer clock;
    clock.start();
    while (!painted_ && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return painted_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

std::unique_ptr<TMainForm> NewWindow(const QTemporaryDir& folder) {
  return std::make_unique<TMainForm>(TMainForm::Folders{folder.path(), folder.path() + "/shapes", {}});
}

// Construct the window, open the sample handout at its first show, show it and run the event
// loop until the design surface has painted.
void BM_StartToUsableWindow(benchmark::State& state) {
  QTemporaryDir folder;
  for (auto _ : state) {
    auto form = NewWindow(folder);
    form->FPPSPATH = QStringLiteral(QZ_SAMPLE_HANDOUT);
    PaintWatch watch(form->DesignView()->viewport());
    form->show();
    if (!watch.WaitForPaint()) {
      state.SkipWithError("the design surface never painted");
      break;
    }
    state.PauseTiming();
    const bool opened = form->Document().PageCount() == 3;
    form.reset();
    if (!opened) {
      state.SkipWithError("the sample handout did not open");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToUsableWindow)->Unit(benchmark::kMillisecond);

// Ten pages of six boards with 60 moves each; each step makes the next page current and waits
// for the design surface's paint.
void BM_SwitchPagesOfSixBoards(benchmark::State& state) {
  QTemporaryDir folder;
  auto form = NewWindow(folder);
  constexpr int kPages = 10;
  qz::editor::TLumora& doc = form->Document();
  for (int p = 0; p < kPages; ++p) {
    if (p > 0) doc.MakeAPage();
    doc.ActivePage(p);
    for (int b = 0; b < 6; ++b) {
      auto* board = doc.AddBoard();
      board->SetId(p * 10 + b + 1);
      board->SetBounds(QRectF(20 + (b % 3) * 320, 20 + (b / 3) * 360, 300, 300));
      board->BeginEdit();
      for (int m = 0; m < 60; ++m) {
        const int at = (m * 7 + b * 3 + p) % 361;
        std::string click = "STEP " + qz::board_command::PointLetters(1 + at % 19, 1 + at / 19);
        board->OnBoardCommand(click);
      }
      board->EndEdit();
    }
  }
  form->Pages().Rebuild();
  PaintWatch watch(form->DesignView()->viewport());
  form->show();
  watch.WaitForPaint();
  int page = 0;
  for (auto _ : state) {
    page = (page + 1) % kPages;
    watch.Arm();
    form->Pages().SelectPage(page);
    if (form->CurrentPage() != doc.GetPage(page)) {
      state.SkipWithError("the page did not change");
      break;
    }
    if (!watch.WaitForPaint()) {
      state.SkipWithError("the design surface never painted");
      break;
    }
  }
}
BENCHMARK(BM_SwitchPagesOfSixBoards)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  qz::SetPicturePackageFolder(std::string(QZ_RESOURCES_DIR) + "/");
  // Any question the window would ask is answered at once.
  qz::editor::ScriptedDialogs dialogs;
  qz::editor::DialogService::Install(&dialogs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qz::editor::DialogService::Install(nullptr);
  return 0;
}
